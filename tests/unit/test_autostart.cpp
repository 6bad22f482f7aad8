// "Start at login": the XDG autostart entry, written to and removed from the
// user's autostart folder.
#include "app/autostart.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

// Runs the autostart switch against a temporary configuration folder and checks the desktop entry
// as text, as a file and by its path. The folder and the program path are handed to the
// constructor, so the user's own entry stays out of reach; one test leaves both out to see the
// environment used instead. Each test builds its own folder and switch, so the order of the tests
// does not matter. Where the desktop entry validator is installed, the written file is put through
// it as well.
class TestAutostart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void execLine_data();
    void execLine();
    void switchWritesAndRemovesTheEntry();
    void followsXdgConfigHome();
    void unwritableFolderFails();
};

// In the last row a dollar sign becomes \$ by the quoting rule and \\$ by the string rule, while a
// single backslash grows to two and then to four. The plain path in the first row gets no quotes
// at all.
void TestAutostart::execLine_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("installed") << QStringLiteral("/usr/bin/corvanta") << QStringLiteral("Exec=/usr/bin/corvanta --minimized");
    QTest::newRow("blank in the path") << QStringLiteral("/opt/My Apps/corvanta")
                                       << QStringLiteral("Exec=\"/opt/My Apps/corvanta\" --minimized");
    // Reserved characters are escaped inside the quotes, then every
    // backslash once more by the file's string rules; a percent sign doubles.
    QTest::newRow("reserved characters") << QStringLiteral("/home/a$b/\"x\"/100%/c\\d")
                                         << QStringLiteral("Exec=\"/home/a\\\\$b/\\\\\"x\\\\\"/100%%/c\\\\\\\\d\" --minimized");
}

void TestAutostart::execLine() {
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    Autostart autostart(config.path(), program);
    // Comparing whole lines rather than searching the text means that nothing may stand before or
    // after the expected Exec value.
    QVERIFY(autostart.entryText().split(QLatin1Char('\n')).contains(exec));
    // The written entry is a valid desktop entry.
    QVERIFY(autostart.setEnabled(true));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/setup.sh installs it)");
    QProcess validate;
    validate.start(validator, {autostart.entryPath()});
    // Also false when the validator could not be started, so the exit code below belongs to a run
    // that took place.
    QVERIFY(validate.waitForFinished(10000));
    const QString output = QString::fromUtf8(validate.readAll());
    QVERIFY2(validate.exitCode() == 0 && !output.contains(QLatin1String("error")), qPrintable(output));
}

void TestAutostart::switchWritesAndRemovesTheEntry() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    Autostart autostart(config.path(), QStringLiteral("/usr/bin/corvanta"));
    const QString entry = config.filePath(QStringLiteral("autostart/com.corvanta.corvantavpn.desktop"));
    QCOMPARE(autostart.entryPath(), entry);
    QVERIFY(!autostart.isEnabled());
    // Removing what is not there is no failure.
    QVERIFY(autostart.setEnabled(false));

    QVERIFY(autostart.setEnabled(true));
    QVERIFY(autostart.isEnabled());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole text is compared, so the order of the lines and the final line break count too.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Corvanta VPN\n"
                            "Comment=Start Corvanta VPN minimised at login\n"
                            "Exec=/usr/bin/corvanta --minimized\n"
                            "Icon=com.corvanta.corvantavpn\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n"));
    file.close();
    // Switching on twice keeps one entry.
    QVERIFY(autostart.setEnabled(true));
    // Counts each file in the folder, so a second entry under another name would fail here.
    QCOMPARE(QDir(config.filePath(QStringLiteral("autostart"))).entryList(QDir::Files).size(), 1);

    QVERIFY(autostart.setEnabled(false));
    QVERIFY(!autostart.isEnabled());
    QVERIFY(!QFile::exists(entry));
}

void TestAutostart::followsXdgConfigHome() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // A null result means unset and an empty one means set to nothing; the restore below keeps the
    // two apart. It comes before the comparison, because a failing QCOMPARE returns at once and
    // would leave the changed variable to later tests.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString path = Autostart().entryPath();
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(path, config.filePath(QStringLiteral("autostart/com.corvanta.corvantavpn.desktop")));
}

void TestAutostart::unwritableFolderFails() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // A plain file where the autostart folder should be.
    QFile blocker(config.filePath(QStringLiteral("autostart")));
    // Opening for writing creates the file, and no folder can then be made under that name,
    // whatever rights the user running the test has.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Autostart autostart(config.path(), QStringLiteral("/usr/bin/corvanta"));
    QVERIFY(!autostart.setEnabled(true));
    QVERIFY(!autostart.isEnabled());
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "test_autostart.moc"
