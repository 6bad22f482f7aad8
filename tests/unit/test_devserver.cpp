// The development backend as the client and the other tests see it: a real
// corvanta-devserver process on loopback.

#include "support/devserver.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using corvanta::test::DevServer;

namespace {

using Query = QList<std::pair<QString, QString>>;

// These paths also serve as keys: the status reply files its records under them, and override()
// and requestCount() take them to pick a route.
const QString kLogin = QStringLiteral("/api/login");
const QString kLocations = QStringLiteral("/api/getlocationswg");
const QString kIssue = QStringLiteral("/api/wg-auth");
const QString kRelease = QStringLiteral("/api/wg-app-disconnect");

// A key is 32 bytes, which base64 writes as 11 groups of 4 characters, 44 in all with one padding
// sign. On a character outside the alphabet the strict decoding returns an empty array, so the
// second size check fails too.
bool isWireGuardKey(const QString &key)
{
    return key.size() == 44 && QByteArray::fromBase64(key.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).size() == 32;
}

// Gives the complete set of parameters the issuing route asks for. The public_ip value is an error
// text, not an address, and the route must accept it all the same. Keep the order:
// badRequests_data() drops public_ip by its index, 2.
Query issueQuery(const QString &serverIp)
{
    return {{QStringLiteral("username"), QStringLiteral("demo")},
            {QStringLiteral("server_ip"), serverIp},
            {QStringLiteral("public_ip"), QStringLiteral("Error fetching IP")},
            {QStringLiteral("host_name"), QStringLiteral("us-nyc-01.corvanta.test")}};
}

} // namespace

// One server process serves the whole class. initTestCase() starts it, and init() resets it and
// logs in before each test, so a test begins with one login already counted and a valid token_.
// Tests that need other start options run a second DevServer of their own.
class TestDevServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void login_data();
    void login();
    void tokenRequired_data();
    void tokenRequired();
    void catalogueIsLabelledJson();
    void credentialsAreIssuedReplacedAndReleased();
    void badRequests_data();
    void badRequests();
    void statusRecordsWithoutSecrets();
    void overrides();
    void addressServicesAndWebsite();
    void requestLogMasksValues();
    void helpListsOptions();
    void tls();

private:
    // For backend routes; the address services and the website have base URLs of their own. The
    // path brings its leading slash.
    QString url(const QString &path) const { return server_.backendUrl() + path; }

    DevServer server_;
    QString token_;
};

// Qt Test runs none of the tests when a check fails here, so a server that cannot start gives one
// failure and not a long list of them.
void TestDevServer::initTestCase()
{
    QVERIFY(server_.start());
    QVERIFY(server_.backendUrl().startsWith(QLatin1String("http://127.0.0.1:")));
    // The echo URL is requested as it stands, without a path added, so it has to end in the slash
    // itself.
    QVERIFY(server_.echoUrl().endsWith(QLatin1Char('/')));
}

// The reset comes before the login: the other way round, the login would be wiped from the counts
// that statusRecordsWithoutSecrets() and overrides() check.
void TestDevServer::init()
{
    server_.reset();
    token_ = server_.login();
    QVERIFY(!token_.isEmpty());
}

void TestDevServer::login_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("demo account") << DevServer::demoEmail() << DevServer::demoPassword() << true;
    QTest::newRow("wrong password") << DevServer::demoEmail() << QStringLiteral("demo-passwor") << false;
    QTest::newRow("unknown e-mail") << QStringLiteral("nobody@corvanta.test") << DevServer::demoPassword() << false;
    QTest::newRow("special characters") << DevServer::specialEmail() << DevServer::specialPassword() << true;
    // In form encoding a bare plus sign means a blank. This row sends the password with its plus
    // signs turned into blanks, which has to be refused, while the row above has to get through
    // with them intact.
    QTest::newRow("plus sign is not a blank")
        << DevServer::specialEmail() << QString(DevServer::specialPassword()).replace(QLatin1Char('+'), QLatin1Char(' '))
        << false;
}

void TestDevServer::login()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    const auto response = server_.post(url(kLogin), {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    // A refused login is answered with 200 as well; the outcome stands in the success member of
    // the body, as the string "1" or "0".
    QCOMPARE(response.status, 200);
    // The client decodes the login reply itself, so it must not be labelled JSON.
    QCOMPARE(response.contentType, QByteArray("text/plain; charset=utf-8"));
    const QJsonArray list = QJsonDocument::fromJson(response.body).array();
    // Text that is not JSON parses to an empty array, so this check also stops the test before
    // first() is called on nothing.
    QCOMPARE(list.size(), 1);
    const QJsonObject reply = list.first().toObject();
    if (!accepted) {
        // The whole object is compared, so a refusal that carried any further member, such as a
        // token, would fail.
        QCOMPARE(reply, QJsonObject({{QStringLiteral("success"), QStringLiteral("0")}}));
        QCOMPARE(server_.status().value(QStringLiteral("lastLoginMatched")), QJsonValue(false));
        return;
    }
    QCOMPARE(reply.value(QStringLiteral("success")), QJsonValue(QStringLiteral("1")));
    QCOMPARE(reply.value(QStringLiteral("email")).toString(), email);
    QCOMPARE(reply.value(QStringLiteral("password")).toString(), password);
    QVERIFY(reply.value(QStringLiteral("username")).isString());
    QVERIFY(reply.value(QStringLiteral("token")).toString().size() >= 32);
    // init() has logged in before, so this shows that a new login hands out a new token, also when
    // the account is the same.
    QVERIFY(reply.value(QStringLiteral("token")).toString() != token_);
    QCOMPARE(server_.status().value(QStringLiteral("lastLoginMatched")), QJsonValue(true));
}

// Three routes with two kinds of token give six rows; the route is part of the row's name, which
// keeps the names distinct.
void TestDevServer::tokenRequired_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("token");
    for (const QString &path : {kLocations, kIssue, kRelease}) {
        QTest::newRow(qPrintable(path + QStringLiteral(" without token"))) << path << QString();
        QTest::newRow(qPrintable(path + QStringLiteral(" unknown token"))) << path << QStringLiteral("not-a-token");
    }
}

void TestDevServer::tokenRequired()
{
    QFETCH(QString, path);
    QFETCH(QString, token);
    // The parameters are complete for the route under test, so the 401 can come from the token
    // alone and not from a missing value, which would give 400.
    const Query query = path == kRelease
        ? Query{{QStringLiteral("public_key"), QStringLiteral("x")}, {QStringLiteral("server_ip"), QStringLiteral("127.0.10.1")}, {QStringLiteral("private_ip"), QStringLiteral("10.66.0.2/32")}}
        : path == kIssue ? issueQuery(QStringLiteral("127.0.10.1")) : Query{};
    QCOMPARE(server_.post(url(path), query, token).status, 401);
    QCOMPARE(server_.status().value(QStringLiteral("lastAuthorization")).toObject().value(path), QJsonValue(false));
}

void TestDevServer::catalogueIsLabelledJson()
{
    const auto response = server_.post(url(kLocations), {}, token_);
    QCOMPARE(response.status, 200);
    QCOMPARE(response.contentType, QByteArray("application/json"));
    const QJsonArray locations = QJsonDocument::fromJson(response.body).object().value(QStringLiteral("locations")).toArray();
    QVERIFY(locations.size() >= 10);
    QSet<QString> countries;
    for (const QJsonValue &value : locations) {
        const QJsonObject location = value.toObject();
        // keys() returns the names sorted, so this holds whatever order the server writes them in,
        // and fails on a missing as well as on an extra member.
        QCOMPARE(location.keys(), QStringList({QStringLiteral("host_country"), QStringLiteral("host_ip"),
                                               QStringLiteral("host_name"), QStringLiteral("host_state")}));
        for (const QJsonValue &member : location)
            QVERIFY(member.isString() && !member.toString().isEmpty());
        QVERIFY(location.value(QStringLiteral("host_ip")).toString().startsWith(QLatin1String("127.")));
        // Several locations may share a country; the set counts each country once for the check
        // after the loop.
        countries.insert(location.value(QStringLiteral("host_country")).toString());
    }
    QVERIFY(countries.size() >= 5);
    // File order, as the data lists them.
    QCOMPARE(locations.first().toObject().value(QStringLiteral("host_ip")).toString(), QStringLiteral("127.0.10.1"));
    QCOMPARE(server_.status().value(QStringLiteral("lastAuthorization")).toObject().value(kLocations), QJsonValue(true));
}

// Follows credentials through their life: issued, replaced by a second request for the same
// server, joined by those for another server, released, and released again in vain. The steps
// build on each other, as the expected counts show: 1, 1, 2, 1 and finally 2.
void TestDevServer::credentialsAreIssuedReplacedAndReleased()
{
    auto issue = [&](const QString &serverIp) {
        const auto response = server_.post(url(kIssue), issueQuery(serverIp), token_);
        // On failure QCOMPARE leaves the function with a plain return, which a lambda that returns
        // an object cannot compile. The inner lambda returns nothing and gives the macro a place
        // to return from; the failure is recorded, and the outer lambda still goes on to parse the
        // body.
        [&] {
            QCOMPARE(response.status, 200);
            QCOMPARE(response.contentType, QByteArray("text/plain; charset=utf-8"));
        }();
        return QJsonDocument::fromJson(response.body).object();
    };
    auto issuedCount = [&] { return server_.status().value(QStringLiteral("credentials")).toArray().size(); };

    const QJsonObject first = issue(QStringLiteral("127.0.10.1"));
    QCOMPARE(first.value(QStringLiteral("message")).toString(), QStringLiteral("success"));
    for (const QString &key : {QStringLiteral("PrivateKey"), QStringLiteral("PublicKey"), QStringLiteral("Peer_PublicKey")})
        QVERIFY2(isWireGuardKey(first.value(key).toString()), qPrintable(key));
    QVERIFY(first.value(QStringLiteral("PublicKey")) != first.value(QStringLiteral("Peer_PublicKey")));
    // The address is a single host, /32, and its last number is left open because the server picks
    // it.
    QVERIFY(QRegularExpression(QStringLiteral("^10\\.66\\.0\\.\\d+/32$")).match(first.value(QStringLiteral("Address")).toString()).hasMatch());
    QCOMPARE(first.value(QStringLiteral("DNS")).toString(), QStringLiteral("10.66.0.1"));
    QCOMPARE(first.value(QStringLiteral("AllowedIPs")).toString(), QStringLiteral("0.0.0.0/0, ::/0"));
    QCOMPARE(first.value(QStringLiteral("Endpoint")).toString(), QStringLiteral("127.0.0.1:51820"));
    QCOMPARE(first.value(QStringLiteral("PersistentKeepalive")), QJsonValue(25));
    QCOMPARE(issuedCount(), 1);

    // Asking again for the same server replaces the earlier credentials.
    const QJsonObject second = issue(QStringLiteral("127.0.10.1"));
    // Peer_PublicKey changes with each issue while PublicKey stays the same for the server. It is
    // therefore Peer_PublicKey that identifies the credentials, in the status list and in the
    // release below.
    QVERIFY(second.value(QStringLiteral("Peer_PublicKey")) != first.value(QStringLiteral("Peer_PublicKey")));
    QCOMPARE(second.value(QStringLiteral("PublicKey")), first.value(QStringLiteral("PublicKey")));
    const QJsonArray issued = server_.status().value(QStringLiteral("credentials")).toArray();
    QCOMPARE(issued.size(), 1);
    QCOMPARE(issued.first().toObject().value(QStringLiteral("Peer_PublicKey")), second.value(QStringLiteral("Peer_PublicKey")));
    // The status reply may list the public half of the credentials, but not the private key.
    QVERIFY(!QJsonDocument(server_.status()).toJson().contains(second.value(QStringLiteral("PrivateKey")).toString().toLatin1()));

    // Credentials are replaced per server: another server_ip adds a second entry with an address
    // of its own and leaves the first alone.
    const QJsonObject other = issue(QStringLiteral("127.0.20.1"));
    QVERIFY(other.value(QStringLiteral("Address")) != second.value(QStringLiteral("Address")));
    QCOMPARE(issuedCount(), 2);

    // The release sends Peer_PublicKey under the name public_key, together with the server and the
    // address it was issued for.
    const Query release{{QStringLiteral("public_key"), second.value(QStringLiteral("Peer_PublicKey")).toString()},
                        {QStringLiteral("server_ip"), QStringLiteral("127.0.10.1")},
                        {QStringLiteral("private_ip"), second.value(QStringLiteral("Address")).toString()}};
    QCOMPARE(server_.post(url(kRelease), release, token_).status, 200);
    QCOMPARE(issuedCount(), 1);
    // The same release again finds nothing to remove and gets 404, so a repeat can be told from
    // the first.
    QCOMPARE(server_.post(url(kRelease), release, token_).status, 404);
    QCOMPARE(server_.status().value(QStringLiteral("lastValues")).toObject().value(kRelease).toObject()
                 .value(QStringLiteral("public_key")), second.value(QStringLiteral("Peer_PublicKey")));

    // Many connects in a row never run the pool dry.
    for (int i = 0; i < 300; ++i)
        QCOMPARE(server_.post(url(kIssue), issueQuery(QStringLiteral("127.0.30.1")), token_).status, 200);
    QCOMPARE(issuedCount(), 2);
}

// The rows separate the kinds of refusal: 400 for a missing parameter, 404 for a complete request
// that names something unknown, and 405 for the wrong method on a known path.
void TestDevServer::badRequests_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Query>("query");
    QTest::addColumn<int>("status");

    QTest::newRow("login without password") << "POST" << kLogin << Query{{QStringLiteral("email"), DevServer::demoEmail()}} << 400;
    Query missing = issueQuery(QStringLiteral("127.0.10.1"));
    // Index 2 is public_ip in the list that issueQuery() builds.
    missing.removeAt(2);
    QTest::newRow("credentials without public_ip") << "POST" << kIssue << missing << 400;
    QTest::newRow("credentials for unknown server") << "POST" << kIssue << issueQuery(QStringLiteral("192.0.2.1")) << 404;
    QTest::newRow("release without private_ip")
        << "POST" << kRelease << Query{{QStringLiteral("public_key"), QStringLiteral("k")}, {QStringLiteral("server_ip"), QStringLiteral("127.0.10.1")}} << 400;
    QTest::newRow("release of unknown key")
        << "POST" << kRelease << Query{{QStringLiteral("public_key"), QStringLiteral("k")}, {QStringLiteral("server_ip"), QStringLiteral("127.0.10.1")}, {QStringLiteral("private_ip"), QStringLiteral("10.66.0.9/32")}} << 404;
    QTest::newRow("GET on a POST route") << "GET" << kLogin << Query{} << 405;
    QTest::newRow("unknown path") << "POST" << "/api/nothing" << Query{} << 404;
    // Routes match on the whole path; a known route followed by more text is an unknown path.
    QTest::newRow("route prefix only") << "POST" << "/api/login/extra" << Query{} << 404;
    QTest::newRow("control needs a path") << "POST" << "/control/override" << Query{} << 400;
}

void TestDevServer::badRequests()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    // The Query alias matters here: written out, the type has a comma between its angle brackets,
    // and the macro would take it for two arguments.
    QFETCH(Query, query);
    QFETCH(int, status);
    // The GET goes out without query and token. The POST rows carry a valid token, so 401 cannot
    // hide the status they are about.
    const auto response = method == QLatin1String("GET") ? server_.get(url(path)) : server_.post(url(path), query, token_);
    QCOMPARE(response.status, status);
    QVERIFY(!response.body.trimmed().isEmpty()); // says what was wrong
    // The server is still there.
    QCOMPARE(server_.post(url(kLocations), {}, token_).status, 200);
}

// The order of the requests decides what the "last" records hold: the wrong password comes after
// the good logins, and the catalogue request without a token after the one with it. That is why
// both lastLoginMatched and lastAuthorization are expected to be false.
void TestDevServer::statusRecordsWithoutSecrets()
{
    const QString special = server_.login(DevServer::specialEmail(), DevServer::specialPassword());
    QVERIFY(!special.isEmpty());
    server_.post(url(kLogin), {{QStringLiteral("email"), DevServer::demoEmail()}, {QStringLiteral("password"), QStringLiteral("wrong")}});
    server_.post(url(kLocations), {}, special);
    server_.post(url(kLocations));

    const QJsonObject status = server_.status();
    const QJsonObject requests = status.value(QStringLiteral("requests")).toObject();
    QCOMPARE(requests.value(kLogin).toInt(), 3); // init's login counts too
    QCOMPARE(requests.value(kLocations).toInt(), 2);
    // Reading the status must not count as a request, or looking at the records would change them.
    QVERIFY(!requests.contains(QStringLiteral("/status")));
    // Parameters are listed by name, without their values.
    QCOMPARE(status.value(QStringLiteral("lastParameters")).toObject().value(kLogin),
             QJsonValue(QJsonArray{QStringLiteral("email"), QStringLiteral("password")}));
    QCOMPARE(status.value(QStringLiteral("lastLoginMatched")), QJsonValue(false));
    QCOMPARE(status.value(QStringLiteral("lastAuthorization")).toObject().value(kLocations), QJsonValue(false));
    QCOMPARE(status.value(QStringLiteral("lastMethod")).toObject().value(kLocations).toString(), QStringLiteral("POST"));
    // The login parameters travel in the query, so the body of the POST is empty.
    QCOMPARE(status.value(QStringLiteral("lastBodySize")).toObject().value(kLogin).toInt(), 0);

    const QByteArray text = QJsonDocument(status).toJson();
    // The search covers the whole reply as text, whatever member a value might sit in. The refused
    // password "wrong" is among the values, so that word must not turn up in the status for any
    // other reason either.
    for (const QString &secret : {token_, special, DevServer::demoPassword(), DevServer::specialPassword(), QStringLiteral("wrong")})
        QVERIFY2(!text.contains(secret.toUtf8()), qPrintable(secret));

    server_.post(url(kLocations), {}, token_);
    const QJsonObject serials = server_.status().value(QStringLiteral("lastTokenSerial")).toObject();
    // The token is recorded by a serial number in place of its text. toInt() gives 0 for a missing
    // member, so a positive number also proves that the record exists.
    QVERIFY(serials.value(kLocations).toInt() > 0);
}

void TestDevServer::overrides()
{
    // The last argument is how many requests get the canned reply: the two in the loop use it up,
    // and the login after them reaches the real route.
    server_.override(kLogin, 201, QStringLiteral("text/plain"), R"([{"success":1}])", 2);
    for (int i = 0; i < 2; ++i) {
        const auto canned = server_.post(url(kLogin), {{QStringLiteral("email"), DevServer::demoEmail()}, {QStringLiteral("password"), DevServer::demoPassword()}});
        QCOMPARE(canned.status, 201);
        QCOMPARE(canned.body, QByteArray(R"([{"success":1}])"));
    }
    QVERIFY(!server_.login().isEmpty()); // used up: real replies again
    // Canned replies count as well: one login from init(), two canned and one real make 4.
    QCOMPARE(server_.requestCount(kLogin), 4);

    server_.override(kIssue, 204, QString(), {});
    const auto empty = server_.post(url(kIssue), issueQuery(QStringLiteral("127.0.10.1")), token_);
    QCOMPARE(empty.status, 204);
    QVERIFY(empty.body.isEmpty());

    // Routes outside the backend are named by their listener and a colon before the path, here and
    // in requestCount().
    server_.override(QStringLiteral("geoip:/json/"), 200, QStringLiteral("application/json"), R"({"query":42})");
    QCOMPARE(server_.get(server_.geoIpUrl() + QStringLiteral("/json/")).body, QByteArray(R"({"query":42})"));
    QCOMPARE(server_.requestCount(QStringLiteral("geoip:/json/")), 1);

    // A reply that never comes, for receive time-outs; the server keeps serving others.
    server_.override(kLocations, 200, QStringLiteral("application/json"), "{}", 1, true);
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(url(kLocations)));
    // The client gives up after 500 ms. Qt reports that as a cancelled operation, and the 5 s
    // allowed below leave room for a slow machine.
    request.setTransferTimeout(500);
    QNetworkReply *hanging = manager.post(request, QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(hanging->isFinished(), 5000);
    QCOMPARE(hanging->error(), QNetworkReply::OperationCanceledError);
    delete hanging;
    // The hanging reply was ordered for one request, so the same route answers again at once.
    QCOMPARE(server_.post(url(kLocations), {}, token_).status, 200);

    server_.override(QStringLiteral("echo:/"), 200, QStringLiteral("text/plain"), "203.0.113.7\n", 1, false, 300);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(server_.get(server_.echoUrl()).body, QByteArray("203.0.113.7\n"));
    // Only the lower limit is checked, as a busy machine can add any amount to the 300 ms ordered.
    QVERIFY(timer.elapsed() >= 300);

    server_.override(kLogin, 500, QStringLiteral("text/plain"), "x", 0);
    server_.reset();
    // Read before the login below, which would raise the count to 1. That login has to succeed
    // although a 500 was ordered for its route just before the reset.
    QCOMPARE(server_.requestCount(kLogin), 0);
    QVERIFY(!server_.login().isEmpty());
}

// Covers the listeners beside the backend, which answer without a token. The geographic service
// describes the caller in JSON, the echo service returns the bare address with a line end, and the
// website knows a fixed set of pages and gives 404 for others.
void TestDevServer::addressServicesAndWebsite()
{
    const auto geo = server_.get(server_.geoIpUrl() + QStringLiteral("/json/"));
    QCOMPARE(geo.status, 200);
    QCOMPARE(geo.contentType, QByteArray("application/json"));
    const QJsonObject described = QJsonDocument::fromJson(geo.body).object();
    QCOMPARE(described.value(QStringLiteral("status")).toString(), QStringLiteral("success"));
    QCOMPARE(described.value(QStringLiteral("query")).toString(), QStringLiteral("127.0.0.1"));

    const auto echo = server_.get(server_.echoUrl());
    QCOMPARE(echo.status, 200);
    QCOMPARE(echo.body, QByteArray("127.0.0.1\n"));

    for (const QString &path : {QStringLiteral("/policy/privacy"), QStringLiteral("/policy/terms"), QStringLiteral("/wiki/0"), QStringLiteral("/login")}) {
        const auto page = server_.get(server_.websiteUrl() + path);
        QCOMPARE(page.status, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(page.body.contains("<html"));
    }
    QCOMPARE(server_.get(server_.websiteUrl() + QStringLiteral("/policy/other")).status, 404);
}

void TestDevServer::requestLogMasksValues()
{
    // Logging is chosen on the command line at start, so the shared server cannot be used for
    // this.
    DevServer logged;
    DevServer::Options options;
    options.extraArgs = {QStringLiteral("--log-requests")};
    QVERIFY(logged.start(options));
    const QString token = logged.login(DevServer::specialEmail(), DevServer::specialPassword());
    QVERIFY(!token.isEmpty());
    logged.post(logged.backendUrl() + kLocations, {}, token);
    // The log lines come from another process and may arrive after the reply does, so the check is
    // repeated until they are there or its time runs out.
    QTRY_VERIFY(logged.output().size() >= 7);

    const QStringList lines = logged.output();
    // Parameter names stay readable while each value becomes eight asterisks, whatever its length.
    QVERIFY2(lines.contains(QStringLiteral("backend POST /api/login?email=********&password=********")), qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(QStringLiteral("backend POST /api/getlocationswg Authorization: ********")), qPrintable(lines.join('\n')));
    const QString all = lines.join(QLatin1Char('\n'));
    QVERIFY(!all.contains(token));
    QVERIFY(!all.contains(QStringLiteral("special@")));
    // A plus sign is written %2B in a URL, so the password is looked for both plain and encoded.
    QVERIFY(!all.contains(QStringLiteral("p+a")) && !all.contains(QStringLiteral("p%2Ba")));
    QCOMPARE(logged.stop(), 0);
}

void TestDevServer::helpListsOptions()
{
    QProcess help;
    // The path to the program is a macro set by the build; it has to be a string literal for
    // QStringLiteral to accept it.
    help.start(QStringLiteral(CORVANTA_DEVSERVER_BIN), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    QCOMPARE(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    // "--tls " ends in a blank so that --tls-cert and --tls-key cannot pass for it.
    for (const char *option : {"--backend", "--geoip", "--echo", "--website", "--tls-cert", "--tls-key", "--tls ",
                               "--data", "--log-requests", "--test-control", "--wg-interface", "--wg-listen-port",
                               "--wg-address", "--wg-endpoint"})
        QVERIFY2(text.contains(QLatin1String(option)), option);
}

void TestDevServer::tls()
{
    // Declared before the server object and so destroyed after it, which keeps the certificate and
    // key files in place for as long as that object exists.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // Makes a self-signed certificate valid for one day, using the openssl program found on the
    // path. With -nodes the key is stored without a passphrase, so nothing asks for one.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    // This is also false when the program could not be started, so a machine without openssl fails
    // here.
    QVERIFY(openssl.waitForFinished(30000));
    QCOMPARE(openssl.exitCode(), 0);

    DevServer secure;
    DevServer::Options options;
    options.tls = true;
    // TLS is switched on per listener. The geographic service is left out and has to stay on plain
    // HTTP, as the URL checks and the last request to it show.
    options.tlsListeners = {QStringLiteral("backend"), QStringLiteral("echo")};
    options.certFile = cert;
    options.keyFile = key;
    QVERIFY(secure.start(options));
    QVERIFY(secure.backendUrl().startsWith(QLatin1String("https://127.0.0.1:")));
    QVERIFY(secure.echoUrl().startsWith(QLatin1String("https://127.0.0.1:")));
    QVERIFY(secure.geoIpUrl().startsWith(QLatin1String("http://127.0.0.1:")));

    QVERIFY(!secure.login().isEmpty());
    QCOMPARE(secure.get(secure.echoUrl()).body, QByteArray("127.0.0.1\n"));
    QCOMPARE(secure.get(secure.geoIpUrl() + QStringLiteral("/json/")).status, 200);
    // Plain HTTP to the TLS listener gets no reply.
    QVERIFY(secure.get(QString(secure.backendUrl()).replace(QLatin1String("https:"), QLatin1String("http:")) + QStringLiteral("/status")).status != 200);
}

// The network and process classes need an application object with an event loop but no GUI, so
// this runs without a display.
QTEST_GUILESS_MAIN(TestDevServer)
#include "test_devserver.moc"
