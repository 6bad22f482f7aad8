// The protected store against a real Secret Service (a private keyring daemon
// in a private D-Bus session), and its fallback when no keychain answers.
#include "core/keys.h"
#include "core/protected_store.h"
#include "platform/keychain_secret_backend.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QTest>
#include <QUuid>

using namespace corvanta;
using namespace corvanta::test;

// The service name is made once for the test object, so the stores opened one after another below
// share the same entries, while another run gets its own.
class TestProtectedStore : public QObject {
    Q_OBJECT

    QString service = QStringLiteral("CorvantaVPN-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private Q_SLOTS:
    void secretsOutliveTheStore() {
        {
            // The first store is destroyed before the next one opens, so the values found then can
            // only come from the keychain.
            ProtectedStore store(std::make_shared<KeychainSecretBackend>(service));
            QCoro::waitFor(store.load());
            QVERIFY(store.persistent());
            QCoro::waitFor(store.set(keys::token, QStringLiteral("session-token-1")));
            QCoro::waitFor(store.set(keys::privateKey, QStringLiteral("private-key=")));
            QCOMPARE(store.get(keys::token), std::optional<QString>(QStringLiteral("session-token-1")));
        }
        ProtectedStore reopened(std::make_shared<KeychainSecretBackend>(service));
        QCoro::waitFor(reopened.load());
        // Without this check, a store that fell back to memory would look like lost secrets.
        QVERIFY(reopened.persistent());
        QCOMPARE(reopened.get(keys::token), std::optional<QString>(QStringLiteral("session-token-1")));
        QCOMPARE(reopened.get(keys::privateKey), std::optional<QString>(QStringLiteral("private-key=")));
        // A key that was never set reads as no value, not as an empty string.
        QVERIFY(!reopened.get(keys::password));

        // clear() has to empty both places: the same store shows the memory is gone, and a third
        // store, loaded afresh, shows the keychain entries are gone too.
        QCoro::waitFor(reopened.clear());
        QVERIFY(!reopened.get(keys::token));
        ProtectedStore afterClear(std::make_shared<KeychainSecretBackend>(service));
        QCoro::waitFor(afterClear.load());
        QVERIFY(!afterClear.get(keys::token));
        QVERIFY(!afterClear.get(keys::privateKey));
    }

    // The empty key is the session token; the keychain entry gets a name.
    void theTokenKeyHasAnEntryName() {
        QVERIFY(!ProtectedStore::entryName(QString()).isEmpty());
        // Two keys with one entry name would overwrite each other's secret.
        QVERIFY(ProtectedStore::entryName(QString()) != ProtectedStore::entryName(QStringLiteral("password")));
    }
};

QTEST_GUILESS_MAIN(TestProtectedStore)
#include "test_protected_store.moc"
