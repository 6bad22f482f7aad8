// The preference store: immediate reads, persistence, damaged files.
#include "core/preference_store.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

class TestPreferenceStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesAreVisibleAtOnceAndSurviveARestart_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << QStringLiteral("host_ip");
        QTest::newRow("empty key") << QString(QLatin1String(""));
        QTest::newRow("e-mail") << QStringLiteral("favorites_Someone+vpn@Example.com");
        QTest::newRow("path-like") << QStringLiteral("../../etc/passwd");
        QTest::newRow("quotes and controls") << QStringLiteral("a\"b\\c\n\t=;[]");
        QTest::newRow("non-ASCII") << QStringLiteral("favorites_jürgen@exämple.de ✓");
    }
    void writesAreVisibleAtOnceAndSurviveARestart() {
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/preferences.json"));
        {
            auto store = PreferenceStore::open(path);
            store->setString(key, QStringLiteral("value"));
            QCOMPARE(store->getString(key), std::optional<QString>(QStringLiteral("value")));
            store->setStringList(QStringLiteral("list"), {QStringLiteral("a"), QString()});
            QCoro::waitFor(store->setString(QStringLiteral("other"), QStringLiteral("x")));
        }
        auto reopened = PreferenceStore::open(path);
        QCOMPARE(reopened->getString(key), std::optional<QString>(QStringLiteral("value")));
        QCOMPARE(reopened->getStringList(QStringLiteral("list")), std::optional<QStringList>({QStringLiteral("a"), QString()}));
        QVERIFY(!reopened->getString(QStringLiteral("list")));
        // Only the one file is written, whatever the key says.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("sub")});
        QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    }

    void aWriteCompletesWhenItIsOnDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        auto store = PreferenceStore::open(path);
        QCoro::waitFor(store->setString(QStringLiteral("k"), QStringLiteral("v")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"k\": \"v\""));
    }

    void clearEmptiesTheStore() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        auto store = PreferenceStore::open(path);
        store->setString(QStringLiteral("a"), QStringLiteral("1"));
        store->clear();
        QVERIFY(!store->containsKey(QStringLiteral("a")));
        QCoro::waitFor(store->remove(QStringLiteral("missing")));
        QVERIFY(PreferenceStore::open(path)->keys().isEmpty());
    }

    void aDamagedFileIsMovedAsideAndKept_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"host_ip\": \"1.2.3");
        QTest::newRow("a list") << QByteArray("[1,2]");
        QTest::newRow("a number value") << QByteArray("{\"a\": 1}");
        QTest::newRow("a list of numbers") << QByteArray("{\"a\": [1]}");
    }
    void aDamagedFileIsMovedAsideAndKept() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        LogCapture log;
        auto store = PreferenceStore::open(path);
        QVERIFY(store->keys().isEmpty());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().constFirst().startsWith(QStringLiteral("Preference store damaged, moved aside to ")));
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("p.json.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.constFirst()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        // The store goes on working and writes a fresh file.
        QCoro::waitFor(store->setString(QStringLiteral("a"), QStringLiteral("b")));
        QCOMPARE(PreferenceStore::open(path)->getString(QStringLiteral("a")), std::optional<QString>(QStringLiteral("b")));
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "test_preference_store.moc"
