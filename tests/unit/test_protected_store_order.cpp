// The protected store's keychain operations: one key's operations land in the
// order they were asked for, a logout deletes every entry even after keychain
// errors, and secrets left without a session token are deleted at start.
#include "core/keys.h"
#include "core/protected_store.h"
#include "support/log_capture.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QMap>
#include <QTest>
#include <QTimer>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// A keychain held in a map. Writes can be held back until released, and
// chosen entries fail; every operation is recorded when it starts and ends.
class ScriptedKeychain : public QObject, public SecretBackend {
    Q_OBJECT
public:
    QCoro::Task<std::optional<QString>> read(QString entry) override {
        journal << QStringLiteral("read ") + entry;
        if (failing.contains(entry))
            throw Error(QStringLiteral("locked"));
        if (!entries.contains(entry))
            co_return std::nullopt;
        co_return entries.value(entry);
    }
    QCoro::Task<> write(QString entry, QString secret) override {
        journal << QStringLiteral("write ") + entry;
        if (holdWrites) {
            auto release = qCoro(this, &ScriptedKeychain::released);
            co_await release;
        }
        if (failing.contains(entry))
            throw Error(QStringLiteral("locked"));
        entries.insert(entry, secret);
        journal << QStringLiteral("written ") + entry;
    }
    QCoro::Task<> remove(QString entry) override {
        journal << QStringLiteral("delete ") + entry;
        if (failing.contains(entry))
            throw Error(QStringLiteral("locked"));
        entries.remove(entry);
        co_return;
    }

    void release() { Q_EMIT released(); }

    QMap<QString, QString> entries;
    QStringList journal;
    QStringList failing;
    bool holdWrites = false;

Q_SIGNALS:
    void released();
};

const QString tokenEntry = ProtectedStore::entryName(keys::token);
const QString passwordEntry = ProtectedStore::entryName(keys::password);
const QString privateKeyEntry = ProtectedStore::entryName(keys::privateKey);

} // namespace

class TestProtectedStoreOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A credential reply's private key still being written when the user
    // logs out: the delete waits for the write, so nothing is left behind.
    void aDeleteWaitsForTheWriteBeforeIt() {
        auto keychain = std::make_shared<ScriptedKeychain>();
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        keychain->holdWrites = true;
        auto writing = store.set(keys::privateKey, QStringLiteral("private-key="));
        auto clearing = store.clear();
        QVERIFY(!store.get(keys::privateKey));
        QTest::qWait(20);
        QVERIFY(!keychain->journal.contains(QStringLiteral("delete ") + privateKeyEntry));
        keychain->release();
        QCoro::waitFor(std::move(clearing));
        const QStringList journal = keychain->journal;
        QVERIFY(journal.indexOf(QStringLiteral("written ") + privateKeyEntry) <
                journal.indexOf(QStringLiteral("delete ") + privateKeyEntry));
        QVERIFY(keychain->entries.isEmpty());
    }

    // Quitting right after a logout lets its deletes reach the keychain.
    void quittingLetsALogoutFinish() {
        auto keychain = std::make_shared<ScriptedKeychain>();
        keychain->entries = {{tokenEntry, QStringLiteral("t")}};
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        keychain->holdWrites = true;
        auto writing = store.set(keys::privateKey, QStringLiteral("private-key="));
        auto clearing = store.clear();
        QVERIFY(store.pendingOperations() > 0);
        QTimer::singleShot(50, keychain.get(), &ScriptedKeychain::release);
        store.finishPendingOperations(5000);
        QCOMPARE(store.pendingOperations(), 0);
        QVERIFY(keychain->entries.isEmpty());
    }

    // Other keys do not wait for a held write.
    void otherKeysDoNotWait() {
        auto keychain = std::make_shared<ScriptedKeychain>();
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        keychain->holdWrites = true;
        auto writing = store.set(keys::privateKey, QStringLiteral("private-key="));
        QCoro::waitFor(store.remove(keys::password));
        QVERIFY(keychain->journal.contains(QStringLiteral("delete ") + passwordEntry));
        keychain->release();
        QCoro::waitFor(std::move(writing));
    }

    // A failed write is logged and does not stop later writes, nor the
    // logout's deletes; a failing delete does not stop the others.
    void logoutDeletesEveryEntryAfterErrors() {
        auto keychain = std::make_shared<ScriptedKeychain>();
        keychain->entries = {{tokenEntry, QStringLiteral("t")}, {passwordEntry, QStringLiteral("p")}};
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        LogCapture log;
        keychain->failing = {privateKeyEntry};
        QCoro::waitFor(store.set(keys::privateKey, QStringLiteral("private-key=")));
        QCOMPARE(store.get(keys::privateKey), std::optional<QString>(QStringLiteral("private-key=")));
        QVERIFY(store.persistent());
        QCoro::waitFor(store.set(keys::token, QStringLiteral("t2")));
        QCOMPARE(keychain->entries.value(tokenEntry), QStringLiteral("t2"));

        keychain->failing = {passwordEntry};
        keychain->journal.clear();
        QCoro::waitFor(store.clear());
        QCOMPARE(keychain->journal, (QStringList{QStringLiteral("delete ") + tokenEntry, QStringLiteral("delete ") + passwordEntry,
                                                 QStringLiteral("delete ") + privateKeyEntry}));
        QCOMPARE(keychain->entries.keys(), QStringList{passwordEntry});
        QCOMPARE(log.lines(), (QStringList{
                                  QStringLiteral("Keychain write of key:PrivateKey failed (locked): the value is kept in memory for this run only"),
                                  QStringLiteral("Keychain delete of key:password failed (locked)"),
                              }));
        QVERIFY(!store.get(keys::token));
        QVERIFY(!store.get(keys::password));
    }

    // When the keychain could not be read at start, writes stay in memory,
    // but a logout still deletes what the keychain may hold.
    void logoutDeletesAfterAFailedLoad() {
        auto keychain = std::make_shared<ScriptedKeychain>();
        keychain->entries = {{tokenEntry, QStringLiteral("t")}};
        keychain->failing = {tokenEntry};
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        QVERIFY(!store.persistent());
        QCoro::waitFor(store.set(keys::password, QStringLiteral("p")));
        QVERIFY(!keychain->entries.contains(passwordEntry));
        keychain->failing.clear();
        QCoro::waitFor(store.clear());
        QVERIFY(keychain->entries.isEmpty());
    }

    // What an interrupted logout leaves (secrets without the token) is no
    // session: nothing is loaded and the entries are deleted again.
    void secretsWithoutATokenAreDeletedAtStart_data() {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QStringList>("loaded");
        const QString secret = QStringLiteral("secret");
        QTest::newRow("token and secrets") << QVariantMap{{tokenEntry, secret}, {passwordEntry, secret}, {privateKeyEntry, secret}}
                                           << QStringList{keys::token, keys::password, keys::privateKey};
        QTest::newRow("password left") << QVariantMap{{passwordEntry, secret}} << QStringList{};
        QTest::newRow("password and private key left") << QVariantMap{{passwordEntry, secret}, {privateKeyEntry, secret}}
                                                       << QStringList{};
        QTest::newRow("empty token") << QVariantMap{{tokenEntry, QString()}, {privateKeyEntry, secret}} << QStringList{};
        QTest::newRow("nothing") << QVariantMap{} << QStringList{};
    }
    void secretsWithoutATokenAreDeletedAtStart() {
        QFETCH(QVariantMap, stored);
        QFETCH(QStringList, loaded);
        auto keychain = std::make_shared<ScriptedKeychain>();
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            keychain->entries.insert(it.key(), it.value().toString());
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        for (const QString &key : ProtectedStore::protectedKeys())
            QCOMPARE(store.get(key).has_value(), loaded.contains(key));
        // A session stays as it was; anything else is deleted.
        if (loaded.isEmpty())
            QCOMPARE(keychain->entries.keys(), QStringList{});
        else
            QCOMPARE(keychain->entries.keys(), stored.keys());
    }
};

QTEST_GUILESS_MAIN(TestProtectedStoreOrder)
#include "test_protected_store_order.moc"
