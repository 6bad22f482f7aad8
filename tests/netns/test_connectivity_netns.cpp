// Connectivity events from the real monitor in a network namespace of the
// test's own: taking the default route away and back is seen as an event,
// and the geo-IP address turns "fetching" and back.
#include "controller/network_controller.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "support/devserver.h"
#include "support/netns_lab.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <memory>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::NetnsEntered;
using corvanta::test::runTool;

namespace {
// Two ends of a veth pair, both in the namespace: the default route goes out
// of the first.
const QString kLink = QStringLiteral("cvconn0");
const QString kPeer = QStringLiteral("cvconn1");
// A tunnel link (kind "tun") without a program behind it: its routes are
// enough for the monitor.
const QString kTunnel = QStringLiteral("cvtun0");
}

class TestConnectivityNetns : public QObject {
    Q_OBJECT

private:
    QString ns_ = QStringLiteral("cvconn-%1").arg(::getpid());
    bool created_ = false;
    std::unique_ptr<NetnsEntered> entered_;

    bool ip(const QStringList &arguments, QString *error = nullptr) {
        const auto result = runTool(QStringList{QStringLiteral("ip"), QStringLiteral("-n"), ns_} + arguments);
        if (!result.ok() && error)
            *error = QStringLiteral("ip ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + result.standardError.trimmed();
        return result.ok();
    }

    void removeNamespace() {
        entered_.reset();
        if (created_)
            runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("delete"), ns_});
        created_ = false;
    }

private Q_SLOTS:
    void initTestCase() {
        if (::geteuid() != 0)
            QSKIP("needs root to create a network namespace");
        if (const auto why = corvanta::test::NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        const auto added = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"), ns_});
        if (!added.ok())
            QSKIP(qPrintable(QStringLiteral("ip netns add failed: ") + added.standardError.trimmed()));
        created_ = true;
        // One link with an address; the default route decides connectivity.
        QString error;
        QVERIFY2(ip({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")}, &error), qPrintable(error));
        QVERIFY2(ip({QStringLiteral("link"), QStringLiteral("add"), kLink, QStringLiteral("type"), QStringLiteral("veth"),
                     QStringLiteral("peer"), QStringLiteral("name"), kPeer}, &error),
                 qPrintable(error));
        QVERIFY2(ip({QStringLiteral("address"), QStringLiteral("add"), QStringLiteral("10.203.0.2/24"), QStringLiteral("dev"), kLink}, &error),
                 qPrintable(error));
        QVERIFY2(ip({QStringLiteral("link"), QStringLiteral("set"), kPeer, QStringLiteral("up")}, &error), qPrintable(error));
        QVERIFY2(ip({QStringLiteral("link"), QStringLiteral("set"), kLink, QStringLiteral("up")}, &error), qPrintable(error));
        QVERIFY2(ip({QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("via"),
                     QStringLiteral("10.203.0.1")}, &error),
                 qPrintable(error));
        // Everything made from here on (the monitor's netlink socket, the HTTP
        // client's thread, the development backend) lives in the namespace.
        entered_ = std::make_unique<NetnsEntered>(ns_);
        QVERIFY2(entered_->isValid(), qPrintable(entered_->error()));
    }

    void cleanupTestCase() { removeNamespace(); }

    void defaultRouteComesAndGoes() {
        DevServer server;
        QVERIFY(server.start());

        auto monitor = std::make_unique<NetlinkConnectivityMonitor>();
        QVERIFY(monitor->isActive());
        // The veth link is an Ethernet one.
        QCOMPARE(monitor->current(), QList<ConnectionKind>{ConnectionKind::ethernet});
        QSignalSpy events(monitor.get(), &ConnectivityMonitor::changed);

        NetworkInfoController controller(std::move(monitor), server.geoIpUrl());
        controller.onInit();
        QTRY_COMPARE_WITH_TIMEOUT(controller.ipAddress(), QStringLiteral("127.0.0.1"), 10000);
        const int fetchesBefore = server.requestCount(QStringLiteral("geoip:/json/"));

        const auto restoreRoute = qScopeGuard([&] {
            ip({QStringLiteral("route"), QStringLiteral("replace"), QStringLiteral("default"), QStringLiteral("via"), QStringLiteral("10.203.0.1")});
        });
        QString error;
        QVERIFY2(ip({QStringLiteral("route"), QStringLiteral("delete"), QStringLiteral("default")}, &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(controller.ipAddress(), QStringLiteral("fetching"), 10000);
        QVERIFY(!events.isEmpty());
        QCOMPARE(events.last().at(0).value<QList<ConnectionKind>>(), QList<ConnectionKind>{ConnectionKind::none});

        const qsizetype eventsBefore = events.size();
        QVERIFY2(ip({QStringLiteral("route"), QStringLiteral("add"), QStringLiteral("default"), QStringLiteral("via"), QStringLiteral("10.203.0.1")}, &error),
                 qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(controller.ipAddress(), QStringLiteral("127.0.0.1"), 10000);
        QVERIFY(events.size() > eventsBefore);
        QCOMPARE(events.last().at(0).value<QList<ConnectionKind>>(), QList<ConnectionKind>{ConnectionKind::ethernet});
        QCOMPARE(server.requestCount(QStringLiteral("geoip:/json/")), fetchesBefore + 1);
    }

    // A tunnel that takes all traffic leaves the main default route alone:
    // it adds the two half routes, or a default route in a table of its own
    // that a policy rule selects. Either counts as a VPN connection; one half
    // alone, or a table that no rule selects, does not.
    void tunnelRoutesCountAsAVpn_data() {
        QTest::addColumn<QList<QStringList>>("commands");
        QTest::addColumn<QList<ConnectionKind>>("kinds");
        const QList<ConnectionKind> ethernet{ConnectionKind::ethernet};
        const QList<ConnectionKind> withVpn{ConnectionKind::ethernet, ConnectionKind::vpn};
        QTest::newRow("half routes") << QList<QStringList>{{"route", "add", "0.0.0.0/1", "dev", kTunnel},
                                                            {"route", "add", "128.0.0.0/1", "dev", kTunnel}}
                                     << withVpn;
        QTest::newRow("one half only") << QList<QStringList>{{"route", "add", "128.0.0.0/1", "dev", kTunnel}} << ethernet;
        QTest::newRow("default route in a table a rule selects")
            << QList<QStringList>{{"route", "add", "default", "dev", kTunnel, "table", "51820"},
                                  {"rule", "add", "not", "fwmark", "51820", "table", "51820"}}
            << withVpn;
        QTest::newRow("default route in a table no rule selects")
            << QList<QStringList>{{"route", "add", "default", "dev", kTunnel, "table", "51821"}} << ethernet;
    }
    void tunnelRoutesCountAsAVpn() {
        QFETCH(QList<QStringList>, commands);
        QFETCH(QList<ConnectionKind>, kinds);
        QString error;
        QVERIFY2(ip({"tuntap", "add", "dev", kTunnel, "mode", "tun"}, &error), qPrintable(error));
        const auto removeTunnel = qScopeGuard([&] {
            ip({"rule", "delete", "table", "51820"});
            ip({"link", "delete", kTunnel});
        });
        QVERIFY2(ip({"link", "set", kTunnel, "up"}, &error), qPrintable(error));
        QVERIFY2(ip({"address", "add", "10.204.0.2/32", "dev", kTunnel}, &error), qPrintable(error));

        NetlinkConnectivityMonitor monitor;
        QVERIFY(monitor.isActive());
        QCOMPARE(monitor.current(), QList<ConnectionKind>{ConnectionKind::ethernet});
        QSignalSpy events(&monitor, &ConnectivityMonitor::changed);
        for (const QStringList &command : commands)
            QVERIFY2(ip(command, &error), qPrintable(error));
        if (kinds.size() > 1) {
            QTRY_COMPARE_WITH_TIMEOUT(monitor.current(), kinds, 5000);
            QCOMPARE(events.last().at(0).value<QList<ConnectionKind>>(), kinds);
        } else {
            QTest::qWait(500);
            QCOMPARE(monitor.current(), kinds);
            QVERIFY(events.isEmpty());
        }
        // The tunnel going away is a change back.
        const qsizetype before = events.size();
        QVERIFY2(ip({"link", "delete", kTunnel}, &error), qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(monitor.current(), QList<ConnectionKind>{ConnectionKind::ethernet}, 5000);
        QCOMPARE(events.size() > before, kinds.size() > 1);
    }
};

QTEST_GUILESS_MAIN(TestConnectivityNetns)
#include "test_connectivity_netns.moc"
