// The screen state: initial values, start-up order, and a fresh screen that
// shows the tunnel's true state.
#include "controller/network_controller.h"
#include "core/keys.h"
#include "home/home_screen_state.h"
#include "support/log_capture.h"
#include "support/test_app.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

class TestHomeScreenState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheInitialValues() {
        TestApp t;
        HomeScreenState state(t.app(), nullptr);
        QCOMPARE(state.selectedPage(), QStringLiteral("Location"));
        QCOMPARE(state.emailInput(), QString());
        QCOMPARE(state.passwordInput(), QString());
        for (const QVariant &absent : {state.profileUsername(), state.profilePhone(), state.profileEmail(), state.profilePlan(),
                                       state.hostState(), state.hostCountry()})
            QVERIFY(absent.isNull());
        QVERIFY(!state.firstRunDone());
        QVERIFY(!state.interfaceDetected());
        QVERIFY(!state.isConnected());
        QCOMPARE(state.vpnDurationText(), QStringLiteral("00:00:00"));
        QCOMPARE(state.uploadText(), QStringLiteral("0 B"));
        QCOMPARE(state.downloadText(), QStringLiteral("0 B"));
        QCOMPARE(state.interfaceName(), QString());
        QVERIFY(!state.loggedIn());
    }

    void initStateLoadsTheRecordAndTheProfile() {
        TestApp t;
        PreferenceStore &preferences = *t.app().stores().preferences;
        preferences.setString(keys::hostState, QString(QLatin1String("")));
        preferences.setString(keys::hostCountry, QStringLiteral("UK"));
        preferences.setString(keys::username, QStringLiteral("demo"));
        preferences.setString(keys::phone, QStringLiteral("   "));
        LogCapture log;
        HomeScreenState state(t.app(), nullptr);
        state.initState();
        // Empty is not absent.
        QVERIFY(!state.hostState().isNull());
        QCOMPARE(state.hostState().toString(), QString());
        QCOMPARE(state.hostCountry().toString(), QStringLiteral("UK"));
        QCOMPARE(state.profileUsername().toString(), QStringLiteral("demo"));
        QCOMPARE(state.profilePhone().toString(), QStringLiteral("   "));
        QVERIFY(state.profileEmail().isNull());
        QTRY_VERIFY(log.lines().contains(QStringLiteral("initialize success wg_vpn")));
        QCOMPARE(t.tunnel().calls, QStringList{QStringLiteral("initialize")});
    }

    void aFreshScreenShowsATunnelThatIsUp() {
        TestApp t;
        t.tunnel().report(TunnelStage::connected);
        LogCapture log;
        HomeScreenState state(t.app(), nullptr);
        state.initState();
        QVERIFY(state.isConnected());
        QCOMPARE(log.startingWith(QStringLiteral("VPN Status")), (QStringList{QStringLiteral("VPN Status: TunnelStage.connected"), QStringLiteral("VPN Status: true")}));
    }

    // A replaced screen's clock and subscription end with it; the tunnel and
    // its stages go on.
    void aReplacedScreenNoLongerListens() {
        TestApp t;
        t.setInterfaceTotals(1152, 2048);
        auto *state = new HomeScreenState(t.app(), nullptr);
        state->initState();
        t.tunnel().report(TunnelStage::connected);
        QVERIFY(state->isConnected());
        QTRY_COMPARE_WITH_TIMEOUT(state->downloadText(), QStringLiteral("1.13 KB"), 3000);
        delete state;
        LogCapture log;
        t.tunnel().report(TunnelStage::disconnected);
        QTest::qWait(1200);
        QVERIFY(log.lines().isEmpty());

        HomeScreenState fresh(t.app(), nullptr);
        fresh.initState();
        QVERIFY(!fresh.isConnected());
    }

    // Each screen registers a fresh connectivity controller; the replaced one
    // goes with its screen, so a hundred screens leave one subscription.
    void replacedScreensLeaveOneConnectivityController() {
        TestApp t;
        QPointer<QObject> first;
        for (int i = 0; i < 100; ++i) {
            HomeScreenState state(t.app(), nullptr);
            if (i == 0)
                first = state.networkInfoControllerObject();
            QCOMPARE(t.app().controllers().find<NetworkInfoController>().get(), state.networkInfoController());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void everyChangeIsAWholeScreenRebuild() {
        TestApp t;
        HomeScreenState state(t.app(), nullptr);
        int rebuilds = 0;
        connect(&state, &HomeScreenState::screenChanged, [&] { ++rebuilds; });
        state.setSelectedPage(QStringLiteral("Profile"));
        QCOMPARE(rebuilds, 1);
        // Logged in is decided afresh at every rebuild, from the stored token.
        QVERIFY(!state.loggedIn());
        t.app().stores().secrets->set(keys::token, QStringLiteral("t0ken"));
        QVERIFY(state.loggedIn());
    }

    // A connect that gave up because the server never answered is shown on
    // the notification bar, in these words.
    void unreachableServerIsNotified() {
        TestApp t;
        QSignalSpy notifications(&t.app(), &App::notificationRequested);
        Q_EMIT t.tunnel().serverUnreachable();
        QCOMPARE(notifications.size(), 1);
        QCOMPARE(notifications.at(0).at(0).toString(), QStringLiteral("Connection failed"));
        QCOMPARE(notifications.at(0).at(1).toString(), QStringLiteral("The server could not be reached."));
    }
};

QTEST_MAIN(TestHomeScreenState)
#include "test_home_screen_state.moc"
