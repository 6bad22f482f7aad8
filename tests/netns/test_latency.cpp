// The locations' latency, measured with real echo requests from a network
// namespace of the test's own to hosts at a distance: the router answers
// after 5 ms, the server after 40 ms (each through a responder, the kernel's
// own answers off), and an address beyond the router that nobody holds
// answers never. The Locations page's state offers the faster one.

#include "controller/latency_meter.h"
#include "core/preference_store.h"
#include "home/server_selection/locations_page_state.h"
#include "platform/linux/icmp_pinger.h"
#include "support/echo_hosts.h"
#include "support/netns_lab.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kNear = NetnsLab::kClientGateway; // the router, 5 ms away
const QString kFar = NetnsLab::kServerAddress;  // the server, 40 ms away
const QString kNobody = QStringLiteral("10.201.2.99");

// The main screen as far as the page needs it here: nothing is chosen.
class IdleScreen : public LocationChoice::Screen {
public:
    std::optional<QString> profileEmail() const override { return QStringLiteral("demo@corvanta.test"); }
    std::optional<QString> profileUsername() const override { return QStringLiteral("demo"); }
    bool firstRunDone() const override { return true; }
    void setFirstRunDone() override {}
    void rebuild() override {}
    void openProgressDialog() override {}
    void closeProgressDialog() override {}
    void saveWireGuardCredentials(const QJsonObject &) override {}
    QCoro::Task<ServerMap> loadSavedServerData() override { co_return ServerMap(); }
    void replaceScreen() override {}
};

QJsonObject location(const QString &ip, const QString &country, const QString &place) {
    return {{QStringLiteral("host_ip"), ip},
            {QStringLiteral("host_name"), place.toLower() + QStringLiteral(".corvanta.test")},
            {QStringLiteral("host_country"), country},
            {QStringLiteral("host_state"), place}};
}

} // namespace

class TestLatency : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<EchoHosts> hosts_;

    // Measures the three hosts from the client namespace.
    void measureFromClient(LatencyMeter &meter) {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        QCoro::waitFor(meter.measure());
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
    }
    void cleanupTestCase() {
        hosts_.reset();
        lab_.reset();
    }

    // Each place's round trip, each country's best and the fastest place
    // as the Locations page shows them.
    void fasterHostIsOffered() {
        IcmpPinger pinger;
        LatencyMeter meter(&pinger, [] { return true; });
        QTemporaryDir dir;
        auto preferences = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.json")));
        IdleScreen screen;
        const QJsonArray catalogue{location(kFar, QStringLiteral("JP"), QStringLiteral("Tokyo")),
                                   location(kNear, QStringLiteral("DE"), QStringLiteral("Frankfurt")),
                                   location(kNobody, QStringLiteral("DE"), QStringLiteral("Berlin")),
                                   location(kNobody, QStringLiteral("AU"), QStringLiteral("Sydney"))};
        LocationsPageState::Sources sources;
        sources.loggedIn = [] { return true; };
        sources.isLoading = [] { return false; };
        sources.locations = [catalogue]() -> std::optional<QJsonValue> { return QJsonValue(catalogue); };
        sources.latency = &meter;
        LocationsPageState page(sources, screen, {}, *preferences);
        page.rebuild();
        QCOMPARE(page.fastest(), QVariantMap());
        QCOMPARE(page.fastestNote(), QStringLiteral("Latency unknown"));

        measureFromClient(meter);
        const Latency near = meter.latency(kNear);
        const Latency far = meter.latency(kFar);
        qInfo("latency rows: %s %d ms, %s %d ms, %s %s", qPrintable(kNear), near.milliseconds, qPrintable(kFar), far.milliseconds,
              qPrintable(kNobody), meter.latency(kNobody).kind == Latency::Kind::Unreachable ? "unreachable" : "?");
        QCOMPARE(near.kind, Latency::Kind::Reachable);
        QCOMPARE(far.kind, Latency::Kind::Reachable);
        QCOMPARE(meter.latency(kNobody).kind, Latency::Kind::Unreachable);
        // The responders wait that long before they answer: no round trip is shorter.
        QVERIFY2(near.milliseconds >= EchoHosts::kNearMs, qPrintable(QString::number(near.milliseconds)));
        QVERIFY2(far.milliseconds >= EchoHosts::kFarMs, qPrintable(QString::number(far.milliseconds)));
        QVERIFY(near.isBetterThan(far));
        QCOMPARE(pinger.sentCount(), 3 * 3); // three probes to each of the three addresses

        QCOMPARE(page.fastest().value(QStringLiteral("title")).toString(), QStringLiteral("Germany, Frankfurt"));
        QCOMPARE(page.fastest().value(QStringLiteral("latencyText")).toString(), QStringLiteral("%1 ms").arg(near.milliseconds));
        QCOMPARE(page.fastestNote(), QString());
        // The groups in catalogue order (Japan, Germany, Australia), all
        // open: each group shows its best, each place its own.
        LocationListModel &groups = page.groups();
        for (int g = 2; g >= 0; --g)
            groups.toggleGroup(groups.rowOfGroup(g));
        QStringList rows;
        for (int row = 0; row < groups.rowCount(); ++row) {
            const QModelIndex index = groups.index(row);
            rows << index.data(LocationListModel::TitleRole).toString() + QStringLiteral(": ")
                        + index.data(LocationListModel::LatencyTextRole).toString();
        }
        const QString nearText = QStringLiteral("%1 ms").arg(near.milliseconds);
        const QString farText = QStringLiteral("%1 ms").arg(far.milliseconds);
        QCOMPARE(rows, (QStringList{QStringLiteral("Japan: ") + farText, QStringLiteral("Tokyo: ") + farText,
                                    QStringLiteral("Germany: ") + nearText, QStringLiteral("Frankfurt: ") + nearText,
                                    QStringLiteral("Berlin: Unreachable"), QStringLiteral("Australia: Unreachable"),
                                    QStringLiteral("Sydney: Unreachable")}));
    }

    // Where the system lets nobody of this user's groups open ping
    // sockets, every latency stays unknown and the page says why; while
    // probes are not allowed (a tunnel is up), nothing is sent at all.
    void nothingSentWhenNotAllowed_data() {
        QTest::addColumn<bool>("pingSockets");
        QTest::addColumn<bool>("mayProbe");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("notAllowed");
        QTest::newRow("no ping sockets") << false << true << 0 << true;
        QTest::newRow("a tunnel is up") << true << false << 0 << false;
    }
    void nothingSentWhenNotAllowed() {
        QFETCH(bool, pingSockets);
        QFETCH(bool, mayProbe);
        QFETCH(int, sent);
        QFETCH(bool, notAllowed);
        QVERIFY(EchoHosts::allowPingSockets(*lab_, lab_->client, pingSockets));
        const auto restore = qScopeGuard([this] { EchoHosts::allowPingSockets(*lab_, lab_->client, true); });
        IcmpPinger pinger;
        LatencyMeter meter(&pinger, [mayProbe] { return mayProbe; });
        meter.setHosts({kNear, kFar});
        measureFromClient(meter);
        QCOMPARE(pinger.sentCount(), sent);
        QCOMPARE(meter.echoNotAllowed(), notAllowed);
        QCOMPARE(meter.latency(kNear).kind, Latency::Kind::Unknown);
        QCOMPARE(meter.latency(kFar).kind, Latency::Kind::Unknown);
    }

    // A measurement that ran stays for the minimum interval: opening the
    // page again sends nothing more.
    void measuredAtMostOncePerInterval() {
        NetnsEntered inClient(lab_->client);
        QVERIFY2(inClient.isValid(), qPrintable(inClient.error()));
        IcmpPinger pinger;
        LatencyMeter::Options options;
        options.probesPerHost = 1;
        LatencyMeter meter(&pinger, [] { return true; }, options);
        meter.setHosts({kNear});
        meter.measureIfDue();
        QTRY_VERIFY_WITH_TIMEOUT(!meter.isMeasuring() && meter.latency(kNear).kind == Latency::Kind::Reachable, 20000);
        meter.measureIfDue();
        QCOMPARE(meter.isMeasuring(), false);
        QCOMPARE(meter.measurementsStarted(), 1);
        QCOMPARE(pinger.sentCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLatency)
#include "test_latency.moc"
