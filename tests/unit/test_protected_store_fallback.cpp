// The protected store when no keychain can be reached: the secrets stay in
// memory for this run, and nothing is written in the clear.
#include "core/keys.h"
#include "core/protected_store.h"
#include "platform/keychain_secret_backend.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

class TestProtectedStoreFallback : public QObject {
    Q_OBJECT

    QTemporaryDir home;

private Q_SLOTS:
    void initTestCase() {
        // No session bus, and no way to start one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/corvanta-no-bus");
        qunsetenv("DISPLAY");
        qputenv("HOME", home.path().toUtf8());
    }

    void secretsStayInMemory() {
        LogCapture log;
        {
            ProtectedStore store(std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN-test")));
            QCoro::waitFor(store.load());
            QCoro::waitFor(store.set(keys::token, QStringLiteral("in-memory-only-token")));
            QCOMPARE(store.get(keys::token), std::optional<QString>(QStringLiteral("in-memory-only-token")));
            QVERIFY(!store.persistent());
        }
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().constFirst().startsWith(QStringLiteral("Keychain unavailable (")));
        QVERIFY(log.lines().constFirst().endsWith(QStringLiteral("secrets are kept in memory for this run only")));
        QVERIFY(!log.lines().constFirst().contains(QStringLiteral("in-memory-only-token")));
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("in-memory-only-token"), qPrintable(file.fileName()));
        }
    }

    // Without a session bus no keyring can answer: the store knows it without
    // loading the desktop's secret library for a certain failure.
    void noSecretLibraryWithoutABus() {
        LogCapture log;
        ProtectedStore store(std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN-test")));
        QCoro::waitFor(store.load());
        QVERIFY(!store.persistent());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().constFirst().contains(QStringLiteral("no session bus")), qPrintable(log.lines().constFirst()));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("libsecret"));
        QVERIFY(!mapped.contains("libgio"));
    }
};

QTEST_GUILESS_MAIN(TestProtectedStoreFallback)
#include "test_protected_store_fallback.moc"
