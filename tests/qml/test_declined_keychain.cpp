// A desktop without a default keyring whose user declines to create one:
// the sign-in and the connect go on at once with the secrets in memory, the
// user is asked once (not once per secret), the window says once that the
// sign-in is kept for this session only, and nothing is written in the clear.
//
// The secret service is a stand-in on a session bus of the test's own
// (support/private_session_bus.*): the real daemon cannot be made to show and
// decline its prompt without a desktop. The keychain library, libsecret and
// their D-Bus traffic are the real ones.
#include "core/keys.h"
#include "core/protected_store.h"
#include "platform/keychain_secret_backend.h"
#include "support/private_session_bus.h"
#include "support/window_driver.h"
#include "support/window_test.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::findItem;

class TestDeclinedKeychain : public corvanta::test::WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void oneQuestionAndNothingWaitsForIt();

private:
    QString notification(const QString &name) const {
        return findItem(window_->contentItem(), name)->property("text").toString();
    }
    void click(const QString &name) { test::clickItem(window_, findItem(currentScreen(), name)); }

    QTemporaryDir home_;
    test::PrivateSessionBus bus_;
    test::SecretServiceStandIn secretService_;
};

void TestDeclinedKeychain::initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    QString error;
    QVERIFY2(bus_.start(&error), qPrintable(error));
    QVERIFY2(secretService_.start(bus_.address(), &error), qPrintable(error));
    QVERIFY(startWindowApp([](Platform &platform) {
        platform.secretBackend = std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN-declined-test"));
    }));
    QVERIFY(test::showMainWindow(engine_, window_));
    // Nothing stored yet: the start reads without asking anything.
    QTRY_VERIFY_WITH_TIMEOUT(app_->storesReady(), 5000);
    QVERIFY(app_->stores().secrets->persistent());
    QCOMPARE(secretService_.promptsShown(), 0);
}

void TestDeclinedKeychain::cleanupTestCase() {
    closeWindow();
    app_.reset();
    secretService_.stop();
}

void TestDeclinedKeychain::oneQuestionAndNothingWaitsForIt() {
    test::chooseNewYork(*app_->stores().preferences);
    test::wait(app_->stores().preferences->setString(keys::isFirstTimeLoaded, QStringLiteral("yes")));
    QTRY_VERIFY(currentScreen() && findItem(currentScreen(), QStringLiteral("loginPanel")));
    type(QStringLiteral("emailField"), test::DevServer::demoEmail());
    type(QStringLiteral("passwordField"), test::DevServer::demoPassword());
    QElapsedTimer signingIn;
    signingIn.start();
    click(QStringLiteral("loginButton"));

    // The desktop asks to create a keyring, and the user has not answered
    // yet: the sign-in is done meanwhile, and so is a connect.
    QTRY_COMPARE_WITH_TIMEOUT(secretService_.promptsShown(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(findItem(currentScreen(), QStringLiteral("wideLayout")), 10000);
    qInfo("signed in %lld ms after the click, the keyring's question still open", signingIn.elapsed());
    QCOMPARE(notification(QStringLiteral("notificationTitle")), QStringLiteral("Success"));
    const std::optional<QString> token = app_->stores().secrets->get(keys::token);
    QVERIFY(token && !token->isEmpty());
    // Once the new screen has slid in: the old one takes no input meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(!findItem(window_->contentItem(), QStringLiteral("screenStack"))->property("busy").toBool(), 10000);
    click(QStringLiteral("connectButton"));
    QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 10000);
    tunnel_->report(TunnelStage::connected);
    const std::optional<QString> privateKey = app_->stores().secrets->get(keys::privateKey);
    QVERIFY(privateKey && !privateKey->isEmpty());
    // The password and the private key wait behind the open question.
    QTest::qWait(300);
    QCOMPARE(secretService_.promptsShown(), 1);
    QCOMPARE(secretService_.calls.count(QStringLiteral("org.freedesktop.Secret.Service.CreateCollection")), 1);

    // Declined: the secrets stay in memory, and the window says so once.
    secretService_.declineOpenPrompts();
    QTRY_COMPARE_WITH_TIMEOUT(notification(QStringLiteral("notificationMessage")),
                              QStringLiteral("Your sign-in is kept for this session only: the keyring was not opened"), 10000);
    QCOMPARE(notification(QStringLiteral("notificationTitle")), QStringLiteral("Keyring not opened"));
    QTRY_COMPARE_WITH_TIMEOUT(app_->stores().secrets->pendingOperations(), 0, 10000);
    QVERIFY(!app_->stores().secrets->persistent());
    QCOMPARE(app_->stores().secrets->get(keys::token), token);
    QCOMPARE(app_->stores().secrets->get(keys::privateKey), privateKey);

    // Later secrets of this run ask nothing, and the window says nothing more.
    QSignalSpy told(app_.get(), &App::notificationRequested);
    const int callsBefore = int(secretService_.calls.size());
    QCoro::waitFor(app_->stores().secrets->set(keys::token, QStringLiteral("session-token-2")));
    QTest::qWait(300);
    QCOMPARE(secretService_.calls.size(), callsBefore);
    QCOMPARE(told.size(), 0);
    QCOMPARE(secretService_.promptsShown(), 1);
    qInfo("keyring prompts in the declined case: %d", secretService_.promptsShown());

    // Nothing of it on disk, in the clear.
    const QStringList secrets{*token, *privateKey, test::DevServer::demoPassword(), QStringLiteral("session-token-2")};
    for (const QString &folder : {home_.path(), dir_.path()}) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            for (const QString &secret : secrets)
                QVERIFY2(!content.contains(secret.toUtf8()), qPrintable(file.fileName()));
        }
    }
}

QTEST_MAIN(TestDeclinedKeychain)
#include "test_declined_keychain.moc"
