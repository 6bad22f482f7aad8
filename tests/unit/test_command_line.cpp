// The client's command line and its start without a display, run as the real
// program: the answers must come before any window system is touched.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Answer {
    // The tests expect exit code 0 or 1, so the -1 of a run that crashed or timed out fails the
    // comparison instead of passing as an answer. The order of the fields matters too: answers()
    // unpacks them by position, and swapping the two strings would still compile.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the client with `arguments` in a home folder of its own; each
// environment change "NAME=value" sets, "NAME" alone removes.
Answer runClient(const QStringList &arguments, const QStringList &environment, const QTemporaryDir &home) {
    // The test's own environment comes first, the fixed settings next and the row's changes last,
    // so a row has the final word on any variable.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // HOME and the runtime folder are the same temporary folder, and answers() looks there for a
    // leftover corvanta-client.lock.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // With these three unset, the XDG defaults below HOME apply, so the data folder is
    // .local/share in the temporary home. speaksTheChosenLanguage() writes its store there and
    // depends on this.
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_STATE_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    for (const QString &change : environment) {
        // The first equals sign splits the text: in "LC_ALL=de_DE.UTF-8" it is at index 6, so the
        // name is the first six characters and the value starts at index 7. Further equals signs
        // stay in the value.
        const qsizetype equals = change.indexOf(QLatin1Char('='));
        if (equals < 0)
            env.remove(change);
        else
            env.insert(change.left(equals), change.mid(equals + 1));
    }
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(QStringLiteral(CORVANTA_CLIENT_BIN), arguments);
    // waitForFinished() also returns false when the program could not be started. The Answer is
    // then the default one, without any text, so the caller's failure message is empty as well.
    if (!client.waitForFinished(30000) || client.exitStatus() != QProcess::NormalExit)
        return {};
    return {client.exitCode(), QString::fromLocal8Bit(client.readAllStandardOutput()),
            QString::fromLocal8Bit(client.readAllStandardError())};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void speaksTheChosenLanguage_data();
    void speaksTheChosenLanguage();
};

void TestCommandLine::answers_data() {
    QTest::addColumn<QStringList>("arguments");
    // Environment changes: "NAME=value" sets, "NAME" alone removes.
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutPattern");
    QTest::addColumn<QString>("stderrPattern");

    // QT_QPA_PLATFORM is removed too, because a platform set for the test run, such as offscreen,
    // would be inherited and could let the client start without a display.
    const QStringList noDisplay = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                   QStringLiteral("QT_QPA_PLATFORM")};
    // Each lookahead starts from the same place, right after the usage line, so the options may
    // come in any order with other lines between them. This needs a dot that matches line ends,
    // which answers() switches on for stdout only.
    const QString help = QStringLiteral(
        "^Usage: corvanta \\[options\\]\\n(?=.*\\n  --minimized +Start with the window minimised)"
        "(?=.*\\n  -v, --version +Show the version)(?=.*\\n  -h, --help +Show this help)"
        "(?=.*\\n  --status +Print where the running client's connection stands)"
        "(?=.*\\n  --connect +Connect the running client)(?=.*\\n  --disconnect +Disconnect the running client)"
        "(?=.*\\n  --check +Check whether the running client's connection protects you)");
    // Help and version need no display at all.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << noDisplay << 0 << help << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << noDisplay << 0 << help << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << noDisplay << 0
                               << QStringLiteral("^Corvanta VPN \\d+\\.\\d+\\.\\d+\\n$") << QString();
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << noDisplay << 1 << QStringLiteral("^$")
                                    << QStringLiteral("^corvanta: Unknown option 'bogus'.\\nTry 'corvanta --help' for the options.\\n$");
    // This pattern has no end anchor, so more lines may follow the message; the row above pins its
    // whole text.
    QTest::newRow("stray argument") << QStringList{QStringLiteral("extra")} << noDisplay << 1 << QStringLiteral("^$")
                                    << QStringLiteral("^corvanta: unexpected argument 'extra'\\n");
    QTest::newRow("two requests at once") << QStringList{QStringLiteral("--connect"), QStringLiteral("--status")} << noDisplay << 1
                                          << QStringLiteral("^$")
                                          << QStringLiteral("^corvanta: --status, --connect and --disconnect go one at a time\\n");
    // No display: one line that says what to do, exit code 1, no crash.
    QTest::newRow("no display") << QStringList() << noDisplay << 1 << QStringLiteral("^$")
                                << QStringLiteral("^corvanta: no display to show the window on \\(DISPLAY and "
                                                  "WAYLAND_DISPLAY are not set\\); start it from a desktop "
                                                  "session, or under xvfb-run\\n$");
    // Only the start of the message is checked here, as the row before holds the full wording.
    QTest::newRow("no display, minimised") << QStringList{QStringLiteral("--minimized")} << noDisplay << 1
                                           << QStringLiteral("^$") << QStringLiteral("^corvanta: no display to show");
    QTest::newRow("wayland without a compositor")
        << QStringList() << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY"),
                                         QStringLiteral("DISPLAY")}
        << 1 << QStringLiteral("^$") << QStringLiteral("^corvanta: no display to show the window on");
    // A display that is named but not there: the toolkit's abort becomes one line.
    QTest::newRow("unreachable X display")
        << QStringList() << QStringList{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY"),
                                         QStringLiteral("DISPLAY=:219")}
        << 1 << QStringLiteral("^$")
        << QStringLiteral("^corvanta: cannot open the display \\(could not connect to display :219\\); start it from a "
                          "desktop session, or under xvfb-run\\n$");
}

void TestCommandLine::answers() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutPattern);
    QFETCH(QString, stderrPattern);

    // Nothing of the user's is touched, whatever the outcome.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const auto [code, out, err] = runClient(arguments, environment, home);
    // A wrong exit code is reported with the client's stderr, which is where it says why it gave
    // up.
    QVERIFY2(code == exitCode, qPrintable(err));
    QVERIFY2(QRegularExpression(stdoutPattern, QRegularExpression::DotMatchesEverythingOption).match(out).hasMatch(),
             qPrintable(out));
    // An empty pattern would match any text, so a row that expects a silent stderr needs this
    // separate check.
    if (stderrPattern.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(QRegularExpression(stderrPattern).match(err).hasMatch(), qPrintable(err));
    // Nothing is left behind when the client did not start.
    QVERIFY(!QFile::exists(home.filePath(QStringLiteral("corvanta-client.lock"))));
}

// The options' texts in the language chosen in the window (read from its
// store), else the desktop's: here the toolkit's own words of the help
// ("Usage", "Options"), which its translations carry.
void TestCommandLine::speaksTheChosenLanguage_data() {
    // An empty string means that no store is written at all, not that an empty language is stored.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("the window's choice") << "de" << QStringList() << "Aufruf: corvanta [Optionen]";
    QTest::newRow("the desktop's language") << "" << QStringList{QStringLiteral("LANGUAGE=de"), QStringLiteral("LC_ALL=de_DE.UTF-8")}
                                            << "Aufruf: corvanta [Optionen]";
    // The store and the desktop name different languages here, so the French line can only come
    // from the store. The space before the colon is part of the French text.
    QTest::newRow("the choice over the desktop's") << "fr" << QStringList{QStringLiteral("LANGUAGE=de"), QStringLiteral("LC_ALL=de_DE.UTF-8")}
                                                   << "Utilisation : corvanta [options]";
    QTest::newRow("English") << "" << QStringList() << "Usage: corvanta [options]";
}

void TestCommandLine::speaksTheChosenLanguage() {
    QFETCH(QString, stored);
    QFETCH(QStringList, environment);
    QFETCH(QString, firstLine);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    if (!stored.isEmpty()) {
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".local/share/Corvanta/CorvantaVPN")));
        // The file object ends with this block, which closes the file and flushes it. The client
        // started below therefore finds the complete text, for example {"language": "de"}.
        QFile store(home.filePath(QStringLiteral(".local/share/Corvanta/CorvantaVPN/preferences.json")));
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write(QStringLiteral("{\"language\": \"%1\"}").arg(stored).toUtf8());
    }
    const Answer help = runClient({QStringLiteral("--help")}, environment, home);
    QCOMPARE(help.exitCode, 0);
    // Section 0 to 0 is the text before the first line end. It is compared as plain text, so the
    // square brackets need no escaping as they do in the help pattern.
    QCOMPARE(help.out.section(QLatin1Char('\n'), 0, 0), firstLine);
}

// The test itself runs on a QCoreApplication and needs no display; only the client process deals
// with one.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
