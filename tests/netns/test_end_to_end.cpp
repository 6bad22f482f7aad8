// The whole client stack in one run: sign in against the development backend,
// choose a location, press CONNECT on the main screen's state and press
// DISCONNECT again. The window asks the tunnel service on a system bus of the
// test's own, and the service brings a WireGuard interface up in a client
// namespace whose peer is the development backend's WireGuard server in a
// server namespace behind a router. Without the service, CONNECT fails with
// the reason and nothing in the namespace changes.
#include "app/app.h"
#include "app/remote_control.h"
#include "app/single_instance.h"
#include "controller/auth_controller.h"
#include "controller/public_ip_controller.h"
#include "controller/network_controller.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/home_screen_state.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "platform/platform_factory.h"
#include "platform/process_runner.h"
#include "support/client_environment.h"
#include "support/lab_wireguard_server.h"
#include "support/devserver.h"
#include "support/netns_lab.h"
#include "support/private_system_bus.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <memory>
#include <optional>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");
const QString kZeroBytes = QStringLiteral("0 B");

// The tunnel interface's real byte counters, read in the client namespace
// (this process's /sys/class/net still shows the machine's namespace).
class LabAdapterStats : public AdapterStats {
public:
    LabAdapterStats(const NetnsLab &lab, QString interfaceName) : lab_(lab), interfaceName_(std::move(interfaceName)) {}

    QCoro::Task<QString> detectInterface() override {
        if (lab_.exec(lab_.client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), interfaceName_}).ok())
            co_return QString(interfaceName_);
        throw StatsError(QStringLiteral("No matching WireGuard interface found"));
    }
    QCoro::Task<TrafficTotals> readTotals(QString interfaceName) override {
        TrafficTotals totals;
        totals.rx = lab_.counter(lab_.client, interfaceName, QStringLiteral("rx_bytes"));
        totals.tx = lab_.counter(lab_.client, interfaceName, QStringLiteral("tx_bytes"));
        if (totals.rx < 0 || totals.tx < 0)
            throw StatsError(QStringLiteral("Interface statistics unavailable: ") + interfaceName);
        co_return totals;
    }

private:
    const NetnsLab &lab_;
    const QString interfaceName_;
};

// A DNS server in the server namespace, on every address of it (the
// tunnel's server address too): answers each question with an empty answer
// of its own id, and counts them.
class LabDnsServer {
public:
    bool listen(const QString &netns) {
        NetnsEntered inServer(netns);
        if (!inServer.isValid() || !socket_.bind(QHostAddress::AnyIPv4, 53))
            return false;
        QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] {
            while (socket_.hasPendingDatagrams()) {
                const QNetworkDatagram question = socket_.receiveDatagram(512);
                QByteArray answer = question.data().left(12);
                if (answer.size() < 12)
                    continue;
                answer[2] = char(quint8(answer[2]) | 0x80); // a response
                answer.replace(4, 8, QByteArray(8, '\0'));  // no records
                socket_.writeDatagram(question.makeReply(answer));
                ++answered_;
            }
        });
        return true;
    }
    int answered() const { return answered_; }

private:
    QUdpSocket socket_;
    int answered_ = 0;
};

template<typename T>
T wait(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<PrivateSystemBus> bus_;
    QTemporaryDir runtime_;
    const QString tunnel_ = QStringLiteral("cve") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvs") + QString::number(QCoreApplication::applicationPid());

    bool interfaceExists() const {
        return lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).ok();
    }

    // The App as the Linux build wires it: its tunnel control is the
    // service's bus client, on `bus` (the test's system bus unless given).
    // Apart from that, the secrets (memory) and the counters (see above)
    // differ; the outside parties are the development backend's listeners.
    std::unique_ptr<App> makeApp(const QTemporaryDir &dir, std::optional<QDBusConnection> bus = std::nullopt) {
        Platform platform;
        platform.processRunner = std::make_shared<QtProcessRunner>();
        const QDBusConnection systemBus = bus ? *bus : bus_->connection();
        platform.makeTunnelControl = [systemBus] { return QCoro::waitFor(makeTunnelServiceControl(systemBus)); };
        const NetnsLab &lab = *lab_;
        const QString name = tunnel_;
        platform.makeAdapterStats = [&lab, name] { return std::make_unique<LabAdapterStats>(lab, name); };
        platform.makeConnectivityMonitor = [] { return std::make_unique<NetlinkConnectivityMonitor>(); };
        platform.backendBaseAddress = server_->backendUrl();
        platform.websiteBaseAddress = server_->websiteUrl();
        platform.geoIpServiceAddress = server_->geoIpUrl();
        platform.ipEchoServiceAddress = server_->echoUrl();
        auto app = std::make_unique<App>(std::move(platform));
        wait(app->init(dir.filePath(QStringLiteral("preferences.json"))));
        return app;
    }

    // What the client namespace holds of the tunnel's kind: firewall
    // tables, rules and links.
    QString clientNamespaceState() const {
        QString state;
        for (const QStringList &command : {QStringList{QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("tables")},
                                           QStringList{QStringLiteral("ip"), QStringLiteral("-4"), QStringLiteral("rule")},
                                           QStringList{QStringLiteral("ip"), QStringLiteral("-6"), QStringLiteral("rule")},
                                           QStringList{QStringLiteral("ip"), QStringLiteral("-br"), QStringLiteral("link")}})
            state += lab_->exec(lab_->client, command).standardOutput;
        return state;
    }

    // Signs in as the demo account and saves the catalogue's first location
    // and the kill switch; the location, or an empty object after a failure.
    QJsonObject signInAndChoose(App &app, const QString &killSwitch) {
        auto auth = app.controllers().find<AuthController>();
        wait(auth->login(DevServer::demoEmail(), DevServer::demoPassword()));
        if (app.authToken().isEmpty())
            return {};
        // Made after the login, the controller has started the fetch itself.
        auto serverList = app.controllers().find<ServerListController>();
        serverList->refreshIfMissing();
        QDeadlineTimer deadline(10000);
        while (!serverList->hasLocations() && !deadline.hasExpired())
            QTest::qWait(50);
        if (!serverList->hasLocations())
            return {};
        const QJsonObject location = serverList->locations()->toArray().first().toObject();
        PreferenceStore &preferences = *app.stores().preferences;
        for (const QString &key : {keys::hostIp, keys::hostName, keys::hostCountry, keys::hostState})
            wait(preferences.setString(key, location.value(key).toString()));
        wait(preferences.setString(keys::killSwitch, killSwitch));
        return location;
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));

        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, true)));
        QVERIFY2(server_->backendUrl().contains(NetnsLab::kServerAddress), qPrintable(server_->backendUrl()));
        QVERIFY2(server_->geoIpUrl().contains(NetnsLab::kServerAddress), qPrintable(server_->geoIpUrl()));
        QVERIFY2(server_->echoUrl().contains(NetnsLab::kServerAddress), qPrintable(server_->echoUrl()));

        // The tunnel service, started by the test's bus in the client namespace.
        QVERIFY(runtime_.isValid());
        bus_ = std::make_unique<PrivateSystemBus>();
        QString busError;
        QVERIFY2(bus_->start(PrivateSystemBus::Options::windowOfRoot(lab_->client, tunnel_, runtime_.filePath(QStringLiteral("tunnel"))), &busError),
                 qPrintable(busError));
    }

    void cleanupTestCase() {
        bus_.reset();
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
    }

    // Sign in, choose the first location, CONNECT: the tunnel comes up in the
    // client namespace, carries traffic to the server's tunnel address, and
    // the screen shows the clock and the counters moving. DISCONNECT: the
    // interface goes and the credentials are released.
    void connectAndDisconnect_data() {
        QTest::addColumn<QString>("killSwitch");
        QTest::newRow("kill switch no") << QStringLiteral("no");
        QTest::newRow("kill switch yes") << QStringLiteral("yes");
    }
    void connectAndDisconnect() {
        QFETCH(QString, killSwitch);
        server_->reset();
        // Everything the App starts (requests, `ip`, `wg`, wireguard-go) starts in the client namespace.
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::unique_ptr<App> app = makeApp(dir);
        std::unique_ptr<HomeScreenState> state;
        // Even after a failure: the screen goes, then the tunnel is taken
        // down, before the App and the namespace are left.
        const auto takeDown = qScopeGuard([&] {
            state.reset();
            // Requests run in the order made: this stop ends after whatever
            // the control still had to do (the App must not go before).
            try {
                wait(app->tunnel().stop());
            } catch (...) {
            }
            app.reset();
        });
        QList<TunnelStage> stages;
        QObject receiver;
        app->tunnel().subscribe(&receiver, [&stages](TunnelStage stage) { stages << stage; });

        const QJsonObject location = signInAndChoose(*app, killSwitch);
        QVERIFY(!location.isEmpty());
        PreferenceStore &preferences = *app->stores().preferences;

        state = std::make_unique<HomeScreenState>(*app, nullptr);
        state->initState();
        wait(app->connection().start());
        QVERIFY(state->loggedIn());
        QTRY_COMPARE(state->profileUsername(), QVariant(QStringLiteral("demo")));
        QCOMPARE(state->hostCountry(), location.value(keys::hostCountry).toVariant());
        ConnectionController &connection = app->connection();
        QVERIFY(!connection.isConnected());
        QCOMPARE(connection.vpnDurationText(), QStringLiteral("00:00:00"));
        // The geo-IP service sees the client namespace's own address.
        NetworkInfoController *network = state->networkInfoController();
        QTRY_COMPARE_WITH_TIMEOUT(network->ipAddress(), NetnsLab::kClientAddress, 10000);
        const QString geoIp = QStringLiteral("geoip:/json/");
        const int geoIpRequests = server_->requestCount(geoIp);

        connection.press();
        QTRY_VERIFY_WITH_TIMEOUT(connection.isConnected(), 20000);
        // The tunnel coming up is a connectivity change: the address is asked
        // for again, and the service, reached through the tunnel, sees the
        // tunnel's address.
        QTRY_VERIFY_WITH_TIMEOUT(server_->requestCount(geoIp) > geoIpRequests, 10000);
        const QString tunnelAddress = preferences.getString(keys::address).value_or(QString()).section(QLatin1Char('/'), 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(network->ipAddress(), tunnelAddress, 15000);
        QVERIFY(interfaceExists());
        QCOMPARE(server_->requestCount(QStringLiteral("/api/wg-auth")), 1);
        const QJsonObject lastAuth = server_->status().value(QStringLiteral("lastValues")).toObject().value(QStringLiteral("/api/wg-auth")).toObject();
        QCOMPARE(lastAuth.value(QStringLiteral("server_ip")).toString(), location.value(keys::hostIp).toString());
        QCOMPARE(lastAuth.value(QStringLiteral("host_name")).toString(), location.value(keys::hostName).toString());
        QCOMPARE(lastAuth.value(QStringLiteral("username")).toString(), QStringLiteral("demo"));

        const QJsonArray issued = server_->status().value(QStringLiteral("credentials")).toArray();
        QCOMPARE(issued.size(), 1);
        const QJsonObject credential = issued.first().toObject();
        QCOMPARE(credential.value(QStringLiteral("username")).toString(), QStringLiteral("demo"));
        const QString peer = preferences.getString(keys::peerPublicKey).value_or(QString());
        QVERIFY(!peer.isEmpty());
        QCOMPARE(credential.value(QStringLiteral("Peer_PublicKey")).toString(), peer);
        QCOMPARE(credential.value(QStringLiteral("Address")).toString(), preferences.getString(keys::address).value_or(QString()));

        // Traffic through the tunnel, counted on the screen; the clock runs.
        const ToolResult ping = lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-i"),
                                                          QStringLiteral("0.2"), QStringLiteral("-W"), QStringLiteral("1"), kServerTunnelAddress});
        QVERIFY2(ping.ok(), qPrintable(ping.standardOutput + ping.standardError));
        QTRY_VERIFY_WITH_TIMEOUT(connection.downloadText() != kZeroBytes && connection.uploadText() != kZeroBytes, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(connection.vpnDurationText() != QStringLiteral("00:00:00"), 5000);
        QVERIFY(connection.interfaceDetected());
        QCOMPARE(connection.interfaceName(), tunnel_);

        // DISCONNECT.
        connection.press();
        QTRY_VERIFY_WITH_TIMEOUT(!connection.isConnected(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(stages.value(stages.size() - 1), TunnelStage::disconnected, 20000);
        // The disconnect's own clean-up may report disconnected once more; nothing comes up again.
        const qsizetype connectedAt = stages.lastIndexOf(TunnelStage::connected);
        QCOMPARE(stages.mid(connectedAt, 3), (QList<TunnelStage>{TunnelStage::connected, TunnelStage::disconnecting, TunnelStage::disconnected}));
        for (TunnelStage stage : stages.mid(connectedAt + 3))
            QCOMPARE(stage, TunnelStage::disconnected);
        QTRY_VERIFY_WITH_TIMEOUT(!interfaceExists(), 10000);
        // And going down is one too: the address is the namespace's own again.
        QTRY_COMPARE_WITH_TIMEOUT(network->ipAddress(), NetnsLab::kClientAddress, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(server_->status().value(QStringLiteral("credentials")).toArray().isEmpty(), 10000);
        const QJsonObject release =
            server_->status().value(QStringLiteral("lastValues")).toObject().value(QStringLiteral("/api/wg-app-disconnect")).toObject();
        QCOMPARE(release.value(QStringLiteral("public_key")).toString(), peer);
        QCOMPARE(release.value(QStringLiteral("server_ip")).toString(), location.value(keys::hostIp).toString());
        QCOMPARE(release.value(QStringLiteral("private_ip")).toString(), credential.value(QStringLiteral("Address")).toString());
        QTRY_VERIFY(NetnsLab::wireguardGoProcesses(tunnel_).isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("/var/run/wireguard/") + tunnel_ + QStringLiteral(".sock")));
    }

    // The tunnel's daemon is killed (or the kernel's link deleted) while
    // connected: with nobody touching anything, the connection goes to
    // Reconnecting and is Connected again through a fresh tunnel.
    void aKilledTunnelComesBackByItself() {
        server_->reset();
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QTemporaryDir dir;
        // Outlives the app: its last states arrive while the guard takes it down.
        QList<ConnectionState> states;
        std::unique_ptr<App> app = makeApp(dir);
        const auto takeDown = qScopeGuard([&] {
            try {
                wait(app->tunnel().stop());
            } catch (...) {
            }
            app.reset();
        });
        QVERIFY(!signInAndChoose(*app, QStringLiteral("no")).isEmpty());
        ConnectionController &connection = app->connection();
        wait(connection.start());
        QObject::connect(&connection, &ConnectionController::stateChanged, &connection,
                         [&states](ConnectionState state) { states << state; });
        connection.press();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Connected, 20000);

        QElapsedTimer sinceKill;
        sinceKill.start();
        lab_->killTunnel(tunnel_);
        QTRY_VERIFY_WITH_TIMEOUT(connection.state() != ConnectionState::Connected, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Connected, 45000);
        qInfo("Connected again %lld ms after the tunnel's daemon was killed", qint64(sinceKill.elapsed()));
        const qsizetype killedAt = states.lastIndexOf(ConnectionState::Connected, states.size() - 2);
        QVERIFY(states.mid(killedAt + 1).contains(ConnectionState::Reconnecting));
        QVERIFY(!states.mid(killedAt + 1).contains(ConnectionState::Disconnected));
        const ToolResult ping = lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-i"),
                                                          QStringLiteral("0.2"), QStringLiteral("-W"), QStringLiteral("2"), kServerTunnelAddress});
        QVERIFY2(ping.ok(), qPrintable(ping.standardOutput + ping.standardError));
    }

    // With the kill switch on, a connect to a server that does not answer
    // ends BLOCKED (traffic held, no tunnel). CONNECT from there reaches
    // CONNECTED as a normal connect does: the client's own requests pass
    // the block. Both times are printed.
    void reconnectFromBlockedIsAsFastAsAConnect() {
        server_->reset();
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QTemporaryDir dir;
        std::unique_ptr<App> app = makeApp(dir);
        // The server stops answering: its namespace drops the tunnel's packets.
        const auto silence = [this](bool on) {
            if (on)
                return lab_->exec(lab_->server, {QStringLiteral("nft"), QStringLiteral("add table inet silent; add chain inet silent in { type filter hook input priority 0; }; add rule inet silent in udp dport 51820 drop")}).ok();
            return lab_->exec(lab_->server, {QStringLiteral("nft"), QStringLiteral("delete table inet silent")}).ok();
        };
        const auto takeDown = qScopeGuard([&] {
            silence(false);
            try {
                wait(app->tunnel().stop());
            } catch (...) {
            }
            app.reset();
        });
        QVERIFY(!signInAndChoose(*app, QStringLiteral("yes")).isEmpty());
        ConnectionController &connection = app->connection();
        wait(connection.start());

        QElapsedTimer normal;
        normal.start();
        connection.press();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Connected, 20000);
        const qint64 normalMs = normal.elapsed();
        connection.disconnectTunnel();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Disconnected, 20000);

        // The server's tunnel goes quiet: the start gives up (after the
        // service's own time limit, a minute) and the block holds.
        QVERIFY(silence(true));
        connection.press();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Blocked, 120000);
        QVERIFY(connection.trafficHeld());
        QVERIFY(silence(false));

        QElapsedTimer fromBlocked;
        fromBlocked.start();
        connection.press();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Connected, 30000);
        qInfo("CONNECT to CONNECTED: %lld ms from the blocked state, %lld ms for a normal connect", qint64(fromBlocked.elapsed()),
              normalMs);
        connection.disconnectTunnel();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Disconnected, 20000);
        QVERIFY(!connection.trafficHeld());
    }

    // A client run as root that reaches no tunnel service (here: a system
    // bus that is not there) does none of the tunnel's work itself: CONNECT
    // fails with the reason and what to do, the window says so, and no
    // table, rule or link appears in its namespace.
    void withoutTheServiceConnectFailsAndChangesNothing() {
        QCOMPARE(::geteuid(), 0u);
        server_->reset();
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString before = clientNamespaceState();
        const QDBusConnection noBus = QDBusConnection::connectToBus(QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")),
                                                                    QStringLiteral("no-bus"));
        const auto closing = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("no-bus")); });
        std::unique_ptr<App> app = makeApp(dir, noBus);
        QStringList notifications;
        QObject::connect(app.get(), &App::notificationRequested, app.get(),
                         [&notifications](const QString &title, const QString &message) { notifications << title + QStringLiteral(": ") + message; });
        QVERIFY(!signInAndChoose(*app, QStringLiteral("yes")).isEmpty());
        ConnectionController &connection = app->connection();
        wait(connection.start());
        connection.press();
        const auto failure = [&notifications] { return notifications.filter(QStringLiteral("tunnel service")); };
        QTRY_VERIFY_WITH_TIMEOUT(!failure().isEmpty(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Disconnected, 30000);
        const QString shown = failure().constFirst();
        QVERIFY2(shown.contains(QStringLiteral("The Corvanta tunnel service is not running (")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("Reinstall the corvanta package, or see why with \"systemctl status corvanta-tunneld\".")),
                 qPrintable(shown));
        QVERIFY(!connection.trafficHeld());
        QCOMPARE(clientNamespaceState(), before);
        QVERIFY(!interfaceExists());
        app.reset();
    }

    // Under the kill switch the tunnel's daemon is killed, and the reconnect
    // that follows waits for a credential request the backend never answers:
    // `corvanta --disconnect` (the real program, asking this client) ends it
    // at once. The block is lifted, the tunnel is gone, and past the first
    // wait of the back-off no attempt starts.
    // "Am I protected?" from the command line, with the kill switch on: a
    // normal connect passes every point; an echo service that still sees the
    // address from before connecting fails it, by name. The panel's line
    // says the same after the connect.
    void commandLineCheckSaysWhetherProtected_data() {
        QTest::addColumn<bool>("echoSeesTheOldAddress");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("addressLine");
        QTest::newRow("normal connect") << false << 0 << QStringLiteral("Protected: traffic, DNS and IPv6 go through the VPN")
                                        << QStringLiteral("✓ Public address: %1, not %2 as before connecting");
        QTest::newRow("echo sees the address before connecting")
            << true << 1 << QStringLiteral("Not protected: the public address did not change")
            << QStringLiteral("✗ Public address: still %2, the same as before connecting");
    }
    void commandLineCheckSaysWhetherProtected() {
        QFETCH(bool, echoSeesTheOldAddress);
        QFETCH(int, exitCode);
        QFETCH(QString, summary);
        QFETCH(QString, addressLine);
        server_->reset();
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        LabDnsServer dns;
        QVERIFY(dns.listen(lab_->server));
        QTemporaryDir dir;
        std::unique_ptr<App> app = makeApp(dir);
        const auto takeDown = qScopeGuard([&] {
            try {
                wait(app->tunnel().stop());
            } catch (...) {
            }
            app.reset();
        });
        QVERIFY(!signInAndChoose(*app, QStringLiteral("yes")).isEmpty());
        ConnectionController &connection = app->connection();
        wait(connection.start());
        const auto echo = app->controllers().find<IpController>();
        QTRY_COMPARE_WITH_TIMEOUT(echo->publicAddress().address, NetnsLab::kClientAddress, 10000);
        SingleInstance instance(dir.path());
        QCOMPARE(instance.claim(), SingleInstance::Role::primary);
        RemoteControl remote(connection);
        remote.setProtectionCheck(&app->protection());
        QObject::connect(&instance, &SingleInstance::requestReceived, &remote, &RemoteControl::serve);
        instance.setAcceptedRequests(&RemoteControl::isRequest);

        connection.press();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Connected, 20000);
        // The check after the connect, on the panel.
        QTRY_VERIFY_WITH_TIMEOUT(app->protection().lastResult().has_value(), 20000);
        QCOMPARE(app->protection().line(), QStringLiteral("Protected: traffic, DNS and IPv6 go through the VPN"));
        if (echoSeesTheOldAddress)
            server_->override(QStringLiteral("echo:/"), 200, QStringLiteral("text/plain"), NetnsLab::kClientAddress.toUtf8(), /*times=*/0);

        QProcess command;
        command.setProcessEnvironment(clientEnvironment(dir.path()));
        command.start(QStringLiteral(CORVANTA_CLIENT_BIN), {QStringLiteral("--check")});
        QVERIFY(command.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(command.state(), QProcess::NotRunning, 30000);
        const QString output = QString::fromUtf8(command.readAllStandardOutput());
        qInfo().noquote() << "corvanta --check:\n" + output.trimmed() + QStringLiteral("\n(exit code %1)").arg(command.exitCode());
        QCOMPARE(command.exitCode(), exitCode);
        const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.value(0), summary);
        const QString tunnelAddress = app->stores().preferences->getString(keys::address).value_or(QString()).section(QLatin1Char('/'), 0, 0);
        QCOMPARE(lines.value(1), QString(addressLine).replace(QStringLiteral("%1"), tunnelAddress).replace(QStringLiteral("%2"), NetnsLab::kClientAddress));
        QCOMPARE(lines.value(2), QStringLiteral("✓ DNS: answered by %1 through the tunnel, set through ").arg(kServerTunnelAddress)
                                     + lines.value(2).section(QStringLiteral(", set through "), 1));
        QVERIFY(lines.value(3).startsWith(QStringLiteral("✓ IPv6: ")));
        QCOMPARE(lines.value(4), QStringLiteral("✓ Kill switch: on, its rules are in place"));
        QVERIFY(dns.answered() >= 2);
        QCOMPARE(app->protection().line(), summary);
    }

    void commandLineDisconnectEndsAReconnectWhoseRequestHangs() {
        server_->reset();
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QTemporaryDir dir;
        std::unique_ptr<App> app = makeApp(dir);
        const auto takeDown = qScopeGuard([&] {
            try {
                wait(app->tunnel().stop());
            } catch (...) {
            }
            app.reset();
        });
        QVERIFY(!signInAndChoose(*app, QStringLiteral("yes")).isEmpty());
        ConnectionController &connection = app->connection();
        wait(connection.start());
        SingleInstance instance(dir.path());
        QCOMPARE(instance.claim(), SingleInstance::Role::primary);
        RemoteControl remote(connection);
        QObject::connect(&instance, &SingleInstance::requestReceived, &remote, &RemoteControl::serve);
        instance.setAcceptedRequests(&RemoteControl::isRequest);

        connection.press();
        QTRY_COMPARE_WITH_TIMEOUT(connection.state(), ConnectionState::Connected, 20000);
        const QString issue = QStringLiteral("/api/wg-auth");
        server_->override(issue, 200, QStringLiteral("application/json"), "{}", /*times=*/0, /*neverAnswer=*/true);
        const int asked = server_->requestCount(issue);
        lab_->killTunnel(tunnel_);
        QTRY_COMPARE_WITH_TIMEOUT(server_->requestCount(issue), asked + 1, 20000);
        QCOMPARE(connection.state(), ConnectionState::Reconnecting);
        QVERIFY(connection.trafficHeld());

        QProcess command;
        command.setProcessEnvironment(clientEnvironment(dir.path()));
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        command.start(QStringLiteral(CORVANTA_CLIENT_BIN), {QStringLiteral("--disconnect")});
        QVERIFY(command.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(command.state(), QProcess::NotRunning, 30000);
        qInfo("corvanta --disconnect answered after %lld ms", qint64(sinceAsked.elapsed()));
        QCOMPARE(command.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(command.readAllStandardOutput()).trimmed(), QStringLiteral("Disconnected"));
        QCOMPARE(connection.state(), ConnectionState::Disconnected);
        QVERIFY(!connection.trafficHeld());
        QVERIFY(!interfaceExists());

        // Past the first wait of the back-off (1 s and its jitter): nothing
        // more is asked for or started.
        QTest::qWait(2500);
        QCOMPARE(connection.state(), ConnectionState::Disconnected);
        QVERIFY(!connection.reconnectPending());
        QCOMPARE(server_->requestCount(issue), asked + 1);
        QVERIFY(!interfaceExists());
        QVERIFY(NetnsLab::wireguardGoProcesses(tunnel_).isEmpty());
    }
};

int main(int argc, char **argv) {
    // Before any thread: the test's bus lives in a mount namespace of its own.
    QString error;
    const bool privateMounts = ::geteuid() == 0 && enterPrivateMountNamespace(&error);
    QCoreApplication app(argc, argv);
    if (::geteuid() == 0 && !privateMounts)
        qFatal("%s", qPrintable(error));
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_end_to_end.moc"
