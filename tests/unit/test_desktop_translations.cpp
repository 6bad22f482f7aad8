// The desktop entry and the AppStream file with their translations merged
// in (dist/linux/merge-translations.sh, gettext's msgfmt): the build's own
// files, and the same merge with a fixture that translates every text into
// German and Arabic, pass desktop-file-validate and appstreamcli and carry
// each language's Name, Comment, Keywords and description.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Found relative to the test program's folder, so it points into the same build.
const QString kBuiltFolder = QStringLiteral(CORVANTA_TEST_BIN_DIR "/../dist");
const QString kDesktopFile = QStringLiteral("com.corvanta.corvantavpn.desktop");
const QString kMetainfoFile = QStringLiteral("com.corvanta.corvantavpn.metainfo.xml");

// A code of -1 stands for a program that did not end normally, so a caller comparing with 0 needs
// no separate case for it.
struct Run {
    int code = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments) {
    QProcess process;
    // Error messages join the normal output, so a failed check can print them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Also false when the program could not be started. A missing tool therefore gives code -1
    // with empty output, just as a run of over a minute does.
    if (!process.waitForFinished(60'000))
        return {};
    // The exit code means something only after a normal exit, so a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// A file that cannot be opened reads as empty, which makes the text checks on it fail.
QString contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A failing QVERIFY2 returns from this function only; the test is marked as failed, but its caller
// goes on.
void validate(const QString &desktop, const QString &metainfo) {
    const Run entry = run(QStringLiteral("desktop-file-validate"), {desktop});
    // Stricter than the exit code: a mere warning printed with code 0 fails too.
    QVERIFY2(entry.code == 0 && entry.output.trimmed().isEmpty(), qPrintable(entry.output));
    // With --no-net the result does not depend on the addresses in the file being reachable.
    const Run appstream = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(appstream.code == 0, qPrintable(appstream.output));
}

} // namespace

class TestDesktopTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtFilesValidate() { validate(kBuiltFolder + QLatin1Char('/') + kDesktopFile, kBuiltFolder + QLatin1Char('/') + kMetainfoFile); }

    void translationsMergeAndValidate_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("mark");
        QTest::newRow("German") << "de" << QStringLiteral("DE ");
        QTest::newRow("Arabic") << "ar" << QStringLiteral("\u0639 ");
    }
    void translationsMergeAndValidate() {
        QFETCH(QString, language);
        QFETCH(QString, mark);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Every text of the template, translated as the mark and the English.
        const QString po = dir.filePath(language + QStringLiteral(".po"));
        // msgen fills in each translation with the English text itself, which gives the next step
        // something to mark.
        const Run english = run(QStringLiteral("msgen"),
                                {QStringLiteral(CORVANTA_SOURCE_DIR "/translations/desktop/corvanta-desktop.pot"), QStringLiteral("-o"),
                                 dir.filePath(QStringLiteral("english.po"))});
        QCOMPARE(english.code, 0);
        // msgfilter sends each translation through sed, which puts the mark before the first
        // character and keeps that character with &: "VPN Client" becomes "DE VPN Client".
        const Run marked = run(QStringLiteral("msgfilter"), {QStringLiteral("-i"), dir.filePath(QStringLiteral("english.po")),
                                                             QStringLiteral("-o"), po, QStringLiteral("sed"),
                                                             QStringLiteral("-e"), QStringLiteral("s/^./%1&/").arg(mark)});
        QVERIFY2(marked.code == 0, qPrintable(marked.output));
        // LINGUAS names the languages msgfmt is to take from a folder, each with its .po file
        // beside it.
        QFile linguas(dir.filePath(QStringLiteral("LINGUAS")));
        QVERIFY(linguas.open(QIODevice::WriteOnly));
        linguas.write(language.toUtf8() + '\n');
        // Closed here so that the line is on disk before the script starts.
        linguas.close();

        const QString desktop = dir.filePath(kDesktopFile);
        const QString metainfo = dir.filePath(kMetainfoFile);
        // The arguments are the desktop file, the metainfo template, the folder with LINGUAS and
        // the .po file, and then the two files to write.
        const Run merged = run(QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/merge-translations.sh"),
                               {QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/") + kDesktopFile,
                                kBuiltFolder + QLatin1Char('/') + kMetainfoFile + QStringLiteral(".in"), dir.path(), desktop, metainfo});
        QVERIFY2(merged.code == 0, qPrintable(merged.output));
        validate(desktop, metainfo);

        const QString entry = contents(desktop);
        // For German the second line becomes "GenericName[de]=DE VPN Client". The keywords are one
        // text, so only the first of them carries the mark.
        for (const QString &line : {QStringLiteral("Name[%1]=%2Corvanta VPN"), QStringLiteral("GenericName[%1]=%2VPN Client"),
                                    QStringLiteral("Comment[%1]=%2Connect to Corvanta VPN"), QStringLiteral("Keywords[%1]=%2VPN;WireGuard;")})
            QVERIFY2(entry.contains(line.arg(language, mark)), qPrintable(line.arg(language, mark)));
        // The English lines stay as they were.
        QVERIFY(entry.contains(QStringLiteral("\nName=Corvanta VPN\n")));
        const QString appstream = contents(metainfo);
        // Only the start of each text is compared, so a change further on in the sentence does not
        // break the test.
        QVERIFY(appstream.contains(QStringLiteral("<summary xml:lang=\"%1\">%2Connect").arg(language, mark)));
        QVERIFY(appstream.contains(QStringLiteral("<p xml:lang=\"%1\">%2The desktop client").arg(language, mark)));
        QVERIFY(appstream.contains(QStringLiteral("<li xml:lang=\"%1\">%2A kill switch").arg(language, mark)));
    }
};

QTEST_GUILESS_MAIN(TestDesktopTranslations)
#include "test_desktop_translations.moc"
