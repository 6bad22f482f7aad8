/*
 * Drives the server list controller through its real repository and HTTP client against a local
 * development server. The tests follow three things at once: the controller's cached catalogue and
 * credentials, its loading flag with the changed signal, and the requests the server saw. Server
 * overrides supply the odd replies, and they have to be set before the call they are meant for.
 * Calls that return a task are awaited with QCoro::waitFor; onInit and refreshIfMissing return at
 * once, so those tests poll the loading flag instead.
 */
#include "controller/server_list_controller.h"
#include "data/dio_client.h"
#include "data/server_list_repo.h"
#include "support/devserver.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace corvanta;
using namespace std::chrono_literals;
using corvanta::test::DevServer;

namespace {

// These paths serve both to override a reply and to look up what the server recorded, so they must
// match the ones the repository requests.
const QString kLocationsPath = QStringLiteral("/api/getlocationswg");
const QString kIssuePath = QStringLiteral("/api/wg-auth");
const QString kReleasePath = QStringLiteral("/api/wg-app-disconnect");

// The controller with its repository, its client and an in-memory protected
// store holding `token`.
struct Catalogue {
    // Members are initialised in the order of their declaration, and each one uses those before
    // it: the repository takes the client and the store, the controller takes the repository. The
    // token function captures this, so the object has to stay where it was built. It reads the
    // store whenever it is called, which is why the token can be stored afterwards in the body.
    Catalogue(const QString &backendUrl, const QString &token)
        : secrets(std::make_unique<ProtectedStore>(nullptr)),
          dioClient(std::make_shared<DioClient>(backendUrl)),
          repo(std::make_shared<ServerListRepo>(dioClient.get(), Stores{nullptr, secrets.get()})),
          controller(repo, [this] { return secrets->get(QString()).value_or(QString()); }) {
        // An empty token writes nothing, which leaves the store as it is for a logged-out user.
        if (!token.isEmpty())
            QCoro::waitFor(secrets->set(QString(), token));
    }

    // Keep this order: destruction runs backwards, so the controller goes first and the store and
    // client its repository points to go last.
    std::unique_ptr<ProtectedStore> secrets;
    std::shared_ptr<DioClient> dioClient;
    std::shared_ptr<ServerListRepo> repo;
    ServerListController controller;
};

// Turns an optional JSON value into text that can be compared and shown in a failure. A missing
// value becomes the word absent, which no JSON text equals.
QString compact(const std::optional<QJsonValue> &value) {
    if (!value)
        return QStringLiteral("absent");
    // A JSON document takes only a list or an object at the top, so the value is wrapped in a list
    // and the outer brackets are cut off again: [] becomes [[]], four characters, and the middle
    // two give [] back.
    const QJsonDocument document(QJsonArray{*value});
    const QString text = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2);
}

} // namespace

class TestServerListController : public QObject {
    Q_OBJECT

private:
    DevServer server_;
    QString token_;

    // Keeps the event loop running while it polls, so that the reply can arrive. For fetches that
    // leave the caller no task to wait on.
    void waitUntilIdle(ServerListController &controller) {
        QTRY_VERIFY_WITH_TIMEOUT(!controller.isLoading(), 10000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server_.start()); }
    void init() {
        server_.reset();
        // Comes after the reset, so that the token belongs to the server state the test runs with.
        token_ = server_.login();
        QVERIFY(!token_.isEmpty());
    }

    void noRequestWhenLoggedOut() {
        Catalogue catalogue(server_.backendUrl(), QString());
        catalogue.controller.onInit();
        QVERIFY(!catalogue.controller.isLoading());
        QVERIFY(!catalogue.controller.refreshIfMissing());
        // Gives a request sent by mistake time to reach the server before the count is read.
        QTest::qWait(200);
        QCOMPARE(server_.requestCount(kLocationsPath), 0);
        QVERIFY(!catalogue.controller.locations().has_value());
    }

    void onInitFetchesForLoggedInAccount() {
        Catalogue catalogue(server_.backendUrl(), token_);
        // Attached before the fetch starts, otherwise the first signal would be missed.
        QSignalSpy changed(&catalogue.controller, &Controller::changed);
        catalogue.controller.onInit();
        // The flag is already up when onInit returns, so a view can show the loading state without
        // a gap.
        QVERIFY(catalogue.controller.isLoading());
        waitUntilIdle(catalogue.controller);
        // One fetch gives two signals, matching the loading flag going up and coming down.
        QCOMPARE(changed.size(), 2);
        QVERIFY(catalogue.controller.locations().has_value());
        const QJsonArray locations = catalogue.controller.locations()->toArray();
        QVERIFY(!locations.isEmpty());
        QVERIFY(locations.first().toObject().value(QStringLiteral("host_ip")).isString());
        QCOMPARE(catalogue.controller.locationsVariant().toList().size(), locations.size());
    }

    void secondCallWhileFetchingSendsNothing() {
        Catalogue catalogue(server_.backendUrl(), token_);
        // The reply is held back so that the first fetch is still pending when the second call is
        // made.
        server_.override(kLocationsPath, 200, QStringLiteral("application/json"), R"({"locations":[]})", 1, false, 300);
        // A QCoro task starts running when it is called, not when it is awaited, so this request
        // is under way before the next line.
        auto first = catalogue.controller.getServerList();
        QCoro::waitFor(catalogue.controller.getServerList()); // returns at once
        QVERIFY(catalogue.controller.isLoading());
        // The task can only be moved. It is awaited before the checks so that the count and the
        // catalogue are final.
        QCoro::waitFor(std::move(first));
        QCOMPARE(server_.requestCount(kLocationsPath), 1);
        QCOMPARE(compact(catalogue.controller.locations()), QStringLiteral("[]"));
    }

    // Each reply after a first successful fetch: the catalogue is replaced,
    // left as it was or becomes absent.
    void catalogueReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // compact JSON, "absent" or "unchanged"

        const QString json = QStringLiteral("application/json");
        // An empty list is still a catalogue: it replaces the old one and does not count as
        // absent.
        QTest::newRow("empty list") << 200 << json << QByteArray(R"({"locations":[]})") << "[]";
        // The expected text has its keys in alphabetical order, because Qt's JSON objects are
        // written sorted by key.
        QTest::newRow("one entry") << 200 << json
            << QByteArray(R"({"locations":[{"host_ip":"10.0.0.9","host_name":"x","host_country":"DE","host_state":"Berlin"}]})")
            << R"([{"host_country":"DE","host_ip":"10.0.0.9","host_name":"x","host_state":"Berlin"}])";
        // A well-formed object without the member clears the catalogue, while the unusable replies
        // further down leave it alone.
        QTest::newRow("no locations member") << 200 << json << QByteArray(R"({"servers":[]})") << "absent";
        // The body is valid JSON, but the label says text, so it is not taken as a decoded
        // catalogue.
        QTest::newRow("body as text") << 200 << QStringLiteral("text/plain") << QByteArray(R"({"locations":[]})") << "unchanged";
        QTest::newRow("list, not an object") << 200 << json << QByteArray("[]") << "unchanged";
        // Other success codes are not enough; the catalogue is replaced on 200 alone.
        QTest::newRow("201") << 201 << json << QByteArray(R"({"locations":[]})") << "unchanged";
        QTest::newRow("401") << 401 << json << QByteArray(R"({"locations":[]})") << "unchanged";
        QTest::newRow("500") << 500 << QStringLiteral("text/plain") << QByteArray("down") << "unchanged";
    }

    void catalogueReply() {
        QFETCH(int, status);
        QFETCH(QString, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        Catalogue catalogue(server_.backendUrl(), token_);
        QCoro::waitFor(catalogue.controller.getServerList());
        const QString before = compact(catalogue.controller.locations());
        // Makes sure there was a real list to keep. Without it, an unchanged row could pass by
        // comparing absent with absent.
        QVERIFY(before.startsWith(QLatin1Char('[')));

        server_.override(kLocationsPath, status, contentType, body);
        QSignalSpy changed(&catalogue.controller, &Controller::changed);
        QCoro::waitFor(catalogue.controller.getServerList());

        // Both signals are expected even when the data stays the same, since the loading flag
        // still changes twice.
        QCOMPARE(changed.size(), 2);
        QVERIFY(!catalogue.controller.isLoading());
        QCOMPARE(compact(catalogue.controller.locations()), expected == QLatin1String("unchanged") ? before : expected);
        // This tells presence, not length: the row with the empty list expects true.
        QCOMPARE(catalogue.controller.hasLocations(), expected != QLatin1String("absent"));
    }

    // A failed first fetch no longer leaves the catalogue missing for good:
    // a fresh main screen asks again.
    void refreshIfMissingRetriesAfterFailure() {
        Catalogue catalogue(server_.backendUrl(), token_);
        // The override is used up by the first fetch, so the retry below gets the server's normal
        // reply.
        server_.override(kLocationsPath, 401, QStringLiteral("text/plain"), "expired");
        catalogue.controller.onInit();
        waitUntilIdle(catalogue.controller);
        QVERIFY(!catalogue.controller.locations().has_value());

        QVERIFY(catalogue.controller.refreshIfMissing());
        QVERIFY(catalogue.controller.isLoading());
        QVERIFY(!catalogue.controller.refreshIfMissing()); // one fetch at a time
        waitUntilIdle(catalogue.controller);
        QVERIFY(catalogue.controller.locations().has_value());
        // One request for the failed fetch and one for the retry; the refused call in between
        // added none.
        QCOMPARE(server_.requestCount(kLocationsPath), 2);

        QVERIFY(!catalogue.controller.refreshIfMissing()); // already there
        QTest::qWait(100);
        QCOMPARE(server_.requestCount(kLocationsPath), 2);
    }

    // Credential replies after a first one with status 200: the result and
    // what wgAuthData holds afterwards.
    void credentialReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");       // -1: absent
        QTest::addColumn<QString>("expected"); // compact JSON or "unchanged"

        // Credentials are expected as text that the controller parses itself, the reverse of the
        // catalogue, which has to be labelled as JSON.
        const QString text = QStringLiteral("text/plain");
        QTest::newRow("empty object") << 200 << text << QByteArray("{}") << 200 << "{}";
        QTest::newRow("credentials") << 200 << text << QByteArray(R"({"message":"success","PersistentKeepalive":25})")
            << 200 << R"({"PersistentKeepalive":25,"message":"success"})";
        QTest::newRow("not JSON") << 200 << text << QByteArray("Server Error") << -1 << "unchanged";
        // Empty text is not valid JSON, so even with status 200 there is no result and the earlier
        // credentials stay.
        QTest::newRow("empty body") << 200 << text << QByteArray() << -1 << "unchanged";
        // The same content that works as text gives no result under this label.
        QTest::newRow("labelled as JSON") << 200 << QStringLiteral("application/json") << QByteArray(R"({"message":"success"})")
            << -1 << "unchanged";
        // The caller learns the status, 201, but the stored credentials are replaced on 200 alone.
        QTest::newRow("201") << 201 << text << QByteArray(R"({"message":"success"})") << 201 << "unchanged";
        // Here the client yields no response at all, so not even the status reaches the caller.
        QTest::newRow("404") << 404 << text << QByteArray("unknown server_ip") << -1 << "unchanged";
    }

    void credentialReply() {
        QFETCH(int, status);
        QFETCH(QString, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(QString, expected);

        Catalogue catalogue(server_.backendUrl(), token_);
        // Puts a known value in place first, so that a row expecting no change has something to
        // keep.
        server_.override(kIssuePath, 200, QStringLiteral("text/plain"), R"({"message":"earlier"})");
        QCOMPARE(QCoro::waitFor(catalogue.controller.getWgAuth(QStringLiteral("h"), QStringLiteral("p"), QStringLiteral("s"),
                                                               QStringLiteral("u"))),
                 std::optional<int>(200));
        const QString before = compact(catalogue.controller.wgAuthData());
        QCOMPARE(before, QStringLiteral(R"({"message":"earlier"})"));

        server_.override(kIssuePath, status, contentType, body);
        // Created after the first call, so it counts the signals of the second one alone.
        QSignalSpy changed(&catalogue.controller, &Controller::changed);
        const std::optional<int> answer = QCoro::waitFor(
            catalogue.controller.getWgAuth(QStringLiteral("h"), QStringLiteral("p"), QStringLiteral("s"), QStringLiteral("u")));

        // A missing result is mapped to -1, which no HTTP status uses, so that it fits the integer
        // column.
        QCOMPARE(answer.value_or(-1), result);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(compact(catalogue.controller.wgAuthData()), expected == QLatin1String("unchanged") ? before : expected);
        QVERIFY(!catalogue.controller.isLoading());
    }

    // The real round trip: credentials for the first location, then their
    // release, each value reaching the backend under its own name.
    void issueAndRelease() {
        Catalogue catalogue(server_.backendUrl(), token_);
        QVERIFY(!catalogue.controller.wgAuthData().has_value());
        QCoro::waitFor(catalogue.controller.getServerList());
        // Uses a location the server itself offered, so that the request for credentials names a
        // known host.
        const QJsonObject location = catalogue.controller.locations()->toArray().first().toObject();
        const QString hostIp = location.value(QStringLiteral("host_ip")).toString();
        const QString hostName = location.value(QStringLiteral("host_name")).toString();

        const auto issued = QCoro::waitFor(catalogue.controller.getWgAuth(hostName, QStringLiteral("Error fetching IP"), hostIp,
                                                                          QStringLiteral("demo-user")));
        QCOMPARE(issued, std::optional<int>(200));
        const QJsonObject credentials = catalogue.controller.wgAuthData()->toObject();
        QCOMPARE(credentials.value(QStringLiteral("message")).toString(), QStringLiteral("success"));
        // Checks each value under its parameter name, since four strings in a row are easily
        // passed in the wrong order.
        const QJsonObject sent = server_.status().value(QStringLiteral("lastValues")).toObject().value(kIssuePath).toObject();
        QCOMPARE(sent.value(QStringLiteral("username")).toString(), QStringLiteral("demo-user"));
        QCOMPARE(sent.value(QStringLiteral("server_ip")).toString(), hostIp);
        QCOMPARE(sent.value(QStringLiteral("public_ip")).toString(), QStringLiteral("Error fetching IP"));
        QCOMPARE(sent.value(QStringLiteral("host_name")).toString(), hostName);

        const QString peerKey = credentials.value(QStringLiteral("Peer_PublicKey")).toString();
        const QString address = credentials.value(QStringLiteral("Address")).toString();
        QSignalSpy changed(&catalogue.controller, &Controller::changed);
        // The controller takes the peer key first and the address last, while the repository's
        // deleteAuth takes them the other way round. The recorded values below would expose a
        // mix-up between the two.
        const auto released = QCoro::waitFor(catalogue.controller.deleteAuth(peerKey, hostIp, address));
        QCOMPARE(released, std::optional<int>(200));
        QCOMPARE(changed.size(), 2);
        const QJsonObject releasedWith =
            server_.status().value(QStringLiteral("lastValues")).toObject().value(kReleasePath).toObject();
        QCOMPARE(releasedWith.value(QStringLiteral("public_key")).toString(), peerKey);
        QCOMPARE(releasedWith.value(QStringLiteral("server_ip")).toString(), hostIp);
        QCOMPARE(releasedWith.value(QStringLiteral("private_ip")).toString(), address);
        // The server must have dropped the credentials, not merely answered with 200.
        QVERIFY(server_.status().value(QStringLiteral("credentials")).toArray().isEmpty());
    }

    void releaseWithoutReply_data() {
        QTest::addColumn<int>("status"); // 0: the backend never answers
        QTest::newRow("time-out") << 0;
        QTest::newRow("404") << 404;
    }

    void releaseWithoutReply() {
        QFETCH(int, status);
        Catalogue catalogue(server_.backendUrl(), token_);
        // Set before the request, so the row without an answer ends after a short wait.
        catalogue.dioClient->setTimeouts(2000ms, 300ms);
        // Row 0 is no real status: it is sent as 200 with the never-answer flag set. Row 404 keeps
        // its status and is answered normally.
        server_.override(kReleasePath, status == 0 ? 200 : status, QStringLiteral("text/plain"), "released", 1, status == 0);
        QSignalSpy changed(&catalogue.controller, &Controller::changed);
        const auto released = QCoro::waitFor(
            catalogue.controller.deleteAuth(QStringLiteral("peer-key"), QStringLiteral("10.0.0.1"), QStringLiteral("10.8.0.2/32")));
        QCOMPARE(released, std::nullopt);
        // The second signal must come after a time-out too, or a view would stay in its loading
        // state.
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestServerListController)
#include "test_server_list_controller.moc"
