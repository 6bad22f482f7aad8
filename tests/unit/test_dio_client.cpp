#include "core/log.h"
#include "data/dio_client.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace corvanta;
using namespace std::chrono_literals;
using Kind = HttpFailure::Kind;

namespace {

class LogCapture {
public:
    LogCapture() { previous_ = log::setSink([this](const QString &line) { lines << line; }); }
    ~LogCapture() { log::setSink(std::move(previous_)); }
    QStringList lines;

private:
    log::Sink previous_;
};

// How a post ended.
struct Outcome {
    std::optional<HttpReply> reply;
    std::optional<HttpFailure> failure;
    QString otherError; // the message of any other error raised
};

QCoro::Task<Outcome> capture(QCoro::Task<HttpReply> task) {
    Outcome outcome;
    try {
        outcome.reply = co_await std::move(task);
    } catch (const HttpFailure &failure) {
        outcome.failure = failure;
    } catch (const std::exception &error) {
        outcome.otherError = errorText(error);
    }
    co_return outcome;
}

Outcome post(DioClient &client, const QString &path, const QueryParameters &query = {},
             const DioClient::RequestOptions &options = {}) {
    return QCoro::waitFor(capture(client.post(path, query, options)));
}

// A loopback server that accepts connections and never answers.
class SilentServer {
public:
    SilentServer() { server.listen(QHostAddress::LocalHost); }
    QString url(const QString &scheme = QStringLiteral("http")) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(server.serverPort());
    }
    QTcpServer server;
};

// A port on loopback that nothing listens on.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

class TestDioClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void queryValuesAreEncodedCompletely_data() {
        QTest::addColumn<QueryParameters>("query");
        QTest::addColumn<QByteArray>("encodedQuery");
        QTest::newRow("plain") << QueryParameters{{"email", "demo@corvanta.test"}, {"password", "abc"}}
                               << QByteArray("email=demo%40corvanta.test&password=abc");
        QTest::newRow("delimiters") << QueryParameters{{"password", "a+b&c=d#e%f?g/h;i"}}
                                    << QByteArray("password=a%2Bb%26c%3Dd%23e%25f%3Fg%2Fh%3Bi");
        QTest::newRow("spaces and letters") << QueryParameters{{"password", QString::fromUtf8(" Zoë €x ")}}
                                            << QByteArray("password=%20Zo%C3%AB%20%E2%82%ACx%20");
        QTest::newRow("already encoded stays as typed") << QueryParameters{{"password", "%2B%41"}}
                                                        << QByteArray("password=%252B%2541");
        QTest::newRow("absent and empty values keep their place")
            << QueryParameters{{"username", QString()}, {"server_ip", "10.0.0.1"}, {"public_ip", ""}}
            << QByteArray("username=&server_ip=10.0.0.1&public_ip=");
        QTest::newRow("names too") << QueryParameters{{"a b", "1"}} << QByteArray("a%20b=1");
    }

    void queryValuesAreEncodedCompletely() {
        QFETCH(QueryParameters, query);
        QFETCH(QByteArray, encodedQuery);
        const DioClient client(QStringLiteral("http://127.0.0.1:18080"));
        const QUrl url = client.requestUrl(QStringLiteral("/api/login"), query);
        QCOMPARE(url.toEncoded(), QByteArray("http://127.0.0.1:18080/api/login?") + encodedQuery);
    }

    void pathIsAppendedToTheBase() {
        QCOMPARE(DioClient(QStringLiteral("https://api.example.test")).requestUrl(QStringLiteral("/api/x"), {}).toString(),
                 QStringLiteral("https://api.example.test/api/x"));
        QCOMPARE(DioClient(QStringLiteral("http://127.0.0.1:1/base/")).requestUrl(QStringLiteral("/api/x"), {}).toString(),
                 QStringLiteral("http://127.0.0.1:1/base/api/x"));
    }

    void defaultHeadersAndUpdateHeader() {
        DioClient client(QStringLiteral("http://127.0.0.1:1"));
        QVERIFY(!client.token());
        QCOMPARE(client.defaultHeaders(), (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer "}}));
        client.updateHeader(QStringLiteral("t-1"));
        QCOMPARE(client.token().value_or(QString()), QStringLiteral("t-1"));
        QCOMPARE(client.defaultHeaders(), (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer t-1"}}));
    }

    void ownHeadersReplaceDefaultsInPlace() {
        const HttpHeaders defaults{{"Content-Type", "application/json"}, {"Authorization", "Bearer old"}};
        QCOMPARE(DioClient::mergeHeaders(defaults, {{"Content-Type", "application/json"}, {"Authorization", "Bearer new"}}),
                 (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer new"}}));
        QCOMPARE(DioClient::mergeHeaders(defaults, {{"X-Extra", "1"}, {"authorization", "Bearer new"}}),
                 (HttpHeaders{{"Content-Type", "application/json"}, {"authorization", "Bearer new"}, {"X-Extra", "1"}}));
        QCOMPARE(DioClient::mergeHeaders(defaults, {}), defaults);
    }

    void jsonContentTypes_data() {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<bool>("json");
        QTest::newRow("application/json") << "application/json" << true;
        QTest::newRow("with charset") << "application/json; charset=utf-8" << true;
        QTest::newRow("upper case") << "Application/JSON" << true;
        QTest::newRow("text/json") << "text/json" << true;
        QTest::newRow("+json") << "application/problem+json;charset=UTF-8" << true;
        QTest::newRow("text/plain") << "text/plain; charset=utf-8" << false;
        QTest::newRow("html") << "text/html" << false;
        QTest::newRow("json in a parameter") << "text/plain; x=application/json" << false;
        QTest::newRow("jsonp") << "application/jsonp" << false;
        QTest::newRow("none") << "" << false;
    }

    void jsonContentTypes() {
        QFETCH(QString, contentType);
        QFETCH(bool, json);
        QCOMPARE(DioClient::isJsonContentType(contentType), json);
    }

    void decodeJson_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("object") << QByteArray("{\"a\":[1,\"b\"]}") << QJsonValue(QJsonObject{{"a", QJsonArray{1, "b"}}});
        QTest::newRow("list") << QByteArray(" [1, 2] ") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("text") << QByteArray("\"hi\"") << QJsonValue("hi");
        QTest::newRow("number") << QByteArray("42") << QJsonValue(42);
        QTest::newRow("empty") << QByteArray("") << QJsonValue(QJsonValue::Null);
    }

    void decodeJson() {
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, value);
        QCOMPARE(DioClient::decodeJson(body), value);
    }

    void decodeJsonRefusesWhatIsNotJson_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("words") << QByteArray("not json");
        QTest::newRow("two values") << QByteArray("1, 2");
        QTest::newRow("broken out of the list") << QByteArray("1],[2");
        QTest::newRow("cut short") << QByteArray("{\"a\":");
    }

    void decodeJsonRefusesWhatIsNotJson() {
        QFETCH(QByteArray, body);
        try {
            DioClient::decodeJson(body);
            QFAIL("no error raised");
        } catch (const FormatError &error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to process the data"));
        }
    }

    void closedPortIsAConnectionError() {
        DioClient client(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"), {{"email", "e"}, {"password", "p"}});
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::connectionError);
        QVERIFY(!outcome.failure->reply());
        QCOMPARE(outcome.failure->request().path, QStringLiteral("/api/login"));
        QCOMPARE(log.lines, (QStringList{"--> POST /api/login", "Headers: {Content-Type: application/json, Authorization: ********}",
                                         "<-- END HTTP", "ERROR[null] => PATH: /api/login"}));
    }

    void silentServerIsAReceiveTimeout() {
        SilentServer server;
        DioClient client(server.url());
        client.setTimeouts(5s, 300ms);
        LogCapture log;
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = post(client, QStringLiteral("/api/getlocationswg"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::receiveTimeout);
        QVERIFY2(clock.elapsed() < 4000, "ended by the receive time-out, not the connect time-out");
        QCOMPARE(log.lines.last(), QStringLiteral("ERROR[null] => PATH: /api/getlocationswg"));
    }

    void unansweredTlsHandshakeIsAConnectionTimeout() {
        // The connection counts as made once the TLS handshake is through and
        // the request has been sent.
        SilentServer server;
        DioClient client(server.url(QStringLiteral("https")));
        client.setTimeouts(300ms, 5s);
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::connectionTimeout);
        QCOMPARE(log.lines.last(), QStringLiteral("ERROR[null] => PATH: /api/login"));
    }

    void fullBacklogIsAConnectionTimeout() {
        // A listener that never accepts: once its queue is full the kernel
        // leaves further connection attempts unanswered.
        QTcpServer server;
        server.setListenBacklogSize(0);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        server.pauseAccepting();
        std::vector<std::unique_ptr<QTcpSocket>> fillers;
        for (int i = 0; i < 8; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
            const bool connected = socket->waitForConnected(200);
            fillers.push_back(std::move(socket));
            if (!connected)
                break;
        }
        QVERIFY2(fillers.back()->state() != QAbstractSocket::ConnectedState, "the queue did not fill");

        DioClient client(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        client.setTimeouts(300ms, 5s);
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::connectionTimeout);
    }
};

QTEST_GUILESS_MAIN(TestDioClient)
#include "test_dio_client.moc"
