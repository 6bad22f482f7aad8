/*
 * Runs the login and server-list repositories against a local development server over HTTP and
 * checks both ends: what the caller gets back and what the server recorded. A test builds a
 * repository on a client and a set of stores, blocks on its coroutine with QCoro::waitFor, and
 * looks at ApiResponse, whose response is empty when no usable answer came. The server is started
 * once and reset before each test, while the shared client and stores are built anew, so tokens,
 * default headers and time-outs do not carry over.
 */
#include "support/net_helpers.h"
#include "core/keys.h"
#include "core/log.h"
#include "support/log_capture.h"
#include "core/stores.h"
#include "data/auth_repo.h"
#include "data/dio_client.h"
#include "data/server_list_repo.h"
#include "support/devserver.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvanta;
using namespace std::chrono_literals;
using corvanta::test::DevServer;

using corvanta::test::LogCapture;

using corvanta::test::closedPort;

namespace {

// A ready-to-use set of stores in a temporary folder; secrets in memory.
struct TestStores {
    // The folder member is already constructed when this body runs, so its path can be used for
    // the preferences file.
    TestStores() {
        preferences = PreferenceStore::open(dir.filePath(QStringLiteral("preferences.json")));
        secrets = std::make_unique<ProtectedStore>(nullptr);
    }
    // Hands out bare pointers. Ownership stays here, so this object must outlive every repository
    // built from the result.
    Stores stores() const { return Stores{preferences.get(), secrets.get()}; }
    // Blocks until the write has finished, so a request sent right afterwards reads the new token.
    void setToken(const QString &token) { QCoro::waitFor(secrets->set(keys::token, token)); }

    // Declared first and therefore destroyed last: the folder is still there while the stores are
    // torn down.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<ProtectedStore> secrets;
};

} // namespace

class TestRepositories : public QObject {
    Q_OBJECT

    DevServer server_;
    std::unique_ptr<TestStores> stores_;
    std::unique_ptr<DioClient> client_;

    // A path with no recorded serial gives 0, the default of toInt, so callers check for a value
    // above 0 before relying on it.
    int tokenSerialOf(const QString &path) {
        return server_.status().value("lastTokenSerial").toObject().value(path).toInt();
    }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they can count on a
    // running server.
    void initTestCase() { QVERIFY(server_.start()); }

    void init() {
        server_.reset();
        stores_ = std::make_unique<TestStores>();
        // A fresh client drops the default token header and the shortened time-outs that an
        // earlier test may have set.
        client_ = std::make_unique<DioClient>(server_.backendUrl());
    }

    void loginReturnsTheReply() {
        AuthRepo repo(client_.get(), stores_->stores());
        const ApiResponse envelope = QCoro::waitFor(repo.login(DevServer::demoEmail(), DevServer::demoPassword()));
        QVERIFY(envelope.response);
        QCOMPARE(envelope.response->statusCode, 200);
        // The login reply is read from the text and parsed here. It is a list whose first object
        // carries success as the string "1"; a number 1 would read as an empty string and fail.
        const QJsonArray reply = QJsonDocument::fromJson(envelope.response->data.text.toUtf8()).array();
        QCOMPARE(reply.first().toObject().value("success").toString(), QStringLiteral("1"));

        const QJsonObject status = server_.status();
        QCOMPARE(status.value("lastParameters").toObject().value("/api/login").toArray(), (QJsonArray{"email", "password"}));
        // The parameters travel outside the body, which must be empty. The default of -1 makes a
        // missing record fail instead of passing as size 0.
        QCOMPARE(status.value("lastBodySize").toObject().value("/api/login").toInt(-1), 0);
        QCOMPARE(status.value("lastLoginMatched").toBool(), true);
    }

    void wrongPasswordIsStillAReply() {
        // The backend answers 200 with success "0"; judging it is the caller's part.
        AuthRepo repo(client_.get(), stores_->stores());
        const ApiResponse envelope = QCoro::waitFor(repo.login(DevServer::demoEmail(), QStringLiteral("wrong")));
        QVERIFY(envelope.response);
        QCOMPARE(server_.status().value("lastLoginMatched").toBool(), false);
    }

    void failedLoginHasNoReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("neverAnswer");
        QTest::newRow("401") << 401 << "text/plain" << QByteArray("no") << false;
        QTest::newRow("404") << 404 << "text/plain" << QByteArray("no") << false;
        QTest::newRow("500") << 500 << "application/json" << QByteArray("{}") << false;
        // The status is a success, but "[{" cannot be parsed. A body labelled as JSON that fails
        // to decode must end like a refused request, without a response.
        QTest::newRow("json that is not json") << 200 << "application/json" << QByteArray("[{") << false;
        QTest::newRow("no answer") << 200 << "text/plain" << QByteArray() << true;
    }

    void failedLoginHasNoReply() {
        QFETCH(int, status);
        QFETCH(QString, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, neverAnswer);
        server_.override(QStringLiteral("/api/login"), status, contentType, body, 1, neverAnswer);
        // Must come before the request. The short limits let the row that never gets an answer end
        // quickly.
        client_->setTimeouts(2s, 300ms);
        AuthRepo repo(client_.get(), stores_->stores());
        const ApiResponse envelope = QCoro::waitFor(repo.login(DevServer::demoEmail(), DevServer::demoPassword()));
        QVERIFY(!envelope.response);
    }

    void unreachableBackendHasNoReply() {
        // Needs its own client, since the shared one points at the running server. The arguments
        // below are arbitrary, because no request gets through; each call must end with an empty
        // response.
        DioClient client(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        AuthRepo auth(&client, stores_->stores());
        ServerListRepo servers(&client, stores_->stores());
        QVERIFY(!QCoro::waitFor(auth.login(QStringLiteral("a"), QStringLiteral("b"))).response);
        QVERIFY(!QCoro::waitFor(servers.getServerList()).response);
        QVERIFY(!QCoro::waitFor(servers.getWGAuth("h", "p", "s", "u")).response);
        QVERIFY(!QCoro::waitFor(servers.deleteAuth("a", "s", "k")).response);
    }

    void saveUserTokenStoresAndLogsMasked() {
        AuthRepo repo(client_.get(), stores_->stores());
        QCOMPARE(repo.getAuthToken(), QString());
        const QString token = server_.login();
        // Capturing starts after the login and just before the save, so the exact comparison below
        // covers the lines of the save alone. The token must show up as asterisks, and one extra
        // line would fail the test.
        LogCapture log;
        QCoro::waitFor(repo.saveUserToken(token));
        QCOMPARE(log.lines(), (QStringList{"========>Token Stored<=======", "********"}));
        // One save has to reach three places: the protected store, the repository's own getter and
        // the client that sends the default header.
        QCOMPARE(stores_->secrets->get(keys::token).value_or(QString()), token);
        QCOMPARE(repo.getAuthToken(), token);
        QCOMPARE(client_->token().value_or(QString()), token);
        // The default header now carries it: the catalogue opens without own headers.
        const ApiResponse catalogue = QCoro::waitFor(toApiResponse(client_->post(QStringLiteral("/api/getlocationswg"))));
        QVERIFY(catalogue.response);
        QCOMPARE(catalogue.response->statusCode, 200);
    }

    void serverListReadsTheStoredTokenAtEachCall() {
        ServerListRepo repo(client_.get(), stores_->stores());
        // Nothing stored: refused.
        QVERIFY(!QCoro::waitFor(repo.getServerList()).response);

        const QString first = server_.login();
        const QString second = server_.login();
        // This default was not issued by the server. If the repository relied on it instead of the
        // stored token, the fetch below would be refused.
        client_->updateHeader(QStringLiteral("stale-default"));
        stores_->setToken(first);
        ApiResponse envelope = QCoro::waitFor(repo.getServerList());
        QVERIFY(envelope.response);
        // Serials count the server's logins: the first token is one less than the second.
        const int firstSerial = tokenSerialOf("/api/getlocationswg");
        QVERIFY(firstSerial > 0);
        // The catalogue arrives already decoded in data.json, unlike the login and credential
        // replies, which these tests parse from data.text.
        QVERIFY(envelope.response->data.decoded);
        QVERIFY(!envelope.response->data.json.toObject().value("locations").toArray().isEmpty());

        // The same repository object is used again on purpose. If the first call recorded serial
        // 3, this one must record 4; a token remembered from the first call would leave it at 3.
        stores_->setToken(second);
        QVERIFY(QCoro::waitFor(repo.getServerList()).response);
        QCOMPARE(tokenSerialOf("/api/getlocationswg"), firstSerial + 1);
    }

    void credentialsRoundTrip() {
        ServerListRepo repo(client_.get(), stores_->stores());
        stores_->setToken(server_.login());

        // The arguments are host name, public address, server address and user name, while the
        // request lists them in the opposite order.
        const ApiResponse issued = QCoro::waitFor(
            repo.getWGAuth(QStringLiteral("de-fra-01.corvanta.test"), QStringLiteral("Error fetching IP"),
                           QStringLiteral("127.0.30.1"), QStringLiteral("demo")));
        QVERIFY(issued.response);
        QCOMPARE(issued.response->statusCode, 200);
        QJsonObject status = server_.status();
        QCOMPARE(status.value("lastParameters").toObject().value("/api/wg-auth").toArray(),
                 (QJsonArray{"username", "server_ip", "public_ip", "host_name"}));
        // All four values are strings, so the compiler cannot notice two of them being swapped.
        // Comparing them by name does.
        QCOMPARE(status.value("lastValues").toObject().value("/api/wg-auth").toObject(),
                 (QJsonObject{{"username", "demo"}, {"server_ip", "127.0.30.1"}, {"public_ip", "Error fetching IP"},
                              {"host_name", "de-fra-01.corvanta.test"}}));
        QCOMPARE(status.value("lastAuthorization").toObject().value("/api/wg-auth").toBool(), true);
        const QJsonObject credentials = QJsonDocument::fromJson(issued.response->data.text.toUtf8()).object();
        QCOMPARE(credentials.value("message").toString(), QStringLiteral("success"));

        // The private address comes first and the peer key last, both taken from the reply above,
        // so the release names the very credentials that were issued.
        const ApiResponse released = QCoro::waitFor(repo.deleteAuth(
            credentials.value("Address").toString(), QStringLiteral("127.0.30.1"), credentials.value("Peer_PublicKey").toString()));
        QVERIFY(released.response);
        QCOMPARE(released.response->statusCode, 200);
        status = server_.status();
        QCOMPARE(status.value("lastParameters").toObject().value("/api/wg-app-disconnect").toArray(),
                 (QJsonArray{"public_key", "server_ip", "private_ip"}));
        QCOMPARE(status.value("credentials").toArray().size(), 0);
    }

    void otherSuccessStatusesReachTheCaller() {
        // Only 200 counts as success for the callers, but a 201 is a reply.
        ServerListRepo repo(client_.get(), stores_->stores());
        server_.override(QStringLiteral("/api/wg-app-disconnect"), 201, QStringLiteral("text/plain"), "created");
        const ApiResponse envelope = QCoro::waitFor(repo.deleteAuth("10.0.0.2/32", "127.0.10.1", "k"));
        QVERIFY(envelope.response);
        QCOMPARE(envelope.response->statusCode, 201);
    }

    void releasingUnknownCredentialsHasNoReply() {
        ServerListRepo repo(client_.get(), stores_->stores());
        // With a valid token stored, the refusal is due to the unknown key and not to a missing
        // login.
        stores_->setToken(server_.login());
        QVERIFY(!QCoro::waitFor(repo.deleteAuth("10.0.0.2/32", "127.0.10.1", "not-issued")).response);
    }
};

// No display is needed, but the application object is, because the network replies arrive through
// its event loop.
QTEST_GUILESS_MAIN(TestRepositories)
#include "test_repositories.moc"
