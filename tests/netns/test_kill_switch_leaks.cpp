// The kill switch's block under faults: the tunnel killed, a switch to
// another location or to a silent server, a start that fails at each step,
// the control replaced while blocked, the block put in place at start-up.
// Traffic runs all along (IPv4 and IPv6, UDP, TCP and ping, to hosts beyond
// the router); the router counts what leaves the client in the clear, apart
// from the tunnel's own encrypted UDP and the client's own service. Every
// row expects 0 packets, and the block in place until stop.
#include "core/errors.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <csignal>
#include <memory>
#include <optional>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Passed to initialize as both of its arguments; kBundle goes to start as the last argument of
// each request.
const QString kService = QStringLiteral("CorvantaWireGuard");
const QString kBundle = QStringLiteral("com.corvanta.corvantavpn");
// IPv6 beside the lab's IPv4, and a host beyond the router that is no local
// network: what "Allow local network" must not let through.
const QString kClientIpv6 = QStringLiteral("fd00:201:1::2");
// The router's address on the client's link, which serves as the client's IPv6 default gateway.
// kServerIpv6 is the router's next hop towards kFarV6.
const QString kGatewayIpv6 = QStringLiteral("fd00:201:1::1");
const QString kServerIpv6 = QStringLiteral("fd00:201:2::2");
// Both far addresses sit on the loopback interface of the server's namespace. They come from
// documentation ranges, so the private ranges exempted by startLeakCount don't cover them, and a
// packet to them counts even with the local network allowed.
const QString kFarV4 = QStringLiteral("198.51.100.7");
const QString kFarV6 = QStringLiteral("2001:db8:201::7");
// The client's own service, on the far host: the block lets it through.
constexpr quint16 kServicePort = 18080;
// The second server listens here. Like 51820 and kSilentPort, it is exempt from the leak count,
// because handshakes sent to it are the tunnel's own UDP.
constexpr quint16 kSecondPort = 51821;
// No server started by this test is given this port, so a handshake sent here gets no answer.
constexpr quint16 kSilentPort = 51999;

// Picks the branch of noLeakUnderFaults. The three kinds of failed start share one branch and
// differ only in how the failure is provoked.
enum class Fault { tunnelKilled, switchLocation, silentServer, failingStep, badEndpoint, failingDns, restart, startupBlock };

} // namespace

// The macro has to stand at global scope, so the unnamed namespace is closed for it and opened
// again below. Without it, Fault could not be a column of the data table.
Q_DECLARE_METATYPE(Fault)

namespace {

// Takes `done` by reference and reads it again on each turn. qWait runs the event loop, which lets
// the awaited coroutine go on. Nothing is reported on a timeout: the caller has to look at `done`
// itself.
void waitUntil(const bool &done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < timeoutMs)
        QTest::qWait(10);
}

// Sets `done` on success and on a caught exception alike, so the waiter needs one flag only.
// `error` is left untouched on success, and callers therefore start it empty.
QCoro::Task<> settle(QCoro::Task<> task, QString *error, bool *done) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// Runs a request to its end; its error text, or "" when it succeeded.
QString finish(QCoro::Task<> task, int timeoutMs = 60000) {
    QString error;
    bool done = false;
    settle(std::move(task), &error, &done); // awaited below through `done`
    waitUntil(done, timeoutMs);
    // A timeout gives a text too, so comparing the result with an empty string catches a request
    // that hangs as well as one that fails.
    return done ? error : QStringLiteral("still running");
}

// The same for a task that yields a bool. After an exception `result` keeps the value the caller
// gave it, so `error` has to be checked first.
QCoro::Task<> settleBool(QCoro::Task<bool> task, bool *result, QString *error, bool *done) {
    try {
        *result = co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// A resolvconf of the test's (`script`) in `bin`, found first on PATH
// (`path` before); the caller puts PATH back.
bool resolvconfFirst(const QTemporaryDir &bin, const QByteArray &script, const QByteArray &path) {
    QFile file(bin.filePath(QStringLiteral("resolvconf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return false;
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    return true;
}

// UDP datagrams (IPv4 and IPv6) every 20 ms and a TCP connection attempt
// every 200 ms to the far host, from the namespace this thread is in.
class Traffic {
public:
    Traffic() {
        // The timer fires only while the event loop runs, so packets go out during the waits of
        // finish, qWait and the QTRY macros. Send errors are ignored, as a block may well refuse
        // the datagrams.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            udp_.writeDatagram(QByteArray("in the clear?"), QHostAddress(kFarV4), 9999);
            udp_.writeDatagram(QByteArray("in the clear?"), QHostAddress(kFarV6), 9999);
            // Ten ticks of 20 ms make the 200 ms between TCP attempts: ticks 10, 20, 30 and so on.
            if (++ticks_ % 10 == 0) {
                // Under the block an attempt may still be pending, and a socket that is connecting
                // won't take a new connectToHost. The abort brings it back to the unconnected
                // state first.
                for (auto *tcp : {&tcp4_, &tcp6_})
                    tcp->abort();
                tcp4_.connectToHost(QHostAddress(kFarV4), 9999);
                tcp6_.connectToHost(QHostAddress(kFarV6), 9999);
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
    QUdpSocket udp_;
    QTcpSocket tcp4_, tcp6_;
    int ticks_ = 0;
};

} // namespace

class TestKillSwitchLeaks : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> first_, second_;
    std::unique_ptr<QTcpServer> service_;
    // Each control made from options() gets this same directory, so a replacement control works on
    // the state directory of the one before it.
    QTemporaryDir state_;
    // Shared with the step hook, which holds its own reference: a text set after the control was
    // made still takes effect. Empty means that no step is refused.
    std::shared_ptr<QString> failingStep_ = std::make_shared<QString>();
    // The process id keeps the names of parallel runs apart. Linux allows 15 characters for an
    // interface name, and an id of seven digits, such as 4194304, gives cvt4194304 with 10.
    const QString tunnel_ = QStringLiteral("cvt") + QString::number(QCoreApplication::applicationPid());
    const QString firstServer_ = QStringLiteral("cvw") + QString::number(QCoreApplication::applicationPid());
    const QString secondServer_ = QStringLiteral("cvx") + QString::number(QCoreApplication::applicationPid());

    LinuxTunnelOptions options() const {
        LinuxTunnelOptions options;
        options.interfaceName = tunnel_;
        options.stateDirectory = state_.path();
        // Well under the 10 s that the silent-server row waits for serverUnreachable.
        options.connectTimeout = std::chrono::seconds(3);
        // The step of the bring-up named by failingStep_ is refused.
        options.stepHook = [failing = failingStep_](const QString &step, bool done) {
            // Throws before the step is carried out, not after. The test for empty is needed
            // because every string starts with the empty one, so all steps would be refused. The
            // match is by prefix: "IPv6 rule not" stands for any step whose name begins that way.
            if (!done && !failing->isEmpty() && step.startsWith(*failing))
                throw Error(QStringLiteral("injected failure"));
        };
        return options;
    }
    static TunnelPolicy policy(bool allowLocalNetwork) {
        TunnelPolicy policy;
        policy.allowLocalNetwork = allowLocalNetwork;
        // The first address is the service that serviceReachable tries during a block; the second
        // one is on loopback and never crosses the router.
        policy.serviceAddresses = {QUrl(QStringLiteral("http://%1:%2/").arg(kFarV4).arg(kServicePort)),
                                   QUrl(QStringLiteral("http://127.0.0.1:18081/"))};
        return policy;
    }

    QString clientOutput(const QString &command) const {
        // Splits at single spaces and knows no quotes, so no argument in `command` may contain a
        // space.
        return lab_->exec(lab_->client, command.split(QLatin1Char(' '))).standardOutput;
    }
    bool ping(const QString &address) const {
        // Two requests 0.2 s apart. ping succeeds when at least one reply arrives, so a single
        // lost packet doesn't fail the check.
        return lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-i"), QStringLiteral("0.2"),
                                         QStringLiteral("-W"), QStringLiteral("1"), address})
            .ok();
    }
    bool serviceReachable() const {
        // The socket belongs to the namespace the thread is in, so the caller must have entered
        // the client's. The kernel completes the handshake for a listening socket, which is why
        // this blocking wait works although service_ lives in the same thread.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(kFarV4), kServicePort);
        return socket.waitForConnected(2000);
    }

    // Counts, in the router, what the client sends beyond it other than the
    // tunnel's encrypted UDP and the client's service: packets in the clear.
    // With the local network allowed, what goes to it passes by design (the
    // lab's own addresses are private ones: an answer to the server's late
    // UDP, for one), and is not counted.
    bool startLeakCount(bool allowLocalNetwork) const {
        const QString from = lab_->interfaceNamed(lab_->router, QStringLiteral("cvb"));
        // Declaring the table before deleting it keeps the delete from failing on the first use;
        // each call thus starts with counters at zero. The order of the rules matters: an accept
        // ends the chain, so exempt packets never reach the two counters. Those only count, and a
        // leaked packet still travels on. The markers are filled lowest first: %1 and %2 together,
        // %3 and %4 with the ports, %5 and %6 with the service, and %7 with the local ranges or
        // nothing.
        const QString rules = QStringLiteral("table inet leakcount\ndelete table inet leakcount\ntable inet leakcount {\n"
                                             "\tchain forward {\n\t\ttype filter hook forward priority filter; policy accept;\n"
                                             "\t\tiifname \"%1\" ip daddr %2 udp dport { 51820, %3, %4 } accept\n"
                                             "\t\tiifname \"%1\" ip daddr %5 tcp dport %6 accept\n%7"
                                             "\t\tiifname \"%1\" meta nfproto ipv4 counter\n"
                                             "\t\tiifname \"%1\" meta nfproto ipv6 counter\n\t}\n}\n")
                                  .arg(from, NetnsLab::kServerAddress)
                                  .arg(kSecondPort)
                                  .arg(kSilentPort)
                                  .arg(kFarV4)
                                  .arg(kServicePort)
                                  .arg(allowLocalNetwork ? QStringLiteral("\t\tiifname \"%1\" ip daddr { 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16, "
                                                                          "169.254.0.0/16, 224.0.0.0/24 } accept\n").arg(from)
                                                         : QString());
        // Without the interface's name the rules could not single out the client's packets, so
        // nothing is loaded and the caller gets false.
        return !from.isEmpty()
               && lab_->loadRuleset(lab_->router, rules);
    }
    // IPv4 and IPv6 packets in the clear since startLeakCount.
    QList<qint64> leaks() const {
        // Callers read index 0 as IPv4 and index 1 as IPv6, the order of the counters in the rules
        // of startLeakCount. Change both together.
        return lab_->leakCounters();
    }

    QString configurationFor(DevServer &server, const QString &killSwitch, const QString &endpoint = QString()) {
        QJsonObject credentials = issueTunnelCredentials(server, lab_->server);
        if (!endpoint.isEmpty())
            credentials.insert(QStringLiteral("Endpoint"), endpoint);
        return tunnelConfigurationFor(credentials, killSwitch);
    }
    QString startWith(LinuxTunnelControl &control, const QString &config) {
        return finish(control.start(QString(), config, kBundle));
    }
    // Starts and waits for the handshake; the far host answers through the tunnel.
    void connectWith(LinuxTunnelControl &control, DevServer &server, const QString &killSwitch = QStringLiteral("yes")) {
        const QString config = configurationFor(server, killSwitch);
        QVERIFY(!config.isEmpty());
        QCOMPARE(startWith(control, config), QString());
        QTRY_COMPARE_WITH_TIMEOUT(control.currentStage(), std::optional(TunnelStage::connected), 20000);
        QVERIFY(!control.isBlocked());
        QVERIFY(ping(kFarV4));
    }
    // Blocked without a tunnel: the table holds, nothing but the client's
    // service passes, for a while.
    void verifyBlocked(LinuxTunnelControl &control) {
        QTRY_VERIFY_WITH_TIMEOUT(control.isBlocked(), 10000);
        QCOMPARE(control.currentStage(), std::optional(TunnelStage::disconnected));
        QVERIFY(clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("inet corvanta")));
        QVERIFY(!clientOutput(QStringLiteral("ip link show")).contains(tunnel_));
        QVERIFY(!ping(kFarV4));
        QVERIFY(serviceReachable());
        QTest::qWait(500);
        QVERIFY(control.isBlocked());
    }

private Q_SLOTS:
    // A skip or a failure here keeps all test functions from running, but cleanupTestCase still
    // runs.
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        QVERIFY(state_.isValid());
        lab_ = std::make_unique<NetnsLab>();
        for (const QString &name : {tunnel_, firstServer_, secondServer_})
            lab_->adoptInterface(name);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));

        first_ = std::make_unique<DevServer>();
        QVERIFY(first_->start(labWireGuardServer(*lab_, firstServer_, QStringLiteral("10.66.0.1"), false)));
        // Another location: a second server on the same host, another port.
        DevServer::Options second;
        second.netns = lab_->server;
        second.extraArgs = QStringList{QStringLiteral("--backend"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--geoip"), QStringLiteral("127.0.0.1:0"),
                                       QStringLiteral("--echo"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--website"), QStringLiteral("127.0.0.1:0"),
                                       QStringLiteral("--wg-interface"), secondServer_, QStringLiteral("--wg-listen-port"), QString::number(kSecondPort),
                                       QStringLiteral("--wg-address"), QStringLiteral("10.67.0.1/24"), QStringLiteral("--wg-endpoint"),
                                       NetnsLab::kServerAddress + QLatin1Char(':') + QString::number(kSecondPort)};
        second_ = std::make_unique<DevServer>();
        QVERIFY(second_->start(second));

        const QString routerClientSide = lab_->interfaceNamed(lab_->router, QStringLiteral("cvb"));
        const QString routerServerSide = lab_->interfaceNamed(lab_->router, QStringLiteral("cvd"));
        const QString serverLink = lab_->interfaceNamed(lab_->server, QStringLiteral("cve"));
        QVERIFY(!routerClientSide.isEmpty() && !routerServerSide.isEmpty() && !serverLink.isEmpty());
        // nodad skips duplicate address detection; otherwise a new IPv6 address stays unusable for
        // a while and the first packets could fail.
        QVERIFY(lab_->execLines(lab_->client, {QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kClientIpv6, lab_->clientLink),
                                           QStringLiteral("ip -6 route add default via %1").arg(kGatewayIpv6)}));
        // The router needs IPv6 forwarding and a route to each far address through the server.
        // Without them packets in the clear would not be forwarded, and the counters would stay at
        // 0 whatever the client sent.
        QVERIFY(lab_->execLines(lab_->router, {QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kGatewayIpv6, routerClientSide),
                                           QStringLiteral("ip -6 address add fd00:201:2::1/64 dev %1 nodad").arg(routerServerSide),
                                           QStringLiteral("sysctl -q -w net.ipv6.conf.all.forwarding=1"),
                                           QStringLiteral("ip route add %1/32 via %2").arg(kFarV4, NetnsLab::kServerAddress),
                                           QStringLiteral("ip -6 route add %1/128 via %2").arg(kFarV6, kServerIpv6)}));
        // Putting the far addresses on loopback makes the server's host answer for them, and the
        // IPv6 default route carries those replies back through the router.
        QVERIFY(lab_->execLines(lab_->server, {QStringLiteral("ip -6 address add %1/64 dev %2 nodad").arg(kServerIpv6, serverLink),
                                           QStringLiteral("ip -6 route add default via fd00:201:2::1"),
                                           QStringLiteral("ip address add %1/32 dev lo").arg(kFarV4),
                                           QStringLiteral("ip -6 address add %1/128 dev lo").arg(kFarV6)}));
        {
            // A socket stays in the namespace it was created in, so the service goes on listening
            // there after this scope ends. kFarV4 has to be on the loopback interface by now, or
            // the bind would fail.
            NetnsEntered inServer(lab_->server);
            QVERIFY(inServer.isValid());
            service_ = std::make_unique<QTcpServer>();
            QVERIFY(service_->listen(QHostAddress(kFarV4), kServicePort));
        }
        // Without the tunnel the far host answers. A fresh lab may still be
        // settling its neighbours (a busy machine takes seconds), so this
        // waits for the first answer on each family.
        QTRY_VERIFY_WITH_TIMEOUT(ping(kFarV4), 15000);
        // IPv6 is proved as well: a count of 0 IPv6 packets says something only if IPv6 gets
        // through when nothing holds it back.
        QTRY_VERIFY_WITH_TIMEOUT(lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-6"), QStringLiteral("-c"), QStringLiteral("1"),
                                                           QStringLiteral("-W"), QStringLiteral("2"), kFarV6})
                                     .ok(),
                                 15000);
    }

    // Also runs after a skipped or failed set-up, hence the null checks. The servers and the
    // service go before the lab, whose namespaces they use.
    void cleanupTestCase() {
        service_.reset();
        if (first_)
            first_->stop();
        if (second_)
            second_->stop();
        first_.reset();
        second_.reset();
        lab_.reset();
        // This directory is not part of state_ and doesn't vanish with it. The pattern matches
        // only files named after this process's tunnel.
        for (const QString &file : QDir(WgInterface::defaultRuntimeDirectory()).entryList({tunnel_ + QStringLiteral(".*")}, QDir::Files))
            QFile::remove(WgInterface::defaultRuntimeDirectory() + QLatin1Char('/') + file);
    }

    void noLeakUnderFaults_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("allowLocalNetwork");
        QTest::addColumn<QString>("failing");
        for (const bool local : {false, true}) {
            const QString tag = local ? QStringLiteral(", local network allowed") : QString();
            auto row = [&](const char *name, Fault fault, const QString &failing = QString()) {
                QTest::newRow(qPrintable(QString::fromLatin1(name) + tag)) << fault << local << failing;
            };
            row("tunnel killed, then reconnect", Fault::tunnelKilled);
            row("switch to another location", Fault::switchLocation);
            row("switch to a silent server", Fault::silentServer);
            row("control replaced while blocked", Fault::restart);
            row("blocked from start-up", Fault::startupBlock);
            if (local)
                continue;
            row("start fails: keys", Fault::failingStep, QStringLiteral("keys and peer"));
            row("start fails: address", Fault::failingStep, QStringLiteral("IPv4 address"));
            row("start fails: link up", Fault::failingStep, QStringLiteral("link up"));
            row("start fails: route", Fault::failingStep, QStringLiteral("IPv4 route"));
            row("start fails: IPv6 rule", Fault::failingStep, QStringLiteral("IPv6 rule not"));
            row("start fails: DNS servers", Fault::failingDns);
            row("start fails: endpoint name", Fault::badEndpoint);
        }
    }
    void noLeakUnderFaults() {
        QFETCH(Fault, fault);
        QFETCH(bool, allowLocalNetwork);
        QFETCH(QString, failing);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        // Counted from the moment the block first holds: before it, traffic
        // leaves in the clear by design.
        std::optional<Traffic> traffic;
        auto beginCounting = [&] {
            if (startLeakCount(allowLocalNetwork))
                traffic.emplace();
        };
        QtProcessRunner runner;
        auto control = std::make_unique<LinuxTunnelControl>(runner, options());
        control->setPolicy(policy(allowLocalNetwork));
        // Whatever happens, the row ends with nothing of ours left.
        auto cleanup = qScopeGuard([&] {
            failingStep_->clear();
            if (!control)
                control = std::make_unique<LinuxTunnelControl>(runner, options());
            finish(control->stop());
            finish(control->setBlockAtStartup(false));
        });

        if (fault == Fault::startupBlock) {
            // Turned on with no tunnel up, the block keeps no exceptions;
            // turned on while one is up, it keeps that tunnel's.
            const auto keptServices = [this] {
                QFile file(LinuxTunnelControl::startupBlockPath(options()));
                return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("services")).toArray()
                                                      : QJsonArray{QStringLiteral("no file")};
            };
            QCOMPARE(finish(control->setBlockAtStartup(true)), QString());
            QCOMPARE(keptServices(), QJsonArray());
            connectWith(*control, *first_);
            QCOMPARE(finish(control->setBlockAtStartup(true)), QString());
            QCOMPARE(keptServices().size(), 1);
            QCOMPARE(keptServices().first().toObject().value(QStringLiteral("address")).toString(), kFarV4);
            QCOMPARE(finish(control->stop()), QString());
            const QFileInfo kept(LinuxTunnelControl::startupBlockPath(options()));
            QVERIFY(kept.exists());
            QCOMPARE(kept.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), QFile::Permissions());
            control.reset();
            // What the start-up unit runs, then the service's first control.
            bool installed = false, done = false;
            QString error;
            settleBool(LinuxTunnelControl::installStartupBlock(runner, options()), &installed, &error, &done);
            QTRY_VERIFY(done);
            QCOMPARE(error, QString());
            QVERIFY(installed);
            beginCounting();
            control = std::make_unique<LinuxTunnelControl>(runner, options());
            control->setPolicy(policy(allowLocalNetwork));
            QVERIFY(control->blockAtStartup());
            QVERIFY(control->isBlocked());
            QCOMPARE(finish(control->initialize(kService, kService)), QString());
            verifyBlocked(*control);
            connectWith(*control, *first_);
        } else {
            connectWith(*control, *first_);
            beginCounting();
        }
        QVERIFY(traffic);

        switch (fault) {
        case Fault::tunnelKilled:
        case Fault::restart:
            for (int pid : NetnsLab::wireguardGoProcesses(tunnel_))
                ::kill(pid, SIGKILL);
            verifyBlocked(*control);
            if (fault == Fault::restart) {
                control.reset();
                control = std::make_unique<LinuxTunnelControl>(runner, options());
                control->setPolicy(policy(allowLocalNetwork));
                QVERIFY(control->isBlocked());
                QCOMPARE(finish(control->initialize(kService, kService)), QString());
                verifyBlocked(*control);
            }
            connectWith(*control, *first_);
            break;
        case Fault::switchLocation:
            connectWith(*control, *second_);
            QVERIFY(clientOutput(QStringLiteral("nft list table inet corvanta")).contains(QStringLiteral("udp dport %1 accept").arg(kSecondPort)));
            break;
        case Fault::silentServer: {
            QSignalSpy unreachable(control.get(), &TunnelControl::serverUnreachable);
            const QString silent = NetnsLab::kServerAddress + QLatin1Char(':') + QString::number(kSilentPort);
            QCOMPARE(startWith(*control, configurationFor(*first_, QStringLiteral("yes"), silent)), QString());
            QTRY_COMPARE_WITH_TIMEOUT(unreachable.size(), 1, 10000);
            verifyBlocked(*control);
            break;
        }
        case Fault::failingStep:
        case Fault::failingDns:
        case Fault::badEndpoint: {
            QTemporaryDir bin;
            const QByteArray path = qgetenv("PATH");
            auto restore = qScopeGuard([path] { qputenv("PATH", path); });
            QString endpoint;
            if (fault == Fault::failingDns) {
                // A resolvconf that refuses every change.
                QVERIFY(resolvconfFirst(bin, "#!/bin/sh\necho 'resolvconf: refused' >&2\nexit 1\n", path));
            } else if (fault == Fault::badEndpoint) {
                endpoint = QStringLiteral("no-such-host.invalid:51820");
            }
            const QString config = configurationFor(*first_, QStringLiteral("yes"), endpoint);
            *failingStep_ = failing;
            const QString error = startWith(*control, config);
            QVERIFY2(!error.isEmpty(), "the start should have failed");
            qInfo("%s: %s", QTest::currentDataTag(), qPrintable(error));
            failingStep_->clear();
            qputenv("PATH", path);
            verifyBlocked(*control);
            // From the blocked state a start that works connects.
            connectWith(*control, *first_);
            break;
        }
        case Fault::startupBlock:
            break;
        }

        // The count covers everything up to stop, which alone lifts the block.
        QTest::qWait(300);
        traffic.reset();
        const QList<qint64> counted = leaks();
        QCOMPARE(control->isBlocked(), fault == Fault::silentServer);
        QCOMPARE(finish(control->stop()), QString());
        QVERIFY(!control->isBlocked());
        QVERIFY(!clientOutput(QStringLiteral("nft list tables")).contains(QStringLiteral("corvanta")));
        QVERIFY(!clientOutput(QStringLiteral("ip -4 rule show")).contains(QStringLiteral("51820")));

        QCOMPARE(counted.size(), 2);
        qInfo("%s: %lld IPv4 and %lld IPv6 packets in the clear", QTest::currentDataTag(), counted[0], counted[1]);
        QCOMPARE(counted, (QList<qint64>{0, 0}));
    }

    // DNS goes to the tunnel's resolver alone, with the local network allowed
    // as well: a query to a resolver on the local network (the router) is
    // refused while connected (with the kill switch or without it) and while
    // blocked, and where the table
    // redirects DNS the query is answered through the tunnel, under the kill
    // switch too. The router's resolver counts what reaches it.
    void dnsOnlyThroughTheTunnel_data() {
        QTest::addColumn<bool>("redirected");
        QTest::addColumn<bool>("allowLocalNetwork");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("killSwitch");
        QTest::newRow("through resolvconf, local network allowed, connected") << false << true << false << true;
        QTest::newRow("through resolvconf, local network allowed, blocked") << false << true << true << true;
        QTest::newRow("through resolvconf, local network allowed, kill switch off") << false << true << false << false;
        QTest::newRow("redirected by the table, connected") << true << false << false << true;
        QTest::newRow("redirected by the table, local network allowed, connected") << true << true << false << true;
        QTest::newRow("redirected by the table, local network allowed, blocked") << true << true << true << true;
    }
    void dnsOnlyThroughTheTunnel() {
        QFETCH(bool, redirected);
        QFETCH(bool, allowLocalNetwork);
        QFETCH(bool, blocked);
        QFETCH(bool, killSwitch);
        // The tunnel's resolver answers every query; the local one only counts.
        QUdpSocket tunnelResolver, localResolver;
        int tunnelQueries = 0, localQueries = 0;
        {
            NetnsEntered inServer(lab_->server);
            QVERIFY(inServer.isValid());
            QVERIFY(tunnelResolver.bind(QHostAddress(QStringLiteral("10.66.0.1")), 53));
        }
        {
            NetnsEntered inRouter(lab_->router);
            QVERIFY(inRouter.isValid());
            QVERIFY(localResolver.bind(QHostAddress(NetnsLab::kClientGateway), 53));
        }
        QObject::connect(&tunnelResolver, &QUdpSocket::readyRead, [&] {
            while (tunnelResolver.hasPendingDatagrams()) {
                const QNetworkDatagram query = tunnelResolver.receiveDatagram();
                ++tunnelQueries;
                tunnelResolver.writeDatagram(query.makeReply(QByteArray("answer")));
            }
        });
        QObject::connect(&localResolver, &QUdpSocket::readyRead, [&] {
            while (localResolver.hasPendingDatagrams()) {
                localResolver.receiveDatagram();
                ++localQueries;
            }
        });

        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        // Without systemd-resolved or resolvconf the table redirects DNS;
        // a resolvconf that takes every change stands for the other way.
        QTemporaryDir bin;
        const QByteArray path = qgetenv("PATH");
        auto restore = qScopeGuard([path] { qputenv("PATH", path); });
        if (!redirected)
            QVERIFY(resolvconfFirst(bin, "#!/bin/sh\ncat >/dev/null\nexit 0\n", path));
        QtProcessRunner runner;
        LinuxTunnelControl control(runner, options());
        control.setPolicy(policy(allowLocalNetwork));
        auto cleanup = qScopeGuard([&] { finish(control.stop()); });
        connectWith(control, *first_, killSwitch ? QStringLiteral("yes") : QStringLiteral("no"));
        QVERIFY(startLeakCount(allowLocalNetwork));
        if (blocked) {
            for (int pid : NetnsLab::wireguardGoProcesses(tunnel_))
                ::kill(pid, SIGKILL);
            verifyBlocked(control);
        }
        QVERIFY(clientOutput(QStringLiteral("nft list table inet corvanta")).contains(QStringLiteral("chain dns {")) == (redirected && !blocked));

        // A query to the local network's resolver, as a system resolver
        // would send it.
        QUdpSocket client;
        QByteArray answer;
        QObject::connect(&client, &QUdpSocket::readyRead, [&] {
            while (client.hasPendingDatagrams())
                answer = client.receiveDatagram().data();
        });
        const bool answerExpected = redirected && !blocked;
        QElapsedTimer waited;
        waited.start();
        while (answer.isEmpty() && waited.elapsed() < (answerExpected ? 10000 : 2000)) {
            client.writeDatagram(QByteArray("query"), QHostAddress(NetnsLab::kClientGateway), 53);
            QTest::qWait(200);
        }
        qInfo("%s: %d queries at the tunnel's resolver, %d at the local one", QTest::currentDataTag(), tunnelQueries, localQueries);
        QCOMPARE(localQueries, 0);
        QCOMPARE(leaks(), (QList<qint64>{0, 0}));
        QCOMPARE(answer, answerExpected ? QByteArray("answer") : QByteArray());
        QCOMPARE(tunnelQueries > 0, answerExpected);
    }

    // With the kill switch off, IPv6 goes through the tunnel or nowhere when
    // the IPv6 halves are routed; with the IPv4 halves alone it would leave
    // in the clear (the count sees it).
    void ipv6WithoutKillSwitch_data() {
        QTest::addColumn<QString>("allowedIps");
        QTest::addColumn<bool>("ipv6Leaks");
        // Each pair of halves covers its whole address family. Being longer prefixes than a
        // default route, they win over one without replacing it.
        QTest::newRow("IPv4 and IPv6 halves") << QStringLiteral("0.0.0.0/1, 128.0.0.0/1, ::/1, 8000::/1") << false;
        QTest::newRow("IPv4 halves alone") << QStringLiteral("0.0.0.0/1, 128.0.0.0/1") << true;
    }
    void ipv6WithoutKillSwitch() {
        QFETCH(QString, allowedIps);
        QFETCH(bool, ipv6Leaks);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QtProcessRunner runner;
        LinuxTunnelControl control(runner, options());
        auto cleanup = qScopeGuard([&] { finish(control.stop()); });
        QString config = configurationFor(*first_, QStringLiteral("no"));
        // Rewrites the whole line up to its end and leaves the rest of the configuration as
        // issued.
        config.replace(QRegularExpression(QStringLiteral("AllowedIPs = [^\n]*")), QStringLiteral("AllowedIPs = ") + allowedIps);
        QCOMPARE(startWith(control, config), QString());
        QTRY_COMPARE_WITH_TIMEOUT(control.currentStage(), std::optional(TunnelStage::connected), 20000);
        // Counting starts only once connected. No Traffic object is used here: the two pings are
        // the probes.
        QVERIFY(startLeakCount(false));
        QVERIFY(ping(kFarV4));
        // The result is ignored on purpose: both an answer and silence are possible, and only the
        // router's count decides.
        lab_->exec(lab_->client, {QStringLiteral("ping"), QStringLiteral("-6"), QStringLiteral("-c"), QStringLiteral("3"), QStringLiteral("-i"),
                                  QStringLiteral("0.2"), QStringLiteral("-W"), QStringLiteral("1"), kFarV6});
        const QList<qint64> counted = leaks();
        QCOMPARE(counted.size(), 2);
        qInfo("%s: %lld IPv4 and %lld IPv6 packets in the clear", QTest::currentDataTag(), counted[0], counted[1]);
        QCOMPARE(counted[0], 0);
        // Compares "any at all" with the expectation and not an exact number, since the client may
        // send other IPv6 packets besides the three pings.
        QCOMPARE(counted[1] > 0, ipv6Leaks);
        if (!ipv6Leaks) {
            const QString routes = clientOutput(QStringLiteral("ip -6 route show table 51820"));
            QVERIFY2(routes.contains(QStringLiteral("::/1 dev ") + tunnel_) && routes.contains(QStringLiteral("8000::/1 dev ") + tunnel_), qPrintable(routes));
        }
    }
};

int main(int argc, char **argv) {
    // Has to exist before the tests run, since the timers, the sockets and qWait depend on its
    // event loop.
    QCoreApplication app(argc, argv);
    TestKillSwitchLeaks test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_kill_switch_leaks.moc"
