// Logout against a real Secret Service (a private keyring daemon in a private
// D-Bus session): the next start of the client finds no session and no
// secret, also when the keychain failed before the logout or a write was
// still under way.
#include "app/app.h"
#include "core/keys.h"
#include "home/pages/logout.h"
#include "platform/keychain_secret_backend.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// The real keychain, with one chosen entry's next write failing or delayed.
class TroubledKeychain : public SecretBackend {
public:
    // The service name scopes the entries: a backend made later with the same name, as the restart
    // below does, reads what was written here.
    explicit TroubledKeychain(QString service) : keychain_(std::move(service)) {}

    QCoro::Task<std::optional<QString>> read(QString entry) override {
        QCoro::Task<std::optional<QString>> reading = keychain_.read(entry);
        co_return co_await std::move(reading);
    }
    QCoro::Task<> write(QString entry, QString secret) override {
        // The name is cleared before the throw, so one write fails and a later write of the same
        // entry goes through to the keychain.
        if (entry == failNextWriteOf) {
            failNextWriteOf.clear();
            throw Error(QStringLiteral("The keychain refused the write"));
        }
        // Cleared before the wait, so the delay hits one write; another write of the entry that
        // arrives during the 300 ms would go straight through and overtake this one.
        if (entry == delayNextWriteOf) {
            delayNextWriteOf.clear();
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(300);
            co_await timer;
        }
        // A delayed write reaches the keychain only here. remove() has no delay, so a removal can
        // finish while an older write still waits, which is the case the slow row provokes.
        QCoro::Task<> writing = keychain_.write(entry, secret);
        co_await std::move(writing);
    }
    QCoro::Task<> remove(QString entry) override {
        QCoro::Task<> removing = keychain_.remove(entry);
        co_await std::move(removing);
    }

    // Both hold keychain entry names as ProtectedStore::entryName() gives them, not store keys;
    // with a plain key the comparison in write() would not match.
    QString failNextWriteOf;
    QString delayNextWriteOf;

private:
    KeychainSecretBackend keychain_;
};

} // namespace

class TestLogoutKeychain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The column steers the private key's write: "error" makes it fail before the logout, "slow
    // write" holds it back while the logout runs, and the plain row starts it without waiting but
    // sets no hook.
    void aRestartAfterLogoutFindsNothing_data() {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("plain") << QString();
        QTest::newRow("keychain error before the logout") << QStringLiteral("error");
        QTest::newRow("private key still being written") << QStringLiteral("slow write");
    }
    void aRestartAfterLogoutFindsNothing() {
        QFETCH(QString, trouble);
        // A fresh name for each row keeps entries left by another row or run from deciding the
        // checks.
        const QString service = QStringLiteral("CorvantaVPN-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QTemporaryDir dir;
        const QString preferenceFile = dir.filePath(QStringLiteral("preferences.json"));
        auto keychain = std::make_shared<TroubledKeychain>(service);
        {
            // This scope ends the first App before the second starts, so the restarted one can
            // only know what the preference file and the keychain kept. The test holds its own
            // pointer to the backend to set the hooks after the App has it.
            Platform platform;
            platform.secretBackend = keychain;
            App app(std::move(platform));
            QCoro::waitFor(app.init(preferenceFile));
            // The stores are used only after this wait. The persistent() check then rules out a
            // store without a keychain behind it, with which the restart would find nothing
            // whatever the logout did.
            QCoro::waitFor(app.whenStoresReady());
            const Stores stores = app.stores();
            QVERIFY(stores.secrets->persistent());
            QCoro::waitFor(stores.secrets->set(keys::token, QStringLiteral("session-token")));
            QCoro::waitFor(stores.secrets->set(keys::password, QStringLiteral("account-password")));
            QCoro::waitFor(stores.preferences->setString(keys::email, QStringLiteral("demo@example.test")));
            QCoro::waitFor(stores.preferences->setString(keys::killSwitch, QStringLiteral("yes")));

            // A task that is already finished, so the wait after the logout also works in the
            // error row, where the write has been waited for. The lambda captures nothing, so its
            // coroutine does not depend on it staying alive.
            QCoro::Task<> privateKeyWritten = [] () -> QCoro::Task<> { co_return; }();
            if (trouble == QLatin1String("error")) {
                keychain->failNextWriteOf = ProtectedStore::entryName(keys::privateKey);
                LogCapture log;
                // The refused write must not come out of set() as an exception, which waitFor
                // would rethrow; it shows as exactly one log line. The capture lives only in this
                // branch, so the logout's lines are not counted.
                QCoro::waitFor(stores.secrets->set(keys::privateKey, QStringLiteral("private-key=")));
                QCOMPARE(log.lines().size(), 1);
            } else {
                if (trouble == QLatin1String("slow write"))
                    keychain->delayNextWriteOf = ProtectedStore::entryName(keys::privateKey);
                // A credential reply's key: written without waiting, as the connect does.
                privateKeyWritten = stores.secrets->set(keys::privateKey, QStringLiteral("private-key="));
            }

            int replaced = 0;
            // Not awaited yet: the checks below run before the event loop turns again, so logOut
            // has to call back and empty the secrets and preferences in memory before it first
            // suspends.
            QCoro::Task<> loggingOut = logOut(stores, [&] { ++replaced; });
            QCOMPARE(replaced, 1);
            QVERIFY(!app.stores().secrets->get(keys::token));
            QVERIFY(app.authToken().isEmpty());
            QVERIFY(stores.preferences->keys().isEmpty());
            QCoro::waitFor(std::move(loggingOut));
            // Waiting for the write as well lets a late one land before the App goes, so the
            // restart would see a key that came back after the logout.
            QCoro::waitFor(std::move(privateKeyWritten));
        }

        // The next start of the client.
        Platform platform;
        platform.secretBackend = std::make_shared<KeychainSecretBackend>(service);
        App restarted(std::move(platform));
        QCoro::waitFor(restarted.init(preferenceFile));
        QCoro::waitFor(restarted.whenStoresReady());
        for (const QString &key : ProtectedStore::protectedKeys())
            QVERIFY2(!restarted.stores().secrets->get(key), qPrintable(ProtectedStore::entryName(key)));
        QCOMPARE(restarted.stores().preferences->keys(), QStringList{});
        // And nothing is left in the keychain itself.
        KeychainSecretBackend direct(service);
        // Read past the store, by entry name, so that an entry the store merely failed to load
        // would still show up.
        for (const QString &key : ProtectedStore::protectedKeys())
            QVERIFY2(!QCoro::waitFor(direct.read(ProtectedStore::entryName(key))), qPrintable(ProtectedStore::entryName(key)));
    }
};

QTEST_GUILESS_MAIN(TestLogoutKeychain)
#include "test_logout_keychain.moc"
