// The preference store: immediate reads, persistence, damaged files.
#include "core/preference_store.h"
#include "support/log_capture.h"
#include "support/settle.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {
// The permission bits of a file, as in 0644.
int modeOf(const QString &path) {
    // The word struct is needed because a function of the same name hides the type. The mask 07777
    // removes the file type and keeps the permission bits with setuid, setgid and sticky. A failed
    // call gives -1, which equals no expected mode.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
} // namespace

// Every test works in a QTemporaryDir of its own, which is deleted when the test ends, so no
// stored file passes from one test or row to the next.
class TestPreferenceStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesAreVisibleAtOnceAndSurviveARestart_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << QStringLiteral("host_ip");
        QTest::newRow("empty key") << QString(QLatin1String(""));
        QTest::newRow("e-mail") << QStringLiteral("favorites_Someone+vpn@Example.com");
        // A key like this must remain a member name in the JSON file; the folder listings at the
        // end of the test would show a file made from it.
        QTest::newRow("path-like") << QStringLiteral("../../etc/passwd");
        QTest::newRow("quotes and controls") << QStringLiteral("a\"b\\c\n\t=;[]");
        QTest::newRow("non-ASCII") << QStringLiteral("favorites_jürgen@exämple.de ✓");
    }
    void writesAreVisibleAtOnceAndSurviveARestart() {
        QFETCH(QString, key);
        QTemporaryDir dir;
        // The folder sub does not exist yet, so the store has to create it.
        const QString path = dir.filePath(QStringLiteral("sub/preferences.json"));
        {
            // The block destroys the first store before the second is opened, so the values read
            // afterwards come from the file and not from memory.
            auto store = PreferenceStore::open(path);
            store->setString(key, QStringLiteral("value"));
            QCOMPARE(store->getString(key), std::optional<QString>(QStringLiteral("value")));
            store->setStringList(QStringLiteral("list"), {QStringLiteral("a"), QString()});
            // Only this last write is waited for. The two before it are not, yet the reopened
            // store must hold their values too.
            QCoro::waitFor(store->setString(QStringLiteral("other"), QStringLiteral("x")));
        }
        auto reopened = PreferenceStore::open(path);
        QCOMPARE(reopened->getString(key), std::optional<QString>(QStringLiteral("value")));
        QCOMPARE(reopened->getStringList(QStringLiteral("list")), std::optional<QStringList>({QStringLiteral("a"), QString()}));
        // A key that holds a list gives no value when it is read as a text.
        QVERIFY(!reopened->getString(QStringLiteral("list")));
        // Only the one file is written, whatever the key says.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("sub")});
        QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    }

    void aWriteCompletesWhenItIsOnDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        auto store = PreferenceStore::open(path);
        // The store is still alive when the file is read below, so it is the end of this task, not
        // the closing of the store, that promises the data is on disk.
        QCoro::waitFor(store->setString(QStringLiteral("k"), QStringLiteral("v")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The match includes the space after the colon, so a compact layout of the file would fail
        // here.
        QVERIFY(file.readAll().contains("\"k\": \"v\""));
    }

    void clearEmptiesTheStore() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        auto store = PreferenceStore::open(path);
        store->setString(QStringLiteral("a"), QStringLiteral("1"));
        store->clear();
        QVERIFY(!store->containsKey(QStringLiteral("a")));
        // Neither setString nor clear was waited for. Removing a key that is not there still gives
        // a task to wait for, and after it the file must hold no keys.
        QCoro::waitFor(store->remove(QStringLiteral("missing")));
        QVERIFY(PreferenceStore::open(path)->keys().isEmpty());
    }

    void aDamagedFileIsMovedAsideAndKept_data() {
        QTest::addColumn<QByteArray>("content");
        // This text breaks off inside a value. The two rows below are complete, but their top
        // level is not an object.
        QTest::newRow("not JSON") << QByteArray("{\"host_ip\": \"1.2.3");
        QTest::newRow("a list") << QByteArray("[1,2]");
        QTest::newRow("a text") << QByteArray("\"a\"");
    }
    void aDamagedFileIsMovedAsideAndKept() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        {
            // The QFile is destroyed at the end of the block, which flushes and closes it before
            // the store reads the content.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The capture has to exist before open, since the damage is reported while the store is
        // being opened.
        LogCapture log;
        auto store = PreferenceStore::open(path);
        QVERIFY(store->keys().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().constFirst().startsWith(QStringLiteral("Preference store damaged, moved aside to ")));
        // The end of the new name varies, so the file is found by a pattern.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("p.json.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.constFirst()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        // The store goes on working and writes a fresh file.
        QCoro::waitFor(store->setString(QStringLiteral("a"), QStringLiteral("b")));
        QCOMPARE(PreferenceStore::open(path)->getString(QStringLiteral("a")), std::optional<QString>(QStringLiteral("b")));
    }

    // Every member of the wrong type is dropped on its own, with a line; the
    // members around it are kept and the file is not moved aside.
    void aMemberOfAnotherTypeIsDroppedAlone_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("a number") << QByteArray("1");
        QTest::newRow("a list of numbers") << QByteArray("[1]");
        // One wrong element drops the whole list; the "x" is not kept.
        QTest::newRow("a list with one number among texts") << QByteArray("[\"x\", 2]");
        QTest::newRow("an object") << QByteArray("{\"b\": \"c\"}");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("a boolean") << QByteArray("true");
    }
    void aMemberOfAnotherTypeIsDroppedAlone() {
        QFETCH(QByteArray, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The value is put in as raw JSON between two good members, so that a loss on either
            // side shows. The \n in the key is a JSON escape: the key itself holds a real line
            // break.
            file.write("{\"host_country\": \"Germany\", \"odd\\nkey\": " + value + ", \"favorites\": [\"a\", \"b\"]}");
        }
        LogCapture log;
        auto store = PreferenceStore::open(path);
        // The keys come back sorted by name, not in the order of the file, where host_country is
        // first.
        QCOMPARE(store->keys(), (QStringList{QStringLiteral("favorites"), QStringLiteral("host_country")}));
        QCOMPARE(store->getString(QStringLiteral("host_country")), std::optional<QString>(QStringLiteral("Germany")));
        QCOMPARE(store->getStringList(QStringLiteral("favorites")),
                 std::optional<QStringList>({QStringLiteral("a"), QStringLiteral("b")}));
        // The line break in the key is logged as a backslash and an n, which keeps the message on
        // one line.
        QCOMPARE(log.lines(), QStringList{QStringLiteral(
                                  "Preference store: dropped the member \"odd\\nkey\", which is neither a text nor a list of texts")});
        // A single file in the folder means that no damaged copy was made.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.json")});
    }

    // What an interrupted write leaves behind ("<name>." and six letters or
    // digits) goes at the next open; nothing else in the folder does.
    void strayTemporaryFilesAreRemovedAtOpen() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        const QStringList stray{QStringLiteral("preferences.json.Ab12Cd"), QStringLiteral("preferences.json.zzzzzz")};
        // Near misses that must stay: a copy set aside, an ending of seven letters, one of six
        // characters with a hyphen, another base name, and the store's own file.
        const QStringList others{QStringLiteral("preferences.json.damaged-20261216T083000123"),
                                 QStringLiteral("preferences.json.abcdefg"), QStringLiteral("preferences.json.ab-cde"),
                                 QStringLiteral("other.json.Ab12Cd"), QStringLiteral("preferences.json")};
        for (const QString &name : stray + others) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The real file needs valid JSON. Otherwise it would be moved aside, which would
            // change both the listing and the number of log lines.
            file.write(name == QLatin1String("preferences.json") ? "{\"a\": \"b\"}" : "{\"half");
        }
        LogCapture log;
        auto store = PreferenceStore::open(path);
        QCOMPARE(store->getString(QStringLiteral("a")), std::optional<QString>(QStringLiteral("b")));
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QStringList expected = others;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        // One line for each of the two stray files.
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().constFirst().startsWith(QStringLiteral("Preference store: removed the unfinished write ")));
    }

    // The file holds the e-mail, phone and tunnel address: it is the
    // owner's alone, also when an earlier version left it readable to all.
    void theFileAndItsFolderArePrivate_data() {
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("new file") << false;
        QTest::newRow("file of an earlier version") << true;
    }
    void theFileAndItsFolderArePrivate() {
        QFETCH(bool, earlierFile);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("corvanta"));
        const QString path = folder + QStringLiteral("/preferences.json");
        // These flags are mode 0644; with the execute bits added for the folder below they make
        // 0755.
        const auto everyoneReads = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (earlierFile) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, everyoneReads | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"email\": \"a@example.com\"}");
            file.close();
            QVERIFY(QFile::setPermissions(path, everyoneReads));
        }
        auto store = PreferenceStore::open(path);
        // Checked before anything is written: opening the store must by itself narrow the modes of
        // an existing file and folder. For a new file the modes are checked only after the first
        // write.
        if (earlierFile) {
            QCOMPARE(modeOf(path), 0600);
            QCOMPARE(modeOf(folder), 0700);
        }
        QVERIFY(settle(store->setString(QStringLiteral("phone"), QStringLiteral("0123"))).value);
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(modeOf(folder), 0700);
    }

    // A folder that cannot be written: the writer is told, the value stays in
    // memory, the old file is untouched.
    void aFailedWriteIsRaisedToTheWriter() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blocked/p.json"));
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        // A plain file in the folder's place blocks the write for any user, whereas missing
        // permissions would not stop root.
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        LogCapture log;
        auto store = PreferenceStore::open(path);
        // settle hands the failure back as a text in error, so it can be compared here.
        const auto write = settle(store->setString(QStringLiteral("k"), QStringLiteral("v")));
        QCOMPARE(write.error, std::optional<QString>(QStringLiteral("Could not write the preference store ") + path));
        QCOMPARE(store->getString(QStringLiteral("k")), std::optional<QString>(QStringLiteral("v")));
        QCOMPARE(log.lines().size(), 1);
        // Only the start is compared, because the reason after the colon is not fixed by this
        // test.
        QVERIFY(log.lines().constFirst().startsWith(QStringLiteral("Preference store could not be written to ") + path + QStringLiteral(": ")));
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "test_preference_store.moc"
