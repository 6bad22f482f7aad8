// The one connection of the client: its states in order for a connect and a
// disconnect, a tunnel that dies and comes back with back-off, the user's
// DISCONNECT during the wait, the wake from sleep, the blocked state and its
// two ways out, and the command line's status line. The tunnel control is
// the stand-in for the platform's; the credential request is a stand-in that
// answers on a later turn, as the backend does, or the real request to the
// development backend where DISCONNECT has to call off one that never
// answers.
#include "controller/connection_controller.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "core/preference_store.h"
#include "core/protected_store.h"
#include "data/dio_client.h"
#include "data/server_list_repo.h"
#include "platform/linux/linux_adapter_stats.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::FakeTunnelControl;

namespace {

using State = ConnectionState;

// A connection with a stand-in tunnel control that reports the stages a real
// one reports while it starts and stops, and credentials that the stand-in
// backend hands out with status 200.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> preferences = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.json")));
    ProtectedStore secrets{nullptr};
    LinuxAdapterStats adapter{QStringLiteral("cvtest0"), dir.filePath(QStringLiteral("net"))};
    FakeTunnelControl tunnel;
    int credentialRequests = 0;
    // Credential requests that have ended, answered or not.
    int credentialRequestsEnded = 0;
    int releases = 0;
    // Makes the credential request when set (the real one to a backend).
    std::function<QCoro::Task<std::optional<int>>(CancellationPtr)> request;
    bool signedIn = true;
    std::unique_ptr<ConnectionController> connection;
    QList<State> states;

    Fixture() {
        const Stores stores{preferences.get(), &secrets};
        ServerRecord(stores).saveWireGuardCredentials(QJsonObject{
            {keys::privateKey, QStringLiteral("VpcXbwkvT30zMB7EiuLqnx27ujIN83VhcXZAkHOYmGM=")},
            {keys::publicKey, QStringLiteral("zHO0BamFEXTlaGJwnE4okJcnVJHH5tfSGnsi/JbqwZk=")},
            {keys::address, QStringLiteral("10.8.0.2/32")}, {keys::dns, QStringLiteral("10.8.0.1")},
            {keys::endpoint, QStringLiteral("127.0.10.1:51820")}, {keys::persistentKeepalive, 25}});
        preferences->setString(keys::hostCountry, QStringLiteral("UK"));
        preferences->setString(keys::hostState, QStringLiteral("London"));
        // Starting reports connecting and stopping reports disconnecting
        // then disconnected, as the platforms' controls do; a stop lifts a block.
        tunnel.onCall = [this](const QString &call) {
            if (call == QLatin1String("start")) {
                tunnel.report(TunnelStage::connecting);
            } else if (call == QLatin1String("stop")) {
                tunnel.reportBlock(false);
                tunnel.report(TunnelStage::disconnecting);
                tunnel.report(TunnelStage::disconnected);
            }
        };
        ConnectionController::Services services;
        services.backend.getWgAuth = [this](QString, QString, QString, QString,
                                            CancellationPtr cancellation) -> QCoro::Task<std::optional<int>> {
            ++credentialRequests;
            std::optional<int> status = 200;
            if (request)
                status = co_await request(std::move(cancellation));
            else
                co_await later();
            ++credentialRequestsEnded;
            co_return status;
        };
        services.backend.wgAuthData = [] { return QJsonObject{{QStringLiteral("message"), QStringLiteral("success")}}; };
        services.backend.deleteAuth = [this](QString, QString, QString) -> QCoro::Task<std::optional<int>> {
            ++releases;
            co_return 200;
        };
        services.backend.publicIp = [] { return QStringLiteral("203.0.113.5"); };
        services.profileUsername = [] { return QStringLiteral("demo"); };
        services.signedIn = [this] { return signedIn; };
        connection = std::make_unique<ConnectionController>(tunnel, nullptr, adapter, stores, std::move(services));
        // Short waits that double, without jitter.
        connection->setBackoff(ReconnectBackoff{std::chrono::milliseconds(20), std::chrono::milliseconds(100), 0.0, [] { return 0.0; }});
        connection->setPlaceNamer([](const QString &code, const QString &) {
            return code == QLatin1String("UK") ? QStringLiteral("United Kingdom") : code;
        });
        QObject::connect(connection.get(), &ConnectionController::stateChanged, connection.get(),
                         [this](State state) { states << state; });
    }

    static QCoro::Task<> later() {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        co_await timer;
    }

    int starts() const { return int(tunnel.starts.size()); }

    // The credential request goes to `server` through the client's own HTTP
    // client, repository and controller, signed in as the demo account.
    void useBackend(DevServer &server) {
        http = std::make_unique<DioClient>(server.backendUrl());
        QCoro::waitFor(secrets.set(keys::token, server.login()));
        auto repo = std::make_shared<ServerListRepo>(http.get(), Stores{preferences.get(), &secrets});
        credentials = std::make_unique<ServerListController>(repo, [this] { return secrets.get(keys::token).value_or(QString()); });
        request = [this](CancellationPtr cancellation) {
            return credentials->getWgAuth(QStringLiteral("uk-lon-01.corvanta.test"), QStringLiteral("203.0.113.5"),
                                          QStringLiteral("127.0.10.1"), QStringLiteral("demo"), std::move(cancellation));
        };
    }
    std::unique_ptr<DioClient> http;
    std::unique_ptr<ServerListController> credentials;

    // CONNECT, and the tunnel's handshake once it has been started.
    void connectAndComeUp() {
        connection->connectTunnel();
        QTRY_COMPARE(starts(), 1);
        tunnel.report(TunnelStage::connected);
    }
};

} // namespace

class TestConnectionController : public QObject {
    Q_OBJECT

    DevServer server_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(server_.start()); }
    void init() { server_.reset(); }

    void connectAndDisconnectGoThroughTheStatesInOrder() {
        Fixture f;
        QCOMPARE(f.connection->state(), State::Disconnected);
        f.connectAndComeUp();
        QCOMPARE(f.connection->state(), State::Connected);
        QVERIFY(f.connection->isConnected());
        f.connection->disconnectTunnel();
        QTRY_COMPARE(f.connection->state(), State::Disconnected);
        QCOMPARE(f.states, (QList<State>{State::Connecting, State::Connected, State::Disconnecting, State::Disconnected}));
        QCOMPARE(f.credentialRequests, 1);
        QCOMPARE(f.releases, 1);
        // Nothing comes back by itself after the user's DISCONNECT.
        QTest::qWait(200);
        QCOMPARE(f.starts(), 1);
    }

    void oneAttemptAtATime() {
        Fixture f;
        f.connection->connectTunnel();
        f.connection->connectTunnel();
        f.connection->press();
        QTRY_COMPARE(f.starts(), 1);
        QCOMPARE(f.credentialRequests, 1);
    }

    // The tunnel dies: the controller tries again after 20, 40, 80 ms (the
    // test's back-off), showing Reconnecting all along, and is connected
    // again once an attempt brings the tunnel up.
    void aTunnelThatDiesComesBackWithBackoff() {
        Fixture f;
        f.connectAndComeUp();
        f.states.clear();
        for (int attempt = 1; attempt <= 3; ++attempt) {
            f.tunnel.report(TunnelStage::disconnected);
            QCOMPARE(f.connection->state(), State::Reconnecting);
            QTRY_COMPARE(f.starts(), 1 + attempt);
        }
        f.tunnel.report(TunnelStage::connected);
        QCOMPARE(f.connection->state(), State::Connected);
        QCOMPARE(f.connection->scheduledReconnects(),
                 (QList<std::chrono::milliseconds>{std::chrono::milliseconds(20), std::chrono::milliseconds(40),
                                                   std::chrono::milliseconds(80)}));
        QVERIFY(!f.states.contains(State::Disconnected));
        QCOMPARE(f.states.constLast(), State::Connected);
        // Connected again: the next loss starts from the shortest wait.
        f.tunnel.report(TunnelStage::disconnected);
        QCOMPARE(f.connection->scheduledReconnects().constLast(), std::chrono::milliseconds(20));
    }

    // A tunnel that an earlier run left up is the user's too.
    void aTunnelFoundUpComesBackWhenItDies() {
        Fixture f;
        f.tunnel.report(TunnelStage::connected);
        QCOMPARE(f.connection->state(), State::Connected);
        f.tunnel.report(TunnelStage::disconnected);
        QCOMPARE(f.connection->state(), State::Reconnecting);
        QTRY_COMPARE(f.starts(), 1);
    }

    void disconnectDuringTheWaitEndsReconnecting() {
        Fixture f;
        f.connection->setBackoff(ReconnectBackoff{std::chrono::milliseconds(300), std::chrono::milliseconds(300), 0.0, [] { return 0.0; }});
        f.connectAndComeUp();
        f.tunnel.report(TunnelStage::disconnected);
        QVERIFY(f.connection->reconnectPending());
        f.connection->disconnectTunnel();
        QVERIFY(!f.connection->reconnectPending());
        QTRY_COMPARE(f.connection->state(), State::Disconnected);
        QTest::qWait(500);
        QCOMPARE(f.starts(), 1);
    }

    // DISCONNECT while an attempt waits for a credential request that the
    // backend never answers (a network that is down does the same): the
    // request is aborted, a held block is lifted, the state ends at
    // Disconnected, and nothing is tried again past the back-off.
    void disconnectCallsOffAnAttemptWhoseRequestHangs_data() {
        QTest::addColumn<bool>("reconnect");
        QTest::addColumn<bool>("blockHeld");
        QTest::newRow("connect") << false << false;
        QTest::newRow("connect from the block") << false << true;
        QTest::newRow("reconnect") << true << false;
        QTest::newRow("reconnect under the kill switch") << true << true;
    }
    void disconnectCallsOffAnAttemptWhoseRequestHangs() {
        QFETCH(bool, reconnect);
        QFETCH(bool, blockHeld);
        const QString issue = QStringLiteral("/api/wg-auth");
        Fixture f;
        f.useBackend(server_);
        if (reconnect) {
            f.connectAndComeUp();
            QCOMPARE(f.connection->state(), State::Connected);
        }
        server_.override(issue, 200, QStringLiteral("application/json"), "{}", /*times=*/0, /*neverAnswer=*/true);
        const int asked = f.credentialRequests;
        if (blockHeld)
            f.tunnel.reportBlock(true);
        if (reconnect)
            f.tunnel.report(TunnelStage::disconnected);
        else
            f.connection->connectTunnel();
        QTRY_COMPARE(f.credentialRequests, asked + 1);
        QTRY_COMPARE(server_.requestCount(issue), asked + 1);
        QCOMPARE(f.connection->state(), reconnect ? State::Reconnecting : State::Connecting);
        const int started = f.starts();

        f.connection->disconnectTunnel();
        QTRY_COMPARE(f.connection->state(), State::Disconnected);
        QVERIFY(!f.connection->trafficHeld());
        // The request itself ended, without an answer.
        QTRY_COMPARE(f.credentialRequestsEnded, f.credentialRequests);

        // Well past the longest wait of the back-off: nothing came back.
        const int scheduled = int(f.connection->scheduledReconnects().size());
        QTest::qWait(400);
        QCOMPARE(f.connection->state(), State::Disconnected);
        QVERIFY(!f.connection->reconnectPending());
        QCOMPARE(int(f.connection->scheduledReconnects().size()), scheduled);
        QCOMPARE(f.credentialRequests, asked + 1);
        QCOMPARE(server_.requestCount(issue), asked + 1);
        QCOMPARE(f.starts(), started);
        QCOMPARE(f.tunnel.calls.constLast(), QStringLiteral("stop"));

        // The user's next CONNECT runs as before.
        server_.reset();
        f.connection->connectTunnel();
        QTRY_COMPARE(f.starts(), started + 1);
    }

    // Waking from sleep, or the user asking (the connection is unhealthy),
    // brings a session that was up back at once.
    void sessionBroughtBack_data() {
        QTest::addColumn<bool>("userAsked");
        QTest::newRow("woke from sleep") << false;
        QTest::newRow("the user asked") << true;
    }
    void sessionBroughtBack() {
        QFETCH(bool, userAsked);
        Fixture f;
        const auto bringBack = [&] {
            if (userAsked)
                f.connection->reconnect();
            else
                f.connection->resumedFromSleep();
        };
        // Nothing to bring back before a session was up.
        bringBack();
        QTest::qWait(50);
        QCOMPARE(f.starts(), 0);
        f.connectAndComeUp();
        bringBack();
        QCOMPARE(f.connection->state(), State::Reconnecting);
        QTRY_COMPARE(f.starts(), 2);
        f.tunnel.report(TunnelStage::connected);
        QCOMPARE(f.connection->state(), State::Connected);
    }

    // A first connect that fails while the kill switch holds the traffic is
    // Blocked, never Disconnected; CONNECT and DISCONNECT both lead out.
    void blockedHasTwoWaysOut() {
        Fixture f;
        f.connection->connectTunnel();
        QTRY_COMPARE(f.starts(), 1);
        f.tunnel.reportBlock(true);
        f.tunnel.report(TunnelStage::disconnected);
        QCOMPARE(f.connection->state(), State::Blocked);
        QVERIFY(f.connection->trafficHeld());
        QCOMPARE(f.connection->statusLine(), QStringLiteral("Blocked: traffic is blocked until you reconnect or disconnect"));

        // Reconnect: the credential request goes out at once.
        f.connection->press();
        QCOMPARE(f.connection->state(), State::Connecting);
        QTRY_COMPARE(f.starts(), 2);
        f.tunnel.report(TunnelStage::connected);
        QCOMPARE(f.connection->state(), State::Connected);

        // The block again, then DISCONNECT lifts it.
        f.tunnel.reportBlock(true);
        f.connection->disconnectTunnel();
        QTRY_COMPARE(f.connection->state(), State::Disconnected);
        QVERIFY(!f.connection->trafficHeld());
    }

    void liftingTheBlockStopsWithoutAPress() {
        Fixture f;
        f.tunnel.reportBlock(true);
        f.tunnel.report(TunnelStage::disconnected);
        QCOMPARE(f.connection->state(), State::Blocked);
        f.connection->liftBlock();
        QTRY_COMPARE(f.connection->state(), State::Disconnected);
        QVERIFY(f.tunnel.calls.contains(QStringLiteral("stop")));
        QCOMPARE(f.releases, 0);
        // Nothing held: nothing to stop.
        f.tunnel.calls.clear();
        f.connection->liftBlock();
        QVERIFY(f.tunnel.calls.isEmpty());
    }

    void theNextStartCarriesThePolicy() {
        Fixture f;
        f.connection->setAllowLocalNetwork(true);
        QCOMPARE(f.preferences->getString(keys::allowLocalNetwork), std::optional<QString>(QStringLiteral("yes")));
        f.connection->connectTunnel();
        QTRY_COMPARE(f.starts(), 1);
        QVERIFY(f.tunnel.policy().allowLocalNetwork);
    }

    // A fixed MTU is kept only in range; the next start carries what is kept.
    void fixedMtuInRangeOnly_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<uint>("started");
        QTest::newRow("fixed") << 1280 << "1280" << 1280u;
        QTest::newRow("least") << 576 << "576" << 576u;
        QTest::newRow("largest") << 9000 << "9000" << 9000u;
        QTest::newRow("too small") << 575 << "" << 0u;
        QTest::newRow("too large") << 9001 << "" << 0u;
        QTest::newRow("negative") << -1280 << "" << 0u;
    }
    void fixedMtuInRangeOnly() {
        QFETCH(int, asked);
        QFETCH(QString, stored);
        QFETCH(uint, started);
        Fixture f;
        f.connection->setFixedMtu(asked);
        QCOMPARE(f.preferences->getString(keys::tunnelMtu).value_or(QString()), stored);
        f.connection->connectTunnel();
        QTRY_COMPARE(f.starts(), 1);
        QCOMPARE(f.tunnel.policy().mtu, started);
        // Back to automatic.
        f.connection->setFixedMtu(0);
        QCOMPARE(f.connection->fixedMtu(), 0);
    }

    // A stored value that is not a size in range counts as automatic.
    void storedMtuOutOfRangeIsAutomatic() {
        Fixture f;
        for (const QString &text : {QStringLiteral("abc"), QStringLiteral("100"), QStringLiteral("1e4")}) {
            f.preferences->setString(keys::tunnelMtu, text);
            QCOMPARE(f.connection->fixedMtu(), 0);
            QCOMPARE(f.connection->policy().mtu, 0u);
        }
    }

    void statusLine_data() {
        QTest::addColumn<QStringList>("stages");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("line");
        QTest::newRow("signed out") << QStringList() << false << "Not signed in";
        QTest::newRow("nothing up") << QStringList() << true << "Disconnected";
        QTest::newRow("up") << QStringList{"connected"} << true
                            << "Connected to United Kingdom, London for 00:00:00 (up 0 B, down 0 B)";
        QTest::newRow("coming up") << QStringList{"connecting"} << true << "Connecting to United Kingdom, London";
        QTest::newRow("going down") << QStringList{"connected", "disconnecting"} << true << "Disconnecting";
    }

    void statusLine() {
        QFETCH(QStringList, stages);
        QFETCH(bool, signedIn);
        QFETCH(QString, line);
        Fixture f;
        f.signedIn = signedIn;
        for (const QString &stage : stages)
            f.tunnel.report(tunnelStageFromReport(stage));
        QCOMPARE(f.connection->statusLine(), line);
    }

    void backoffDoublesUpToItsLimit_data() {
        QTest::addColumn<double>("random");
        QTest::addColumn<QList<int>>("seconds");
        QTest::newRow("no jitter") << 0.0 << QList<int>{1000, 2000, 4000, 8000, 16000, 30000, 30000};
        QTest::newRow("most jitter") << 1.0 << QList<int>{1100, 2200, 4400, 8800, 17600, 33000, 33000};
    }

    void backoffDoublesUpToItsLimit() {
        QFETCH(double, random);
        QFETCH(QList<int>, seconds);
        ReconnectBackoff backoff;
        backoff.random = [random] { return random; };
        for (int failed = 0; failed < seconds.size(); ++failed)
            QCOMPARE(backoff.delay(failed).count(), seconds.at(failed));
    }
};

QTEST_GUILESS_MAIN(TestConnectionController)
#include "test_connection_controller.moc"
