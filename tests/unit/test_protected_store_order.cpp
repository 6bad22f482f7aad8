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

    // A failed write (the user declined to create the keyring, or the secret
    // service failed) keeps this run's secrets in memory: later writes do not
    // ask again, and the logout's deletes still try every entry; a failing
    // delete does not stop the others.
    void logoutDeletesEveryEntryAfterErrors() {
        auto keychain = std::make_shared<ScriptedKeychain>();
        keychain->entries = {{tokenEntry, QStringLiteral("t")}, {passwordEntry, QStringLiteral("p")}};
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        LogCapture log;
        keychain->failing = {privateKeyEntry};
        QCoro::waitFor(store.set(keys::privateKey, QStringLiteral("private-key=")));
        QCOMPARE(store.get(keys::privateKey), std::optional<QString>(QStringLiteral("private-key=")));
        QVERIFY(!store.persistent());
        keychain->journal.clear();
        QCoro::waitFor(store.set(keys::token, QStringLiteral("t2")));
        QCOMPARE(store.get(keys::token), std::optional<QString>(QStringLiteral("t2")));
        QCOMPARE(keychain->journal, QStringList{});
        QCOMPARE(keychain->entries.value(tokenEntry), QStringLiteral("t"));

        keychain->failing = {passwordEntry};
        QCoro::waitFor(store.clear());
        QCOMPARE(keychain->journal, (QStringList{QStringLiteral("delete ") + tokenEntry, QStringLiteral("delete ") + passwordEntry,
                                                 QStringLiteral("delete ") + privateKeyEntry}));
        QCOMPARE(keychain->entries.keys(), QStringList{passwordEntry});
        QCOMPARE(log.lines(), (QStringList{
                                  QStringLiteral("Keychain write of key:PrivateKey failed (locked): secrets are kept in memory for this run only"),
                                  QStringLiteral("Keychain delete of key:password failed (locked)"),
                              }));
        QVERIFY(!store.get(keys::token));
        QVERIFY(!store.get(keys::password));
    }

    // Until one write has succeeded, writes of different keys wait for each
    // other, so that a keyring the desktop must create or unlock is asked
    // for once; the values are readable at once meanwhile. After the first
    // answer, the others follow (written when it succeeded, left in memory
    // when it failed), and the last value of a key wins.
    void writesWaitForTheFirstAnswer_data() {
        QTest::addColumn<bool>("declined");
        QTest::newRow("keyring opened") << false;
        QTest::newRow("keyring declined") << true;
    }
    void writesWaitForTheFirstAnswer() {
        QFETCH(bool, declined);
        auto keychain = std::make_shared<ScriptedKeychain>();
        ProtectedStore store(keychain);
        QCoro::waitFor(store.load());
        int told = 0;
        connect(&store, &ProtectedStore::keptForThisRunOnly, this, [&told] { ++told; });
        keychain->journal.clear();
        keychain->holdWrites = true;
        if (declined)
            keychain->failing = {tokenEntry};
        auto token = store.set(keys::token, QStringLiteral("token"));
        auto password = store.set(keys::password, QStringLiteral("password"));
        auto privateKey = store.set(keys::privateKey, QStringLiteral("key-1="));
        auto newerKey = store.set(keys::privateKey, QStringLiteral("key-2="));
        QCOMPARE(store.get(keys::token), std::optional<QString>(QStringLiteral("token")));
        QCOMPARE(store.get(keys::privateKey), std::optional<QString>(QStringLiteral("key-2=")));
        QCOMPARE(keychain->journal, QStringList{QStringLiteral("write ") + tokenEntry});
        keychain->holdWrites = false;
        keychain->release();
        QCoro::waitFor(std::move(token));
        QCoro::waitFor(std::move(password));
        QCoro::waitFor(std::move(privateKey));
        QCoro::waitFor(std::move(newerKey));
        if (declined) {
            QCOMPARE(keychain->journal, QStringList{QStringLiteral("write ") + tokenEntry});
            QVERIFY(keychain->entries.isEmpty());
            QVERIFY(!store.persistent());
            QCoro::waitFor(store.set(keys::password, QStringLiteral("again")));
            QCOMPARE(keychain->journal.size(), 1);
        } else {
            QCOMPARE(keychain->entries, (QMap<QString, QString>{{tokenEntry, QStringLiteral("token")},
                                                                {passwordEntry, QStringLiteral("password")},
                                                                {privateKeyEntry, QStringLiteral("key-2=")}}));
            QVERIFY(keychain->journal.indexOf(QStringLiteral("written ") + tokenEntry) <
                    keychain->journal.indexOf(QStringLiteral("write ") + passwordEntry));
        }
        QCOMPARE(told, declined ? 1 : 0);
        // The window hears of it once only.
        QCoro::waitFor(store.set(keys::token, QStringLiteral("token-2")));
        QCOMPARE(told, declined ? 1 : 0);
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
