// The Locations page's latencies in the real window, measured with real echo
// requests: the window and the development backend run in the client
// namespace of a lab whose router answers after 5 ms and whose server after
// 40 ms; a third address answers never. The page shows each place's round
// trip, each country's best and the fastest location, whose CONNECT
// chooses it and connects. A stand-in takes the tunnel service's place: its
// tunnel gives no sign of life, so the panel's health line soon says so and
// offers the fastest other place of the country.
#include "app/app.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/menu_page.h"
#include "platform/linux/icmp_pinger.h"
#include "support/echo_hosts.h"
#include "support/netns_lab.h"
#include "support/window_driver.h"
#include "support/window_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace corvanta;
using corvanta::test::EchoHosts;
using corvanta::test::findItem;
using corvanta::test::NetnsEntered;
using corvanta::test::NetnsLab;
using corvanta::test::wait;

namespace {

QJsonObject location(const QString &ip, const QString &country, const QString &place) {
    return {{QStringLiteral("host_ip"), ip},
            {QStringLiteral("host_name"), place.toLower() + QStringLiteral(".corvanta.test")},
            {QStringLiteral("host_country"), country},
            {QStringLiteral("host_state"), place}};
}

} // namespace

class TestLocationsLatency : public corvanta::test::WindowTest {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<EchoHosts> hosts_;
    std::unique_ptr<NetnsEntered> inClient_;

    QQuickItem *find(const QString &name) const { return findItem(currentScreen(), name); }
    QObject *stateObject() const { return currentScreen()->property("screenState").value<QObject *>(); }
    QString textOf(const QString &name) const {
        QQuickItem *item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    void click(const QString &name) {
        QTRY_VERIFY2(find(name), qPrintable(name));
        test::clickItem(window_, find(name), test::WhenHidden::waitForIt);
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        lab_ = std::make_unique<NetnsLab>();
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        hosts_ = std::make_unique<EchoHosts>();
        QVERIFY2(hosts_->addNearAndFar(*lab_, &error), qPrintable(error));
        // The backend and the window both in the client namespace: the
        // backend on its loopback, the window's echo requests out of its link.
        inClient_ = std::make_unique<NetnsEntered>(lab_->client);
        QVERIFY2(inClient_->isValid(), qPrintable(inClient_->error()));
        QVERIFY(startWindowApp([](Platform &platform) { platform.pinger = std::make_shared<IcmpPinger>(); }));
    }
    void init() { startTestAfresh(); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() {
        app_.reset();
        server_.stop();
        inClient_.reset();
        hosts_.reset();
        lab_.reset();
    }

    void fastestLocationAndLatencies() {
        test::storeSignIn(server_, *app_);
        wait(app_->stores().preferences->setString(keys::isFirstTimeLoaded, QStringLiteral("yes")));
        const QJsonArray catalogue{location(NetnsLab::kServerAddress, QStringLiteral("JP"), QStringLiteral("Tokyo")),
                                   location(NetnsLab::kClientGateway, QStringLiteral("DE"), QStringLiteral("Frankfurt")),
                                   location(QStringLiteral("10.201.2.99"), QStringLiteral("DE"), QStringLiteral("Berlin")),
                                   location(NetnsLab::kServerAddress, QStringLiteral("DE"), QStringLiteral("Munich")),
                                   location(QStringLiteral("10.201.2.99"), QStringLiteral("AU"), QStringLiteral("Sydney"))};
        server_.override(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"),
                         QJsonDocument(QJsonObject{{QStringLiteral("locations"), catalogue}}).toJson(QJsonDocument::Compact), 0);
        auto serverList = app_->controllers().find<ServerListController>();
        QTRY_VERIFY_WITH_TIMEOUT(!serverList->isLoading(), 10000);
        wait(serverList->getServerList());
        QVERIFY(test::showMainWindow(engine_, window_));
        stateObject()->setProperty("selectedPage", QVariant::fromValue(MenuPage::Location));

        // Opening the page measures; the fastest shows once the first round is in.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("fastestTitle")), QStringLiteral("Germany, Frankfurt"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!app_->latencyMeter()->isMeasuring(), 30000);
        const int nearMs = app_->latencyMeter()->latency(NetnsLab::kClientGateway).milliseconds;
        const int farMs = app_->latencyMeter()->latency(NetnsLab::kServerAddress).milliseconds;
        qInfo("latency rows: Frankfurt %d ms, Tokyo %d ms", nearMs, farMs);
        QCOMPARE(textOf(QStringLiteral("fastestLatency")), QStringLiteral("%1 ms").arg(nearMs));
        click(QStringLiteral("group:0"));
        QTRY_VERIFY(find(QStringLiteral("group:2")));
        click(QStringLiteral("group:2"));
        QTRY_VERIFY(find(QStringLiteral("group:6")));
        click(QStringLiteral("group:6"));
        QTRY_VERIFY(find(QStringLiteral("location:4")));
        QCOMPARE(textOf(QStringLiteral("latency:group:0")), QStringLiteral("%1 ms").arg(farMs));
        QCOMPARE(textOf(QStringLiteral("latency:0")), QStringLiteral("%1 ms").arg(farMs));
        QCOMPARE(textOf(QStringLiteral("latency:group:2")), QStringLiteral("%1 ms").arg(nearMs));
        QCOMPARE(textOf(QStringLiteral("latency:1")), QStringLiteral("%1 ms").arg(nearMs));
        QCOMPARE(textOf(QStringLiteral("latency:2")), QStringLiteral("Unreachable"));
        QCOMPARE(textOf(QStringLiteral("latency:3")), QStringLiteral("%1 ms").arg(farMs));
        QCOMPARE(textOf(QStringLiteral("latency:group:6")), QStringLiteral("Unreachable"));
        QCOMPARE(textOf(QStringLiteral("latency:4")), QStringLiteral("Unreachable"));
        test::screenshot(window_, QStringLiteral("locations-latency"));

        // CONNECT on it chooses the fastest location and connects there.
        tunnel_->onCall = [this](const QString &call) {
            if (call == QLatin1String("start")) {
                tunnel_->report(TunnelStage::connecting);
                tunnel_->report(TunnelStage::connected);
            } else if (call == QLatin1String("stop")) {
                tunnel_->report(TunnelStage::disconnecting);
                tunnel_->report(TunnelStage::disconnected);
            }
        };
        click(QStringLiteral("fastestConnectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(app_->stores().preferences->getString(keys::hostIp), std::optional<QString>(NetnsLab::kClientGateway),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 1, 20000);

        // The stand-in's tunnel answers nothing: no signal, with the way out.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(QStringLiteral("healthText")).left(31), QStringLiteral("No signal: No reply from the se"), 30000);
        QVERIFY2(QRegularExpression(QStringLiteral("^No signal: No reply from the server for [0-9]+ s$"))
                     .match(textOf(QStringLiteral("healthText")))
                     .hasMatch(),
                 qPrintable(textOf(QStringLiteral("healthText"))));
        QTRY_VERIFY(find(QStringLiteral("healthReconnectButton"))->isVisible());
        QCOMPARE(textOf(QStringLiteral("healthSwitchButton")), QStringLiteral("Switch to the fastest in Germany"));
        test::screenshot(window_, QStringLiteral("panel-no-signal"));
        click(QStringLiteral("healthSwitchButton"));
        QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 2, 20000);
        QCOMPARE(app_->stores().preferences->getString(keys::hostState), std::optional<QString>(QStringLiteral("Munich")));
        // Still silent: Reconnect brings the tunnel back to the same place.
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("healthReconnectButton"))->isVisible(), 30000);
        click(QStringLiteral("healthReconnectButton"));
        QTRY_COMPARE_WITH_TIMEOUT(tunnel_->starts.size(), 3, 20000);
        QCOMPARE(app_->stores().preferences->getString(keys::hostState), std::optional<QString>(QStringLiteral("Munich")));
    }
};

QTEST_MAIN(TestLocationsLatency)
#include "test_locations_latency.moc"
