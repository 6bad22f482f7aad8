// The locations' latency where the client's system allows no ping sockets
// (net.ipv4.ping_group_range "1 0", a new namespace's default): the client
// asks the real tunnel service, activated on a system bus of the test's own
// in the client's namespace, which sends the echo requests itself. The
// router answers after 5 ms, the server after 40 ms, an address beyond the
// router that nobody holds never.

#include "controller/latency_meter.h"
#include "platform/linux/icmp_pinger.h"
#include "platform/linux/service_pinger.h"
#include "platform/linux/tunnel_service_bus.h"
#include "support/echo_hosts.h"
#include "support/netns_lab.h"
#include "support/private_system_bus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kNear = NetnsLab::kClientGateway; // the router, 5 ms away
const QString kFar = NetnsLab::kServerAddress;  // the server, 40 ms away
const QString kNobody = QStringLiteral("10.201.2.99");

} // namespace

class TestServiceLatency : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<EchoHosts> hosts_;
    std::unique_ptr<PrivateSystemBus> bus_;
    QTemporaryDir runtime_;

    QDBusMessage callPing(const QVariantList &arguments) const {
        QDBusMessage call = QDBusMessage::createMethodCall(tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface,
                                                           tunnel_service::kPing);
        call.setArguments(arguments);
        return bus_->connection().call(call, QDBus::Block, 20000);
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        QVERIFY(runtime_.isValid());
        lab_ = std::make_unique<NetnsLab>();
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        hosts_ = std::make_unique<EchoHosts>();
        QVERIFY2(hosts_->addNearAndFar(*lab_, &error), qPrintable(error));
        QVERIFY(EchoHosts::allowPingSockets(*lab_, lab_->client, false));

        bus_ = std::make_unique<PrivateSystemBus>();
        PrivateSystemBus::Options options;
        options.netns = lab_->client;
        options.serviceArguments = QStringList{QStringLiteral("--interface"), QStringLiteral("cvl") + QString::number(QCoreApplication::applicationPid()),
                                               QStringLiteral("--runtime-directory"), runtime_.filePath(QStringLiteral("tunnel")),
                                               QStringLiteral("--state-directory"), runtime_.filePath(QStringLiteral("state"))};
        QVERIFY2(bus_->start(options, &error), qPrintable(error));
    }
    void cleanupTestCase() {
        bus_.reset();
        hosts_.reset();
        lab_.reset();
    }

    // The ping sockets say no; the service measures instead, and the
    // nearer host comes out the faster.
    void latencyComesThroughTheService() {
        auto sockets = std::make_shared<IcmpPinger>();
        const QDBusConnection connection = bus_->connection();
        auto service = std::make_shared<ServicePinger>([connection] { return connection; });
        FallbackPinger pinger(sockets, service);
        LatencyMeter meter(&pinger, [] { return true; });
        meter.setHosts({kNear, kFar, kNobody});
        {
            NetnsEntered inClient(lab_->client);
            QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
            QCoro::waitFor(meter.measure());
        }
        const Latency near = meter.latency(kNear);
        const Latency far = meter.latency(kFar);
        qInfo("latency rows through the service: %s %d ms, %s %d ms, %s %s (%d calls)", qPrintable(kNear), near.milliseconds,
              qPrintable(kFar), far.milliseconds, qPrintable(kNobody),
              meter.latency(kNobody).kind == Latency::Kind::Unreachable ? "unreachable" : "?", service->callCount());
        QCOMPARE(meter.echoNotAllowed(), false);
        QCOMPARE(sockets->sentCount(), 0);
        QVERIFY(service->callCount() >= 3); // a call for each round at least
        QCOMPARE(near.kind, Latency::Kind::Reachable);
        QCOMPARE(far.kind, Latency::Kind::Reachable);
        QCOMPARE(meter.latency(kNobody).kind, Latency::Kind::Unreachable);
        QVERIFY2(near.milliseconds >= EchoHosts::kNearMs, qPrintable(QString::number(near.milliseconds)));
        QVERIFY2(far.milliseconds >= EchoHosts::kFarMs, qPrintable(QString::number(far.milliseconds)));
        QVERIFY(near.isBetterThan(far));
    }

    // A bound request (the health probe through the tunnel) never goes to
    // the service's unbound socket.
    void boundRequestStaysOnPingSockets() {
        auto sockets = std::make_shared<IcmpPinger>();
        const QDBusConnection connection = bus_->connection();
        auto service = std::make_shared<ServicePinger>([connection] { return connection; });
        FallbackPinger pinger(sockets, service);
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        const EchoResult result = QCoro::waitFor(pinger.ping(EchoRequest{QHostAddress(kNear), std::chrono::milliseconds(1000), QStringLiteral("lo"), {}}));
        QCOMPARE(result.outcome, EchoResult::Outcome::NotAllowed);
        QCOMPARE(service->callCount(), 0);
    }

    // Without a service to ask, the latencies stay unknown for the reason
    // the page gives: the system does not allow the client to ping.
    void noServiceMeansNotAllowed() {
        auto service = std::make_shared<ServicePinger>([] { return QDBusConnection(QStringLiteral("no bus at all")); });
        FallbackPinger pinger(std::make_shared<IcmpPinger>(), service);
        LatencyMeter meter(&pinger, [] { return true; });
        meter.setHosts({kNear});
        {
            NetnsEntered inClient(lab_->client);
            QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
            QCoro::waitFor(meter.measure());
        }
        QCOMPARE(meter.echoNotAllowed(), true);
        QCOMPARE(meter.latency(kNear).kind, Latency::Kind::Unknown);
        QCOMPARE(service->callCount(), 0);
    }

    // A list the service will not probe is refused whole, with nothing sent.
    void unusableListIsRefused_data() {
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        QStringList tooMany;
        for (int i = 0; i < 65; ++i)
            tooMany << QStringLiteral("10.201.2.%1").arg(i + 1);
        QTest::newRow("a name") << QVariantList{QStringList{kNear, QStringLiteral("example.com")}} << invalid
                                << QStringLiteral("Address 2 of the list is not a single host's unicast address");
        QTest::newRow("loopback") << QVariantList{QStringList{QStringLiteral("127.0.0.1")}} << invalid
                                  << QStringLiteral("Address 1 of the list is not a single host's unicast address");
        QTest::newRow("broadcast") << QVariantList{QStringList{QStringLiteral("255.255.255.255")}} << invalid
                                   << QStringLiteral("Address 1 of the list is not a single host's unicast address");
        QTest::newRow("65 addresses") << QVariantList{tooMany} << QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded")
                                      << QStringLiteral("At most 64 addresses may be asked at once");
        QTest::newRow("not a list") << QVariantList{kNear} << invalid << QString();
    }
    void unusableListIsRefused() {
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, message);
        const QDBusMessage reply = callPing(arguments);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        if (!message.isEmpty())
            QCOMPARE(reply.errorMessage(), message);
    }

    // A measurement under way holds up none of the same caller's other
    // requests (the window's tunnel control shares its bus connection), but
    // a second Ping waits its turn.
    void pingHoldsUpNothingElse() {
        QDBusMessage ping = QDBusMessage::createMethodCall(tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface,
                                                           tunnel_service::kPing);
        // Nobody answers: the call takes the whole of its few seconds.
        ping.setArguments({QStringList(tunnel_service::kMaxPingAddresses, kNobody)});
        QDBusPendingCall first = bus_->connection().asyncCall(ping, 20000);
        const QDBusMessage second = callPing({QStringList{kNear}});
        QCOMPARE(second.errorName(), QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"));
        QCOMPARE(second.errorMessage(), QStringLiteral("An earlier Ping of this caller is still being answered"));
        const QDBusMessage inspect = bus_->connection().call(
            QDBusMessage::createMethodCall(tunnel_service::kBusName, tunnel_service::kObjectPath, tunnel_service::kInterface, tunnel_service::kInspect),
            QDBus::Block, 20000);
        QCOMPARE(inspect.type(), QDBusMessage::ReplyMessage);
        first.waitForFinished();
        QCOMPARE(first.reply().type(), QDBusMessage::ReplyMessage);
    }

    // 64 addresses are answered at once, each in its place; those the
    // service's pace left no room for say so, to be asked again.
    void fullListIsAnsweredInTime() {
        QStringList addresses;
        for (int i = 0; i < 64; ++i)
            addresses << (i % 2 ? kFar : kNear);
        QElapsedTimer clock;
        clock.start();
        const QDBusMessage reply = callPing({addresses});
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(reply.signature(), QStringLiteral("a(sx)"));
        const QDBusArgument answer = reply.arguments().constFirst().value<QDBusArgument>();
        int measured = 0;
        int left = 0;
        int index = 0;
        answer.beginArray();
        while (!answer.atEnd()) {
            QString address;
            qint64 roundTrip = 0;
            answer.beginStructure();
            answer >> address >> roundTrip;
            answer.endStructure();
            QCOMPARE(address, addresses.value(index++));
            if (roundTrip >= 0)
                ++measured;
            else if (roundTrip == tunnel_service::kPingNotProbed)
                ++left;
        }
        answer.endArray();
        qInfo("64 addresses: %d measured, %d left for later, answered in %lld ms", measured, left, elapsed);
        QCOMPARE(index, 64);
        QVERIFY(measured > 0);
        QVERIFY(left > 0);
    }
};

QTEST_GUILESS_MAIN(TestServiceLatency)
#include "test_service_latency.moc"
