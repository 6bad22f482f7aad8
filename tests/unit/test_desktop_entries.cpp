// The installed applications: Exec lines taken apart by the desktop entry
// quoting rules, and the entries found in a temporary XDG data folder tree
// (what is hidden, what a user's own entry hides, localized names).
#include "platform/desktop_entries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;

// Lets QVariant hold the optional, as the command column and its QFETCH need. An empty optional in
// a row stands for an Exec line that is refused.
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

// Creates the missing parent folders first. A folder that could not be made shows as a failed
// open, and a short write also returns false, so callers wrap the call in QVERIFY. The file is
// closed on return, before anything reads it.
bool writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The texts go in as they are: exec must already carry the file's own escapes, and each line in
// more needs its own newline. They land in the same group, after Exec.
QByteArray entry(const QByteArray &name, const QByteArray &exec, const QByteArray &more = QByteArray()) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

} // namespace

class TestDesktopEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void execLines_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<std::optional<QStringList>>("command");
        using List = QStringList;
        // Given the column's full type, because QTest expects the type of each value in a row to
        // match its column.
        const std::optional<QStringList> invalid;
        QTest::newRow("plain words") << "viewer --new-window" << std::optional(List{"viewer", "--new-window"});
        QTest::newRow("several blanks") << "  viewer   a  " << std::optional(List{"viewer", "a"});
        QTest::newRow("quoted blank") << "\"/opt/My App/run\" \"two words\"" << std::optional(List{"/opt/My App/run", "two words"});
        // Without the C++ escapes the last argument reads "echo \"\$HOME\" \`x\` \\". Inside
        // quotes a backslash before a quote, dollar, backtick or backslash is dropped, and $HOME
        // stays text that nobody expands.
        QTest::newRow("quote escapes") << "sh -c \"echo \\\"\\$HOME\\\" \\`x\\` \\\\\""
                                       << std::optional(List{"sh", "-c", "echo \"$HOME\" `x` \\"});
        QTest::newRow("other backslash in quotes kept") << "a \"b\\nc\"" << std::optional(List{"a", "b\\nc"});
        // Quotes make an argument even with nothing in them, whereas a run of blanks makes none.
        QTest::newRow("empty quoted argument") << "a \"\" b" << std::optional(List{"a", "", "b"});
        QTest::newRow("shell words stay words") << "a ; rm -rf ~ | b $(c)"
                                                << std::optional(List{"a", ";", "rm", "-rf", "~", "|", "b", "$(c)"});
        // No file is passed, so a word that is only a file code disappears altogether and leaves
        // no empty argument behind.
        QTest::newRow("file codes go") << "viewer %f %F %u %U" << std::optional(List{"viewer"});
        QTest::newRow("deprecated codes go") << "viewer %d %D %n %N %v %m" << std::optional(List{"viewer"});
        QTest::newRow("code inside a word") << "viewer --open=%u" << std::optional(List{"viewer", "--open="});
        // The one code here that turns a single word into two arguments.
        QTest::newRow("icon: two arguments") << "viewer %i --x" << std::optional(List{"viewer", "--icon", "viewer-icon", "--x"});
        QTest::newRow("name and location") << "viewer --title %c --from=%k"
                                           << std::optional(List{"viewer", "--title", "Viewer Deluxe", "--from=/apps/viewer.desktop"});
        // A doubled percent sign becomes one, and what follows is not read as a code: "%%u" ends
        // as "%u".
        QTest::newRow("percent sign") << "printf 100%% %%u" << std::optional(List{"printf", "100%", "%u"});
        QTest::newRow("open quote") << "viewer \"unfinished" << invalid;
        QTest::newRow("unknown code") << "viewer %z" << invalid;
        QTest::newRow("lone percent at the end") << "viewer %" << invalid;
        // Once the codes are gone no program is left, which counts as invalid and not as an empty
        // command.
        QTest::newRow("nothing to run") << "%f %U" << invalid;
        QTest::newRow("empty") << "" << invalid;
    }
    void execLines() {
        QFETCH(QString, exec);
        QFETCH(std::optional<QStringList>, command);
        QCOMPARE(parseExec(exec, {QStringLiteral("viewer-icon"), QStringLiteral("Viewer Deluxe"), QStringLiteral("/apps/viewer.desktop")}),
                 command);
    }

    // The icon's code gives nothing when the entry has no icon.
    void iconCodeWithoutIcon() {
        QCOMPARE(parseExec(QStringLiteral("viewer %i")), std::optional(QStringList{QStringLiteral("viewer")}));
    }

    // Lays out a user folder and two system folders, points the XDG variables at them and compares
    // the complete list, so an entry that should be hidden fails the test as an extra line.
    void discovery() {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString user = root.filePath(QStringLiteral("home-data"));
        const QString system = root.filePath(QStringLiteral("system"));
        const QString local = root.filePath(QStringLiteral("local"));
        // TryExec needs a program that really exists, and sh is looked up instead of assuming its
        // folder.
        const QString installed = QStandardPaths::findExecutable(QStringLiteral("sh"));
        QVERIFY(!installed.isEmpty());
        // General escapes of the file (\s, \\) come first, then the Exec rules.
        QVERIFY(writeFile(system + "/applications/org.example.Editor.desktop",
                          entry("Editor", "editor \"--mode\\sfast\" \"a \\\\\\\\ b\" %F",
                                "Name[de]=Bearbeiter\nName[de_AT]=Editor (AT)\nName[fr]=Éditeur\nIcon=accessories-text-editor\n")));
        // The id is the path below applications with dashes for slashes, here
        // vendor-tools-calc.desktop. That is how the user's flat file of that name further down
        // replaces it.
        QVERIFY(writeFile(system + "/applications/vendor/tools/calc.desktop", entry("Calculator", "calc", "Icon=/opt/calc.png\n")));
        QVERIFY(writeFile(system + "/applications/nodisplay.desktop", entry("Helper", "helper", "NoDisplay=true\n")));
        QVERIFY(writeFile(system + "/applications/hidden.desktop", entry("Gone", "gone", "Hidden=true\n")));
        QVERIFY(writeFile(system + "/applications/tryexec-missing.desktop",
                          entry("Absent", "absent", "TryExec=corvanta-no-such-program\n")));
        QVERIFY(writeFile(system + "/applications/tryexec-present.desktop",
                          entry("Shell", "sh", "TryExec=" + installed.toUtf8() + "\n")));
        QVERIFY(writeFile(system + "/applications/link.desktop",
                          "[Desktop Entry]\nType=Link\nName=Web\nURL=https://example.com\n"));
        // The quote is never closed, so the Exec line cannot be parsed and the entry is left out
        // of the list.
        QVERIFY(writeFile(system + "/applications/broken.desktop", entry("Broken", "\"open")));
        // Keys of another group are not the entry's.
        QVERIFY(writeFile(system + "/applications/actions.desktop",
                          "[Desktop Entry]\nType=Application\nName=Player\nExec=player\n"
                          "[Desktop Action Quiet]\nName=Quiet\nExec=player --quiet\nNoDisplay=true\n"));
        // The user's own entries win over the system's of the same id, even
        // to hide one.
        QVERIFY(writeFile(user + "/applications/actions.desktop", entry("Player", "player", "Hidden=true\n")));
        // Has no Icon line, and the expected icon is empty: the user's entry replaces the system's
        // as a whole, without filling gaps from it.
        QVERIFY(writeFile(user + "/applications/vendor-tools-calc.desktop", entry("My Calculator", "calc --mine")));
        // The same id in the second system folder; the folder named first in XDG_DATA_DIRS wins.
        QVERIFY(writeFile(local + "/applications/org.example.Editor.desktop", entry("Shadowed", "shadowed")));

        qputenv("XDG_DATA_HOME", user.toUtf8());
        qputenv("XDG_DATA_DIRS", (system + ":" + local).toUtf8());
        // Joining with ^ keeps the borders between arguments visible: "--mode fast" is one
        // argument with a blank in it.
        const auto shown = [](const QList<DesktopApp> &apps) {
            QStringList lines;
            for (const DesktopApp &app : apps)
                lines << app.id + " | " + app.name + " | " + app.icon + " | " + app.command.join(u'^');
            return lines;
        };
        // The order follows the names, not the ids. In the editor's command the file holds four
        // backslashes; the general escapes make them two and the Exec quoting makes them one.
        QCOMPARE(shown(installedApps(QStringLiteral("en_GB"))),
                 (QStringList{"org.example.Editor.desktop | Editor | accessories-text-editor | editor^--mode fast^a \\ b",
                              "vendor-tools-calc.desktop | My Calculator |  | calc^--mine",
                              "tryexec-present.desktop | Shell |  | sh"}));
        const auto editorName = [&](const QString &locale) {
            const QList<DesktopApp> apps = installedApps(locale);
            const auto found = std::find_if(apps.cbegin(), apps.cend(), [](const DesktopApp &app) {
                return app.id == QLatin1String("org.example.Editor.desktop");
            });
            // An entry that is missing gives an empty name, so the comparison fails instead of
            // reading past the list.
            return found == apps.cend() ? QString() : found->name;
        };
        // The encoding is dropped and there is no Name[de_DE], so the plain language de is used.
        // The next lines show an exact de_AT going before de, a dropped @euro, and C giving the
        // untranslated Name.
        QCOMPARE(editorName(QStringLiteral("de_DE.UTF-8")), QStringLiteral("Bearbeiter"));
        QCOMPARE(editorName(QStringLiteral("de_AT")), QStringLiteral("Editor (AT)"));
        QCOMPARE(editorName(QStringLiteral("fr_FR@euro")), QStringLiteral("Éditeur"));
        QCOMPARE(editorName(QStringLiteral("C")), QStringLiteral("Editor"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_DATA_DIRS");
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "test_desktop_entries.moc"
