/*
 * Runs the two public-address controllers against a local development server whose replies each
 * test can replace. IpController reads a plain-text echo reply and NetworkInfoController a JSON
 * one, and the data tables pair a reply with the text the controller must then show. One server
 * lives for the whole class and is reset before each test row, so overrides and request counts
 * start afresh. Signal spies and the captured debug log show how often a change was announced, not
 * just what the final value is. Controllers given a scripted connectivity monitor get their
 * network events from the test itself.
 */
#include "support/net_helpers.h"
#include "controller/network_controller.h"
#include "controller/public_ip_controller.h"
#include "support/devserver.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace corvanta;
using corvanta::test::DevServer;
using corvanta::test::LogCapture;

using corvanta::test::closedPort;

namespace {

// The server's own names for the two paths, used to override replies and to count requests. The
// controllers get real URLs from echoUrl() and geoIpUrl() instead.
const QString kEchoPath = QStringLiteral("echo:/");
const QString kGeoIpPath = QStringLiteral("geoip:/json/");

// Connectivity whose changes the test announces.
class ScriptedConnectivity : public ConnectivityMonitor {
public:
    QList<ConnectionKind> current() const override { return kinds; }
    // Stores the list before emitting, so a slot that asks current() during the signal gets the
    // new state.
    void announce(QList<ConnectionKind> next) {
        kinds = next;
        Q_EMIT changed(kinds);
    }
    // Starts connected; a test that wants the offline state has to announce it.
    QList<ConnectionKind> kinds{ConnectionKind::ethernet};
};

// The entries of the diagnostic log (qDebug) while it lives.
class DiagnosticCapture {
public:
    // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing and
    // finds its object through the static pointer. Messages of other types are dropped while it
    // lives, not passed on to the previous handler.
    DiagnosticCapture() {
        current = this;
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtDebugMsg && current)
                current->entries << message;
        });
    }
    // Puts the old handler back before clearing the pointer, so later messages go where they went
    // before.
    ~DiagnosticCapture() {
        qInstallMessageHandler(previous_);
        current = nullptr;
    }
    QStringList entries;

private:
    // Allows one capture at a time: a second would take over this pointer and clear it when it
    // ends.
    static inline DiagnosticCapture *current = nullptr;
    QtMessageHandler previous_;
};

} // namespace

class TestPublicAddress : public QObject {
    Q_OBJECT

private:
    DevServer server_;

private Q_SLOTS:
    // A failed check here makes Qt Test skip the test functions, which could not run without the
    // server.
    void initTestCase() { QVERIFY(server_.start()); }
    void init() { server_.reset(); }

    void echoReply_data() {
        QTest::addColumn<int>("status"); // 0: the devserver's own reply; -1: nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<PublicAddress::Lookup>("lookup");
        QTest::addColumn<QString>("expected"); // what a credential request sends
        const auto known = PublicAddress::Lookup::Known;
        const auto failed = PublicAddress::Lookup::Failed;
        // The expected text has no line break, so the controller has to trim the body.
        QTest::newRow("own address with line break") << 0 << QByteArray() << known << "127.0.0.1";
        QTest::newRow("blanks and CRLF") << 200 << QByteArray(" 203.0.113.5 \r\n") << known << "203.0.113.5";
        // Answered, though with nothing: as empty as before the answer.
        QTest::newRow("empty 204") << 204 << QByteArray() << known << "";
        // The body is a well-formed address on purpose: only the status can make this a failure.
        QTest::newRow("404") << 404 << QByteArray("203.0.113.5") << failed << "Error fetching IP";
        QTest::newRow("503") << 503 << QByteArray("busy") << failed << "Error fetching IP";
        QTest::newRow("unreachable") << -1 << QByteArray() << failed << "Error fetching IP";
        // Replies up to 64 KiB are taken; a larger one is a failure.
        QTest::newRow("64 KiB") << 200 << QByteArray("203.0.113.6").leftJustified(64 * 1024, ' ') << known << "203.0.113.6";
        // 65,537 bytes, of which 11 are the address and the rest blanks. Trimming would give a
        // good address, so only the size can fail it.
        QTest::newRow("64 KiB and a byte") << 200 << QByteArray("203.0.113.6").leftJustified(64 * 1024 + 1, ' ') << failed
                                           << "Error fetching IP";
    }

    void echoReply() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(PublicAddress::Lookup, lookup);
        QFETCH(QString, expected);
        // Only a positive status installs an override. With 0 the server answers by itself, and
        // with -1 the controller is pointed at a closed port instead.
        if (status > 0)
            server_.override(kEchoPath, status, QStringLiteral("text/plain"), body);
        IpController controller(status < 0 ? QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()) : server_.echoUrl());
        QSignalSpy changed(&controller, &Controller::changed);
        controller.onInit();
        // No event loop has run since onInit(), so this first change must be emitted inside that
        // call.
        QCOMPARE(changed.size(), 1); // at the start, before the reply
        QCOMPARE(controller.publicAddress().lookup, PublicAddress::Lookup::Pending);
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 10000);
        QCOMPARE(controller.publicAddress().lookup, lookup);
        QCOMPARE(controller.publicIp(), expected);
        // Gives a surplus third notification time to show up before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(changed.size(), 2);
    }

    // Each geo-IP reply after an earlier one that named 198.51.100.1.
    void geoIpReply_data() {
        QTest::addColumn<int>("status"); // 0: the devserver's own reply
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // "unchanged" or the new value
        QTest::newRow("own address") << 0 << QByteArray() << "127.0.0.1";
        QTest::newRow("query text") << 200 << QByteArray(R"({"status":"success","query":"203.0.113.9"})") << "203.0.113.9";
        QTest::newRow("status not looked at") << 404 << QByteArray(R"({"query":"203.0.113.10"})") << "203.0.113.10";
        // A missing or null query replaces the address with "Unknown", while a query of another
        // type, or a reply that is no JSON object, leaves the old address standing.
        QTest::newRow("query missing") << 200 << QByteArray(R"({"status":"fail"})") << "Unknown";
        QTest::newRow("query null") << 200 << QByteArray(R"({"query":null})") << "Unknown";
        QTest::newRow("query a number") << 200 << QByteArray(R"({"query":2130706433})") << "unchanged";
        QTest::newRow("query an object") << 200 << QByteArray(R"({"query":{"ip":"203.0.113.9"}})") << "unchanged";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << "unchanged";
        QTest::newRow("list") << 200 << QByteArray(R"(["203.0.113.9"])") << "unchanged";
        // Replies up to 64 KiB are taken; a larger one is a failure, even
        // when what has arrived of it would decode.
        QTest::newRow("64 KiB") << 200 << QByteArray(R"({"query":"203.0.113.12"})").leftJustified(64 * 1024, ' ')
                                << "203.0.113.12";
        // Blanks after the object are valid JSON, so the extra byte is the only reason to refuse
        // this reply.
        QTest::newRow("64 KiB and a byte") << 200 << QByteArray(R"({"query":"203.0.113.12"})").leftJustified(64 * 1024 + 1, ' ')
                                           << "unchanged";
    }

    void geoIpReply() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        // The first fetch sets a known address. Without it, "unchanged" would mean an empty string
        // and could not be told from a controller that had fetched nothing.
        server_.override(kGeoIpPath, 200, QStringLiteral("application/json"), R"({"query":"198.51.100.1"})");
        NetworkInfoController controller(nullptr, server_.geoIpUrl());
        QCoro::waitFor(controller.fetchIP());
        QCOMPARE(controller.ipAddress(), QStringLiteral("198.51.100.1"));

        if (status > 0)
            server_.override(kGeoIpPath, status, QStringLiteral("application/json"), body);
        else
            server_.reset();

        // The captures and spies start after the first fetch, so they record the second one alone.
        LogCapture debugLog;
        DiagnosticCapture diagnostics;
        QSignalSpy addressChanged(&controller, &NetworkInfoController::ipAddressChanged);
        QSignalSpy changed(&controller, &Controller::changed);
        const QString before = controller.ipAddress();
        QCoro::waitFor(controller.fetchIP());

        const QString now = expected == QLatin1String("unchanged") ? before : expected;
        QCOMPARE(controller.ipAddress(), now);
        QCOMPARE(addressChanged.size(), now == before ? 0 : 1);
        QCOMPARE(changed.size(), 0); // only the address's own notification
        QCOMPARE(diagnostics.entries, expected == QLatin1String("unchanged") ? QStringList() : QStringList{QStringLiteral("IP: ") + now});
        // The address may appear in the diagnostic output but not in the log that LogCapture
        // collects; on failure the collected lines are printed.
        QVERIFY2(debugLog.lines().filter(QStringLiteral("IP")).isEmpty(), qPrintable(debugLog.lines().join(QLatin1Char('\n'))));
    }

    // 50 MB from either service: stopped early, with or without a declared
    // length, and nothing of it is taken.
    void hugeRepliesAreFailures_data() {
        QTest::addColumn<bool>("geoIp");
        QTest::addColumn<bool>("streamed");
        QTest::newRow("geo-IP, length declared") << true << false;
        QTest::newRow("geo-IP, streamed") << true << true;
        QTest::newRow("echo, length declared") << false << false;
        QTest::newRow("echo, streamed") << false << true;
    }
    void hugeRepliesAreFailures() {
        QFETCH(bool, geoIp);
        QFETCH(bool, streamed);
        const QByteArray start = geoIp ? R"({"query":"203.0.113.13"})" : "203.0.113.13";
        // Pads the piece to 1000 bytes: the geo-IP answer takes 24 and blanks the other 976. With
        // 50 * 1000 pieces the reply comes to 50,000,000 bytes.
        const QByteArray filler(1000, ' ');
        // The first piece holds a whole answer; the rest is blanks.
        server_.overrideRepeated(geoIp ? kGeoIpPath : kEchoPath, 200, QStringLiteral("text/plain"), start + filler.mid(start.size()),
                                 50 * 1000, streamed);
        if (geoIp) {
            // A new controller has no earlier address, so a refused reply leaves the string empty.
            NetworkInfoController controller(nullptr, server_.geoIpUrl());
            QCoro::waitFor(controller.fetchIP());
            QCOMPARE(controller.ipAddress(), QString());
        } else {
            IpController controller(server_.echoUrl());
            QSignalSpy changed(&controller, &Controller::changed);
            controller.onInit();
            // The first change comes from the start and the second from the failed lookup, as in
            // echoReply().
            QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 10000);
            QCOMPARE(controller.publicIp(), QStringLiteral("Error fetching IP"));
        }
    }

    // Losing every connection shows "fetching"; a connection coming back
    // fetches again.
    void connectivityChanges() {
        auto connectivity = std::make_unique<ScriptedConnectivity>();
        // The controller takes ownership of the monitor below, so this raw pointer is good only as
        // long as the controller lives.
        ScriptedConnectivity *events = connectivity.get();
        NetworkInfoController controller(std::move(connectivity), server_.geoIpUrl());
        QSignalSpy addressChanged(&controller, &NetworkInfoController::ipAddressChanged);
        controller.onInit();
        QTRY_COMPARE_WITH_TIMEOUT(controller.ipAddress(), QStringLiteral("127.0.0.1"), 10000);
        QCOMPARE(server_.requestCount(kGeoIpPath), 1);

        events->announce({ConnectionKind::none});
        QCOMPARE(controller.ipAddress(), QStringLiteral("fetching"));
        // Time for a wrongly started request to reach the server; the count must stay at 1.
        QTest::qWait(100);
        QCOMPARE(server_.requestCount(kGeoIpPath), 1);

        // The list still contains none, but the vpn beside it is enough to count as connected and
        // to fetch again.
        events->announce({ConnectionKind::none, ConnectionKind::vpn});
        QTRY_COMPARE_WITH_TIMEOUT(controller.ipAddress(), QStringLiteral("127.0.0.1"), 10000);
        QCOMPARE(server_.requestCount(kGeoIpPath), 2);
        QCOMPARE(addressChanged.size(), 3);
    }

    // A screen replaced while its fetch runs: the reply finds no controller,
    // and nothing is set or logged.
    void controllerGoneBeforeReply() {
        server_.override(kGeoIpPath, 200, QStringLiteral("application/json"), R"({"query":"198.51.100.2"})", 1, false, 300);
        server_.override(kEchoPath, 200, QStringLiteral("text/plain"), "198.51.100.3\n", 1, false, 300);
        DiagnosticCapture diagnostics;
        auto network = std::make_unique<NetworkInfoController>(nullptr, server_.geoIpUrl());
        auto ip = std::make_unique<IpController>(server_.echoUrl());
        network->onInit();
        ip->onInit();
        // Both requests must have reached the server before the controllers are destroyed;
        // otherwise no reply would be under way.
        QTRY_COMPARE_WITH_TIMEOUT(server_.requestCount(kGeoIpPath) + server_.requestCount(kEchoPath), 2, 5000);
        network.reset();
        ip.reset();
        // Twice the 300 given to the overrides, so both replies can arrive while the capture is
        // still in place.
        QTest::qWait(600);
        // A geo-IP reply that is taken logs an "IP: " entry, as geoIpReply() checks, so an empty
        // list means it was not taken.
        QVERIFY(diagnostics.entries.isEmpty());
    }

    // With no connection at start the first fetch fails and the address stays
    // empty until an event says otherwise.
    void firstFetchWithoutConnection() {
        auto connectivity = std::make_unique<ScriptedConnectivity>();
        ScriptedConnectivity *events = connectivity.get();
        // The monitor still reports ethernet here; the fetch fails because nothing listens on the
        // port.
        NetworkInfoController controller(std::move(connectivity), QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        DiagnosticCapture diagnostics;
        QCoro::waitFor(controller.fetchIP());
        QCOMPARE(controller.ipAddress(), QString());
        QVERIFY(diagnostics.entries.isEmpty());
        // Called by itself rather than through onInit(), which in connectivityChanges() also leads
        // to a request.
        controller.monitorNetworkChanges();
        events->announce({ConnectionKind::none});
        QCOMPARE(controller.ipAddress(), QStringLiteral("fetching"));
    }
};

// Supplies a QCoreApplication, whose event loop the network replies and the QTRY waits depend on,
// without needing a display.
QTEST_GUILESS_MAIN(TestPublicAddress)
#include "test_public_address.moc"
