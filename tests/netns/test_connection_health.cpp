// The connection's health read from a real tunnel: the client namespace of
// the lab holds a WireGuard tunnel to the development backend's server, and
// the reading follows what the server namespace's firewall does to the
// tunnel's packets (all dropped for a moment, or three in ten).

#include "controller/connection_health.h"
#include "platform/linux/icmp_pinger.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/echo_hosts.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/settle.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kBundle = QStringLiteral("com.corvanta.corvantavpn");
const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");
const QString kFaultTable = QStringLiteral("healthfault");

// Runs a task to its end; its error text, or "" when it succeeded.
QString finish(QCoro::Task<> task) {
    const Settled<void> settled = settle(std::move(task), 60000);
    return settled.done ? settled.error.value_or(QString()) : QStringLiteral("still running after 60 s");
}

// Bytes received by `interface` in namespace `ns`, read as the client reads them.
QCoro::Task<std::optional<qint64>> receivedBytes(const NetnsLab *lab, QString ns, QString interface) {
    const qint64 bytes = lab->counter(ns, interface, QStringLiteral("rx_bytes"));
    co_return bytes >= 0 ? std::optional<qint64>(bytes) : std::nullopt;
}

// Seconds since the tunnel's last handshake, read as the tunnel service
// reads it for the window; the last age told is kept in *told.
QCoro::Task<std::optional<qint64>> handshakeAge(LinuxTunnelControl *control, std::optional<qint64> *told) {
    const std::optional<qint64> latest = co_await control->latestHandshake();
    if (latest)
        *told = QDateTime::currentSecsSinceEpoch() - *latest;
    co_return latest ? *told : std::nullopt;
}

} // namespace

class TestConnectionHealth : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    QTemporaryDir runtime_;
    const QString tunnel_ = QStringLiteral("cvh") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvk") + QString::number(QCoreApplication::applicationPid());

    // The server's firewall does `verdict` to the tunnel's packets; none: nothing.
    bool serverDrops(const QString &verdict) const {
        lab_->exec(lab_->server, {QStringLiteral("nft"), QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), kFaultTable});
        if (verdict.isEmpty())
            return true;
        return lab_->loadRuleset(lab_->server, QStringLiteral("table inet %1 {\n\tchain input {\n\t\ttype filter hook input priority filter; "
                                                              "policy accept;\n\t\tudp dport 51820 %2\n\t}\n}\n")
                                                   .arg(kFaultTable, verdict));
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        QVERIFY(runtime_.isValid());
        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        QVERIFY(EchoHosts::allowPingSockets(*lab_, lab_->client, true));
        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, false)));
    }
    void cleanupTestCase() {
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
    }

    // Stable while the server answers; a fault in the server's namespace
    // gives the reading with its reason; once the fault is gone, Stable again.
    void readingFollowsTheServer_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<HealthReading>("reading");
        QTest::addColumn<QString>("reason");
        QTest::newRow("silenced") << QStringLiteral("drop") << HealthReading::NoSignal
                                  << QStringLiteral("^No reply from the server for ([0-9]+) s$");
        QTest::newRow("losing packets") << QStringLiteral("numgen random mod 100 < 30 drop") << HealthReading::Unstable
                                        << QStringLiteral("^Packets are being lost \\(([0-9]+) %\\)$");
    }
    void readingFollowsTheServer() {
        QFETCH(QString, fault);
        QFETCH(HealthReading, reading);
        QFETCH(QString, reason);

        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        const QJsonObject credentials = issueTunnelCredentials(*server_, lab_->server);
        QVERIFY(!credentials.value(QStringLiteral("PrivateKey")).toString().isEmpty());
        QtProcessRunner runner;
        LinuxTunnelOptions options;
        options.interfaceName = tunnel_;
        options.runtimeDirectory = runtime_.filePath(QStringLiteral("run"));
        options.stateDirectory = runtime_.filePath(QStringLiteral("state"));
        LinuxTunnelControl control(runner, options);
        bool up = false;
        QObject receiver;
        control.subscribe(&receiver, [&up](TunnelStage stage) { up = stage == TunnelStage::connected; });
        const auto down = qScopeGuard([&] {
            serverDrops(QString());
            finish(control.stop());
        });
        QCOMPARE(finish(control.start(credentials.value(QStringLiteral("Address")).toString(),
                                      tunnelConfigurationFor(credentials, QStringLiteral("no")), kBundle)),
                 QString());
        QTRY_VERIFY_WITH_TIMEOUT(up, 30000);

        IcmpPinger pinger;
        ConnectionHealth::Sources sources;
        sources.pinger = &pinger;
        sources.interfaceName = [this] { return tunnel_; };
        // The tunnel's DNS server, as the backend gave it.
        const QHostAddress dns(credentials.value(QStringLiteral("DNS")).toString());
        QCOMPARE(dns, QHostAddress(kServerTunnelAddress));
        sources.probeTarget = [dns] { return dns; };
        sources.receivedBytes = [this] { return receivedBytes(lab_.get(), lab_->client, tunnel_); };
        std::optional<qint64> handshake;
        sources.handshakeAge = [&control, &handshake] { return handshakeAge(&control, &handshake); };
        ConnectionHealth::Options timing;
        timing.probeInterval = std::chrono::milliseconds(500);
        timing.probeTimeout = std::chrono::milliseconds(1000);
        timing.silenceLimit = std::chrono::seconds(3);
        timing.lossWindow = 20;
        ConnectionHealth health(sources, timing);
        health.start();
        QTRY_COMPARE_WITH_TIMEOUT(health.reading(), HealthReading::Stable, 20000);
        qInfo("before: %s (handshake %lld s ago)", qPrintable(health.line()), handshake.value_or(-1));
        // The handshake of the connect is fresh, and does not spoil the reading.
        QVERIFY(handshake && *handshake >= 0 && *handshake < ConnectionHealth::kHandshakeRejectSeconds);
        QVERIFY2(QRegularExpression(QStringLiteral("^Stable: The server answers in [0-9]+ ms$")).match(health.line()).hasMatch(),
                 qPrintable(health.line()));

        QVERIFY(serverDrops(fault));
        QTRY_COMPARE_WITH_TIMEOUT(health.reading(), reading, 60000);
        qInfo("with the fault: %s (handshake %lld s ago)", qPrintable(health.line()), handshake.value_or(-1));
        const QRegularExpressionMatch said = QRegularExpression(reason).match(health.reason());
        QVERIFY2(said.hasMatch(), qPrintable(health.reason()));
        QVERIFY(health.unhealthy());

        QVERIFY(serverDrops(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(health.reading(), HealthReading::Stable, 60000);
        qInfo("after: %s", qPrintable(health.line()));
        health.stop();
        QCOMPARE(health.reading(), HealthReading::None);
        QCOMPARE(health.line(), QString());
    }
};

QTEST_GUILESS_MAIN(TestConnectionHealth)
#include "test_connection_health.moc"
