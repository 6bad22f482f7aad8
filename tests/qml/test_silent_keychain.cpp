// A desktop whose secret service never answers: the window is shown at once
// with a quiet loading state, and the client goes on without the keychain
// once the store's time limit has passed.
//
// The test has a session bus of its own, on which a connection of this
// process owns the secret service's name and swallows every call made to it
// without a reply, as a service stuck in its activation or behind a locked
// prompt does.
#include "core/protected_store.h"
#include "platform/keychain_secret_backend.h"
#include "support/log_capture.h"
#include "support/private_session_bus.h"
#include "support/window_driver.h"
#include "support/window_test.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace corvanta;
using corvanta::test::findItem;

namespace {

const QString kSecretServiceName = QStringLiteral("org.freedesktop.secrets");

// Takes every call and never answers it.
class SilentService : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override {
        ++calls;
        return true; // handled: no error reply goes back either
    }
    int calls = 0;
};

} // namespace

class TestSilentKeychain : public corvanta::test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void windowShowsAtOnceAndGoesOnWithoutTheKeychain();

private:
    test::PrivateSessionBus bus_;
    SilentService silent_;
};

void TestSilentKeychain::initTestCase() {
    QString error;
    QVERIFY2(bus_.start(&error), qPrintable(error));
    const QString address = bus_.address();
    QDBusConnection owner = QDBusConnection::connectToBus(address, QStringLiteral("silent-secret-service"));
    QVERIFY2(owner.isConnected(), qPrintable(owner.lastError().message()));
    QVERIFY(owner.registerService(kSecretServiceName));
    QVERIFY(owner.registerVirtualObject(QStringLiteral("/"), &silent_, QDBusConnection::SubPath));
}

void TestSilentKeychain::cleanupTestCase() {
    closeWindow();
    QDBusConnection::disconnectFromBus(QStringLiteral("silent-secret-service"));
}

void TestSilentKeychain::windowShowsAtOnceAndGoesOnWithoutTheKeychain() {
    test::LogCapture log;
    QElapsedTimer sinceStart;
    sinceStart.start();
    // The start of the client: the App with the system's keychain, then the window.
    QVERIFY(startWindowApp([](Platform &platform) {
        platform.secretBackend = std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN-silent-test"));
    }));
    QVERIFY(test::showMainWindow(engine_, window_));
    const qint64 shownAfter = sinceStart.elapsed();
    qInfo("window shown %lld ms after the start", shownAfter);

    // Shown before the keychain has answered or been given up (after 3 s):
    // the backdrop and a quiet word, no screen.
    QVERIFY(!app_->storesReady());
    QQuickItem *loading = findItem(window_->contentItem(), QStringLiteral("loadingState"));
    QVERIFY(loading && loading->isVisible());
    QVERIFY(!currentScreen());
    test::screenshot(window_, QStringLiteral("silent-keychain-loading"));
    QTRY_VERIFY(silent_.calls > 0);

    // Given up after the limit: one line, the secrets in memory for the run,
    // and the signed-out screen.
    QTRY_VERIFY_WITH_TIMEOUT(app_->storesReady(), 3000 + 2000);
    // The limit's timer is a coarse one, which may fire up to 5 % early.
    QVERIFY(sinceStart.elapsed() >= 3000 * 95 / 100);
    QCOMPARE(log.startingWith(QStringLiteral("Keychain")),
             QStringList{QStringLiteral("Keychain unavailable (no answer within 3000 ms): secrets are kept in memory for "
                                        "this run only")});
    QVERIFY(!app_->stores().secrets->persistent());
    QTRY_VERIFY(currentScreen() && findItem(currentScreen(), QStringLiteral("loginPanel")));
    QVERIFY(!loading->isVisible());
    // A sign-in keeps its secrets in memory meanwhile.
    QCoro::waitFor(app_->stores().secrets->set(QString(), QStringLiteral("session-token")));
    QCOMPARE(app_->stores().secrets->get(QString()), std::optional<QString>(QStringLiteral("session-token")));
    // And the window says so, once.
    QTRY_COMPARE(findItem(window_->contentItem(), QStringLiteral("notificationMessage"))->property("text").toString(),
                 QStringLiteral("Your sign-in is kept for this session only: the keyring was not opened"));
}

QTEST_MAIN(TestSilentKeychain)
#include "test_silent_keychain.moc"
