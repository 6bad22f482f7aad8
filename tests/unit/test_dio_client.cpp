#include "support/net_helpers.h"
#include "core/log.h"
#include "support/log_capture.h"
#include "data/dio_client.h"
#include "support/devserver.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace corvanta;
using namespace std::chrono_literals;
using Kind = HttpFailure::Kind;
using corvanta::test::DevServer;

using corvanta::test::LogCapture;

using corvanta::test::closedPort;

namespace {

// How a post ended.
struct Outcome {
    // capture() fills one of the three members: this one when the task returns a reply, including
    // a reply whose body reports a refused login.
    std::optional<HttpReply> reply;
    // Set for HttpFailure, which keeps its kind, cause and any reply available to the test.
    std::optional<HttpFailure> failure;
    // Stays a null string unless an error other than HttpFailure was raised, for example the
    // FormatError for a broken JSON body.
    QString otherError; // the message of any other error raised
};

// The task is taken by value so that the coroutine frame owns it across suspensions. Errors
// derived from std::exception become data here, which lets a test check a failure with QCOMPARE
// instead of a try block of its own.
QCoro::Task<Outcome> capture(QCoro::Task<HttpReply> task) {
    Outcome outcome;
    try {
        // A QCoro task can be moved but not copied, hence the move.
        outcome.reply = co_await std::move(task);
    } catch (const HttpFailure &failure) {
        // This handler stands before the general one because only here are the failure's kind and
        // reply still reachable; the other keeps just a text.
        outcome.failure = failure;
    } catch (const std::exception &error) {
        outcome.otherError = errorText(error);
    }
    co_return outcome;
}

// Blocks the test, but waitFor() spins an event loop, so sockets, timers and the servers living in
// this thread keep working meanwhile. Because it returns only when the task is done, the
// referenced query and options, including temporaries made in the call, outlive the coroutine that
// uses them.
Outcome post(DioClient &client, const QString &path, const QueryParameters &query = {},
             const DioClient::RequestOptions &options = {}) {
    return QCoro::waitFor(capture(client.post(path, query, options)));
}

// A loopback server that accepts connections and never answers.
class SilentServer {
public:
    // Without a port argument the system picks a free one, which url() reads back; tests running
    // side by side do not compete for a fixed number.
    SilentServer() { server.listen(QHostAddress::LocalHost); }
    // With "https" the client starts a TLS handshake against this plain listener and waits for an
    // answer that does not come.
    QString url(const QString &scheme = QStringLiteral("http")) const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(server.serverPort());
    }
    QTcpServer server;
};

// A loopback server that answers every request with a status line and
// headers without a length, then streams `body` and closes: the size of such
// a reply is known only as it arrives.
class StreamingServer {
public:
    explicit StreamingServer(QByteArray body) : body_(std::move(body)) {
        server.listen(QHostAddress::LocalHost);
        // Both lambdas capture this. The server and the socket serve as context objects, so the
        // connections end together with them.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One signal may stand for several waiting connections, so the queue is drained.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Answers once the blank line that ends the request headers turns up in the
                    // data just read. The property marks a socket as served, so that further data
                    // on it does not trigger a second reply.
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    // With no Content-Length, the end of the connection marks the end of the body,
                    // which is why "Connection: close" is announced.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
                    socket->write(body_);
                    // Closing this way first sends what is still buffered; an immediate abort
                    // could cut off a body of several MiB.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;

private:
    QByteArray body_;
};

// The most heap memory in use at once while it lives, above what was in use
// when it began. Under AddressSanitizer the allocator's hooks count every
// allocation (freed memory held back by the sanitizer is not in use);
// otherwise the peak resident size is read from the kernel.
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator interface (its header is not installed here).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void *, size_t),
                                                         void (*onRelease)(const volatile void *));
// Needed because the release hook is given a pointer without a size.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void *pointer);

// Atomic, since the hooks run on whichever thread allocates, Qt's network thread included. Signed,
// because releasing a block allocated before the count was zeroed takes it below zero.
std::atomic<qint64> g_inUse{0};
std::atomic<qint64> g_peak{0};
extern "C" {
// Runs inside the allocator, so it must not allocate. If another thread changes the peak first,
// the exchange fails and reloads it, and the loop goes on only while this total is still higher.
// With 100 bytes in use and a peak of 120, an allocation of 50 gives 150 and raises the peak to
// 150; one of 10 leaves it alone.
void countAllocation(const volatile void *, size_t size) {
    const qint64 now = g_inUse += qint64(size);
    qint64 peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}
// Subtracts the size the allocator has on record for the block, whether or not its allocation was
// counted.
void countRelease(const volatile void *pointer) {
    g_inUse -= qint64(__sanitizer_get_allocated_size(pointer));
}
}
class PeakMemory {
public:
    PeakMemory() {
        // Zeroed before the hooks are installed, so that growth() is measured from this moment
        // rather than from the start of the process.
        g_inUse = 0;
        g_peak = 0;
        __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease);
    }
    ~PeakMemory() { __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr); }
    // Zero or more, as the peak starts at zero and is only ever raised.
    qint64 growth() const { return g_peak.load(); }
};
#else
// Reads one entry of the process status in bytes. The name includes its colon: for "VmRSS:   1234
// kB" the rest is trimmed to "1234 kB", the first word gives 1234, and times 1024 that is 1263616.
// Returns -1 when the file cannot be opened or has no such entry.
qint64 statusValue(const QByteArray &name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}
class PeakMemory {
public:
    PeakMemory() {
        // Counting the peak afresh from what is in use now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // Writing 5 here makes Linux reset the peak resident size. If the file cannot be opened,
        // VmHWM still holds the highest value since the process began, and growth() then includes
        // it.
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        start_ = statusValue("VmRSS:");
    }
    // Peak minus starting size, for the whole process: 60 MiB at the start and a peak of 90 MiB
    // give 30 MiB. Memory of every thread counts, not just that of the client.
    qint64 growth() const { return statusValue("VmHWM:") - start_; }

private:
    qint64 start_ = 0;
};
#endif

// For replies labelled as text, whose JSON the client leaves undecoded. Text that is not a list,
// or an empty list, gives an empty object, so later lookups yield empty strings and the
// comparisons fail without a crash.
QJsonObject firstObjectOf(const HttpReply &reply) {
    return QJsonDocument::fromJson(reply.data.text.toUtf8()).array().first().toObject();
}

// Cycles through a to z. As 200 is not a multiple of 26, a second piece of 200 characters starts
// with 's' rather than 'a', so pieces that are swapped, lost or doubled show up when the joined
// text is compared.
QString repeated(int length) {
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

} // namespace

class TestDioClient : public QObject {
    Q_OBJECT

    DevServer server_;
    // Replaced before each row, so a token, time-out or size limit set by one row does not reach
    // the next. Tests that need another address build a local client instead.
    std::unique_ptr<DioClient> client_;

    // Only the query carries these values, which lets the tests look for them in log lines and
    // failure messages where they must not appear.
    QueryParameters demoLogin() const {
        return {{"email", DevServer::demoEmail()}, {"password", DevServer::demoPassword()}};
    }

private Q_SLOTS:
    // If the server does not start, the failure here makes Qt Test skip the test functions,
    // instead of having each fail on its own.
    void initTestCase() { QVERIFY(server_.start()); }

    void init() {
        // Tests count on a fresh start, for instance exactly one set of credentials after a single
        // request for them. The reset comes before backendUrl() is asked for.
        server_.reset();
        client_ = std::make_unique<DioClient>(server_.backendUrl());
    }

    void queryValuesAreEncodedCompletely_data() {
        QTest::addColumn<QueryParameters>("query");
        QTest::addColumn<QByteArray>("encodedQuery");
        QTest::newRow("plain") << QueryParameters{{"email", "demo@corvanta.test"}, {"password", "abc"}}
                               << QByteArray("email=demo%40corvanta.test&password=abc");
        // Left as they are, these characters would change the query's structure: '&' would start a
        // new pair, '#' would end the query, and '+' may be read as a blank.
        QTest::newRow("delimiters") << QueryParameters{{"password", "a+b&c=d#e%f?g/h;i"}}
                                    << QByteArray("password=a%2Bb%26c%3Dd%23e%25f%3Fg%2Fh%3Bi");
        // The text is encoded as UTF-8 bytes, so ë becomes %C3%AB and € becomes %E2%82%AC. Blanks
        // at both ends are kept and written as %20, not as '+'.
        QTest::newRow("spaces and letters") << QueryParameters{{"password", QString::fromUtf8(" Zoë €x ")}}
                                            << QByteArray("password=%20Zo%C3%AB%20%E2%82%ACx%20");
        // A value is never taken for encoded text: its '%' becomes %25, so "%2B" goes out as
        // "%252B" and decodes back to what was typed rather than to "+".
        QTest::newRow("already encoded stays as typed") << QueryParameters{{"password", "%2B%41"}}
                                                        << QByteArray("password=%252B%2541");
        // A null string and an empty one are sent alike, as a name with nothing after the '='.
        // Neither is dropped and the order stays.
        QTest::newRow("absent and empty values keep their place")
            << QueryParameters{{"username", QString()}, {"server_ip", "10.0.0.1"}, {"public_ip", ""}}
            << QByteArray("username=&server_ip=10.0.0.1&public_ip=");
        QTest::newRow("names too") << QueryParameters{{"a b", "1"}} << QByteArray("a%20b=1");
    }

    void queryValuesAreEncodedCompletely() {
        QFETCH(QueryParameters, query);
        QFETCH(QByteArray, encodedQuery);
        // requestUrl() only builds the address, so nothing has to listen on this port.
        const DioClient client(QStringLiteral("http://127.0.0.1:18080"));
        const QUrl url = client.requestUrl(QStringLiteral("/api/login"), query);
        // The encoded bytes are compared, because the readable form of a QUrl may show some
        // escapes decoded and hide a difference.
        QCOMPARE(url.toEncoded(), QByteArray("http://127.0.0.1:18080/api/login?") + encodedQuery);
    }

    void pathIsAppendedToTheBase() {
        QCOMPARE(DioClient(QStringLiteral("https://api.example.test")).requestUrl(QStringLiteral("/api/x"), {}).toString(),
                 QStringLiteral("https://api.example.test/api/x"));
        // A base ending in a slash and a path starting with one are joined with a single slash,
        // and the base's own path is kept.
        QCOMPARE(DioClient(QStringLiteral("http://127.0.0.1:1/base/")).requestUrl(QStringLiteral("/api/x"), {}).toString(),
                 QStringLiteral("http://127.0.0.1:1/base/api/x"));
    }

    void defaultHeadersAndUpdateHeader() {
        DioClient client(QStringLiteral("http://127.0.0.1:1"));
        QVERIFY(!client.token());
        // Without a token the Authorization header is still present, as "Bearer " with its
        // trailing blank.
        QCOMPARE(client.defaultHeaders(), (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer "}}));
        client.updateHeader(QStringLiteral("t-1"));
        // value_or() turns a missing token into an empty string, so the comparison fails cleanly
        // instead of reading an empty optional.
        QCOMPARE(client.token().value_or(QString()), QStringLiteral("t-1"));
        QCOMPARE(client.defaultHeaders(), (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer t-1"}}));
    }

    void ownHeadersReplaceDefaultsInPlace() {
        const HttpHeaders defaults{{"Content-Type", "application/json"}, {"Authorization", "Bearer old"}};
        QCOMPARE(DioClient::mergeHeaders(defaults, {{"Content-Type", "application/json"}, {"Authorization", "Bearer new"}}),
                 (HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "Bearer new"}}));
        // Names match regardless of case: "authorization" takes the place of "Authorization" and
        // brings its own spelling. X-Extra has no default to replace, so it goes to the end
        // although it was given first.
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
        // A subtype ending in +json counts as JSON, whatever precedes the suffix.
        QTest::newRow("+json") << "application/problem+json;charset=UTF-8" << true;
        QTest::newRow("text/plain") << "text/plain; charset=utf-8" << false;
        QTest::newRow("html") << "text/html" << false;
        // Only the part before the first ';' decides; a parameter that mentions JSON does not.
        QTest::newRow("json in a parameter") << "text/plain; x=application/json" << false;
        // The subtype has to match as a whole, not merely begin with json.
        QTest::newRow("jsonp") << "application/jsonp" << false;
        // A reply without a content type is treated as text.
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
        // A lone string or number is valid JSON too, not just an object or a list.
        QTest::newRow("text") << QByteArray("\"hi\"") << QJsonValue("hi");
        QTest::newRow("number") << QByteArray("42") << QJsonValue(42);
        // An empty body decodes to null instead of raising an error.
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
        // Put between brackets, this text would parse as the list [1, 2]; on its own it is two
        // values and must be refused.
        QTest::newRow("two values") << QByteArray("1, 2");
        QTest::newRow("broken out of the list") << QByteArray("1],[2");
        QTest::newRow("cut short") << QByteArray("{\"a\":");
    }

    void decodeJsonRefusesWhatIsNotJson() {
        QFETCH(QByteArray, body);
        try {
            DioClient::decodeJson(body);
            // Reached only if decodeJson() returned. Recording the failure leaves the function
            // without throwing, so the handler below does not see it.
            QFAIL("no error raised");
        } catch (const FormatError &error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to process the data"));
        }
    }

    void closedPortIsAConnectionError() {
        DioClient client(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"), {{"email", "e"}, {"password", "secret-pw"}});
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::connectionError);
        // Kind alone does not tell why the connection failed; the cause separates a refusal from
        // other reasons.
        QCOMPARE(outcome.failure->cause(), HttpFailure::Cause::refused);
        // No answer arrived, so there is no reply to attach and the log shows "null" where a
        // status would stand.
        QVERIFY(!outcome.failure->reply());
        QCOMPARE(outcome.failure->request().path, QStringLiteral("/api/login"));
        // The request is logged in full even though no connection is made. The Authorization value
        // is masked although no token has been set, so the log does not tell whether there was
        // one.
        QCOMPARE(log.lines(), (QStringList{"--> POST /api/login", "Headers: {Content-Type: application/json, Authorization: ********}",
                                         "<-- END HTTP", "ERROR[null] => PATH: /api/login"}));
        // The message goes into logs: it names no query value.
        QVERIFY2(!outcome.failure->message().contains(QStringLiteral("secret-pw")), qPrintable(outcome.failure->message()));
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
        // The receive time-out's kind, not the connect time-out's (5 s).
        QCOMPARE(outcome.failure->kind(), Kind::receiveTimeout);
        qInfo("ended by the receive time-out after %lld ms", qint64(clock.elapsed()));
        QCOMPARE(log.lines().last(), QStringLiteral("ERROR[null] => PATH: /api/getlocationswg"));
    }

    void unansweredTlsHandshakeIsAConnectionTimeout() {
        // The connection counts as made once the TLS handshake is through and
        // the request has been sent.
        SilentServer server;
        DioClient client(server.url(QStringLiteral("https")));
        // The reverse of the silent server test above: here connecting is the short limit, and a
        // receive time-out would mean the handshake had been counted as connected.
        client.setTimeouts(300ms, 5s);
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::connectionTimeout);
        QCOMPARE(log.lines().last(), QStringLiteral("ERROR[null] => PATH: /api/login"));
    }

    void fullBacklogIsAConnectionTimeout() {
        // A listener that never accepts: once its queue is full the kernel
        // leaves further connection attempts unanswered.
        QTcpServer server;
        // Asks for the shortest queue. The kernel may still hold a few connections, so the queue
        // is filled by trying rather than by a known number.
        server.setListenBacklogSize(0);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Otherwise Qt would accept waiting connections as soon as an event loop runs and empty
        // the queue again.
        server.pauseAccepting();
        // Keeps the sockets open; once closed they would no longer hold their places while the
        // client tries to connect.
        std::vector<std::unique_ptr<QTcpSocket>> fillers;
        for (int i = 0; i < 8; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
            // The first attempt that is still unconnected after 200 ms is taken as the sign of a
            // full queue. It is stored before the loop ends, so the check below finds it last.
            const bool connected = socket->waitForConnected(200);
            fillers.push_back(std::move(socket));
            if (!connected)
                break;
        }
        // Guards the premise of the test: if all eight connected, the client might connect as well
        // and the result would mean nothing.
        QVERIFY2(fillers.back()->state() != QAbstractSocket::ConnectedState, "the queue did not fill");

        DioClient client(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        client.setTimeouts(300ms, 5s);
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::connectionTimeout);
    }

    void loginRoundTrip() {
        LogCapture log;
        const Outcome outcome = post(*client_, QStringLiteral("/api/login"), demoLogin());
        QVERIFY2(outcome.reply, qPrintable(outcome.otherError));
        const HttpReply &reply = *outcome.reply;
        QCOMPARE(reply.statusCode, 200);
        QCOMPARE(reply.statusMessage, QStringLiteral("OK"));
        QCOMPARE(reply.method, QStringLiteral("POST"));
        QCOMPARE(reply.path, QStringLiteral("/api/login"));
        // Labelled as text: handed over undecoded.
        QVERIFY(!reply.data.decoded);
        const QJsonObject account = firstObjectOf(reply);
        const QString token = account.value("token").toString();
        QVERIFY(!token.isEmpty());
        QCOMPARE(account.value("success").toString(), QStringLiteral("1"));

        // An empty POST; the values only in the query.
        const QJsonObject status = server_.status();
        QCOMPARE(status.value("lastMethod").toObject().value("/api/login").toString(), QStringLiteral("POST"));
        // The fallback of -1 keeps a missing entry from passing as an empty body.
        QCOMPARE(status.value("lastBodySize").toObject().value("/api/login").toInt(-1), 0);
        QCOMPARE(status.value("lastParameters").toObject().value("/api/login").toArray(), (QJsonArray{"email", "password"}));
        QCOMPARE(status.value("lastLoginMatched").toBool(), true);

        // The first four lines are fixed: three for the request and one for the status. The body
        // follows from index 4.
        QCOMPARE(log.lines().mid(0, 4), (QStringList{"--> POST /api/login",
                                                   "Headers: {Content-Type: application/json, Authorization: ********}",
                                                   "<-- END HTTP", "<-- 200 POST /api/login"}));
        QCOMPARE(log.lines().last(), QStringLiteral("<-- END HTTP"));
        // Leaves out the four leading lines and the closing one, five in all: of 7 lines, 2 are
        // body. A long body is logged in pieces, so they are joined before searching for a member
        // that a cut may have split.
        const QString body = log.lines().mid(4, log.lines().size() - 5).join(QString());
        QVERIFY2(body.contains(QStringLiteral("\"token\":\"********\"")), qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral("\"password\":\"********\"")), qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral("\"username\":\"demo\"")), qPrintable(body));
        for (const QString &line : log.lines()) {
            QVERIFY2(!line.contains(token), qPrintable(line));
            QVERIFY2(!line.contains(DevServer::demoPassword()), qPrintable(line));
        }
        // Only the request lines are searched, as the reply's body may name the account's e-mail.
        for (const QString &line : log.lines().mid(0, 3))
            QVERIFY2(!line.contains(DevServer::demoEmail()), qPrintable(line));
    }

    void passwordArrivesExactlyAsTyped_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("matches");
        QTest::newRow("special characters") << DevServer::specialPassword() << true;
        // A '+' sent unencoded could arrive as a blank. This row shows that the server tells the
        // two apart, which gives the row above its meaning. The password is copied into a QString
        // first because replace() changes the string it is called on.
        QTest::newRow("plus as blank is refused") << QString(DevServer::specialPassword()).replace('+', ' ') << false;
        QTest::newRow("one letter off") << DevServer::specialPassword().chopped(1) << false;
    }

    void passwordArrivesExactlyAsTyped() {
        QFETCH(QString, password);
        QFETCH(bool, matches);
        LogCapture log;
        const QueryParameters query{{"email", DevServer::specialEmail()}, {"password", password}};
        const Outcome outcome = post(*client_, QStringLiteral("/api/login"), query);
        QVERIFY(outcome.reply);
        // The server's own view of the password, checked separately from what its reply says.
        QCOMPARE(server_.status().value("lastLoginMatched").toBool(), matches);
        // A wrong password is no HTTP failure: the request still ends in a reply, and only the
        // success member says 0.
        QCOMPARE(firstObjectOf(*outcome.reply).value("success").toString(), matches ? QStringLiteral("1") : QStringLiteral("0"));
        // The query is never logged; the reply's e-mail member is.
        for (const QString &line : log.lines().mid(0, 3))
            QVERIFY2(!line.contains(DevServer::specialEmail()), qPrintable(line));
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(password), qPrintable(line));
    }

    void catalogueIsDecoded() {
        // Without a token this path is answered with 401, so the login has to come first.
        client_->updateHeader(server_.login());
        const Outcome outcome = post(*client_, QStringLiteral("/api/getlocationswg"));
        QVERIFY(outcome.reply);
        QVERIFY(outcome.reply->data.decoded);
        const QJsonArray locations = outcome.reply->data.json.toObject().value("locations").toArray();
        QVERIFY(!locations.isEmpty());
        // QJsonObject returns its keys sorted, hence the alphabetical list. The whole list is
        // compared, so an additional member fails as well.
        QCOMPARE(locations.first().toObject().keys(), (QStringList{"host_country", "host_ip", "host_name", "host_state"}));
    }

    void updateHeaderChangesTheNextRequest() {
        LogCapture log;
        // No token yet: "Bearer " alone is refused.
        Outcome outcome = post(*client_, QStringLiteral("/api/getlocationswg"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::badResponse);
        QCOMPARE(outcome.failure->reply()->statusCode, 401);
        QCOMPARE(log.lines().last(), QStringLiteral("ERROR[401] => PATH: /api/getlocationswg"));

        const QString first = server_.login();
        const QString second = server_.login();
        client_->updateHeader(first);
        QVERIFY(post(*client_, QStringLiteral("/api/getlocationswg")).reply);
        // Serials count the server's logins: the first token is one less than the second.
        const int firstSerial = server_.status().value("lastTokenSerial").toObject().value("/api/getlocationswg").toInt();
        QVERIFY(firstSerial > 0);
        client_->updateHeader(second);
        QVERIFY(post(*client_, QStringLiteral("/api/getlocationswg")).reply);
        QCOMPARE(server_.status().value("lastTokenSerial").toObject().value("/api/getlocationswg").toInt(), firstSerial + 1);

        // A request's own Authorization header wins over the default one.
        DioClient::RequestOptions options{{{"Authorization", "Bearer " + first}}, {}};
        QVERIFY(post(*client_, QStringLiteral("/api/getlocationswg"), {}, options).reply);
        QCOMPARE(server_.status().value("lastTokenSerial").toObject().value("/api/getlocationswg").toInt(), firstSerial);
        for (const QString &line : log.lines())
            QVERIFY(!line.contains(first) && !line.contains(second));
    }

    void requestUnderWayKeepsItsHeaders() {
        const QString token = server_.login();
        // Started before the token is known; nothing has gone out yet when
        // the header changes.
        auto before = capture(client_->post(QStringLiteral("/api/getlocationswg")));
        client_->updateHeader(token);
        auto after = capture(client_->post(QStringLiteral("/api/getlocationswg")));
        // Waiting for the first task runs the event loop for both, so the second may already be
        // finished when it is waited for.
        const Outcome first = QCoro::waitFor(before);
        const Outcome second = QCoro::waitFor(after);
        QVERIFY(first.failure);
        QCOMPARE(first.failure->reply()->statusCode, 401);
        QVERIFY(second.reply);
        QCOMPARE(second.reply->statusCode, 200);
    }

    void credentialsIssueAndRelease() {
        client_->updateHeader(server_.login());
        const QueryParameters issue{{"username", "demo"}, {"server_ip", "127.0.10.1"}, {"public_ip", "Error fetching IP"},
                                    {"host_name", "us-nyc-01.corvanta.test"}};
        LogCapture log;
        const Outcome issued = post(*client_, QStringLiteral("/api/wg-auth"), issue);
        QVERIFY(issued.reply);
        QVERIFY(!issued.reply->data.decoded);
        // This reply is a single object rather than a list, so firstObjectOf() does not apply.
        const QJsonObject credentials = QJsonDocument::fromJson(issued.reply->data.text.toUtf8()).object();
        QCOMPARE(credentials.value("message").toString(), QStringLiteral("success"));
        const QString privateKey = credentials.value("PrivateKey").toString();
        QVERIFY(!privateKey.isEmpty());
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(privateKey), qPrintable(line));
        QVERIFY(log.lines().join('\n').contains(QStringLiteral("\"PrivateKey\":\"********\"")));
        QCOMPARE(server_.status().value("credentials").toArray().size(), 1);

        // The release is described by values from the reply just received, not by fixed ones, so
        // it has to match what was issued.
        const QueryParameters release{{"public_key", credentials.value("Peer_PublicKey").toString()},
                                      {"server_ip", "127.0.10.1"},
                                      {"private_ip", credentials.value("Address").toString()}};
        const Outcome released = post(*client_, QStringLiteral("/api/wg-app-disconnect"), release);
        QVERIFY(released.reply);
        QCOMPARE(released.reply->statusCode, 200);
        // Back to none: a status of 200 alone would not prove that the server gave the credentials
        // up.
        QCOMPARE(server_.status().value("credentials").toArray().size(), 0);
    }

    void unknownPathIsABadResponse() {
        LogCapture log;
        const Outcome outcome = post(*client_, QStringLiteral("/api/x"));
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::badResponse);
        // An answer did arrive here, unlike with a closed port, so the failure has a reply and the
        // log shows 404 instead of "null".
        QVERIFY(outcome.failure->reply());
        QCOMPARE(outcome.failure->reply()->statusCode, 404);
        QCOMPARE(outcome.failure->reply()->statusMessage, QStringLiteral("Not Found"));
        QCOMPARE(outcome.failure->reply()->path, QStringLiteral("/api/x"));
        QCOMPARE(log.lines(), (QStringList{"--> POST /api/x", "Headers: {Content-Type: application/json, Authorization: ********}",
                                         "<-- END HTTP", "ERROR[404] => PATH: /api/x"}));
    }

    void statuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("isReply");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("299") << 299 << true;
        // Without a target the redirect cannot be followed, so it ends as a failure with its own
        // status.
        QTest::newRow("302 without a place to go") << 302 << false;
        QTest::newRow("304") << 304 << false;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("401") << 401 << false;
        QTest::newRow("402") << 402 << false;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("418") << 418 << false;
        QTest::newRow("422") << 422 << false;
        QTest::newRow("500") << 500 << false;
        QTest::newRow("502") << 502 << false;
        QTest::newRow("503") << 503 << false;
        QTest::newRow("599") << 599 << false;
    }

    void statuses() {
        QFETCH(int, status);
        QFETCH(bool, isReply);
        // HTTP allows no body with a 204, so that row is given none.
        server_.override(QStringLiteral("/api/login"), status, QStringLiteral("text/plain"), status == 204 ? "" : "body");
        LogCapture log;
        const Outcome outcome = post(*client_, QStringLiteral("/api/login"), demoLogin());
        if (isReply) {
            QVERIFY(outcome.reply);
            QCOMPARE(outcome.reply->statusCode, status);
            QCOMPARE(log.lines().at(3), QStringLiteral("<-- %1 POST /api/login").arg(status));
        } else {
            QVERIFY(outcome.failure);
            QCOMPARE(outcome.failure->kind(), Kind::badResponse);
            QCOMPARE(outcome.failure->reply()->statusCode, status);
            // A 304 has no body in HTTP, so the text is compared only from 400 upwards.
            if (status >= 400)
                QCOMPARE(outcome.failure->reply()->data.text, QStringLiteral("body"));
            // The failure text may end up in a log, so the password sent in the query must not be
            // part of it.
            QVERIFY2(!outcome.failure->message().contains(DevServer::demoPassword()), qPrintable(outcome.failure->message()));
            QCOMPARE(log.lines().last(), QStringLiteral("ERROR[%1] => PATH: /api/login").arg(status));
        }
    }

    void bodyDecodingFollowsTheContentType_data() {
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decoded");
        QTest::newRow("application/json") << "application/json" << QByteArray("[1,\"a\"]") << true;
        QTest::newRow("charset") << "application/json; charset=utf-8" << QByteArray("{\"a\":1}") << true;
        QTest::newRow("text/json") << "text/json" << QByteArray("\"x\"") << true;
        QTest::newRow("+json") << "application/vnd.corvanta+json" << QByteArray("7") << true;
        // The same body as in the charset row with another type, so only the type can make the
        // difference.
        QTest::newRow("text/plain") << "text/plain; charset=utf-8" << QByteArray("{\"a\":1}") << false;
        QTest::newRow("html") << "text/html" << QByteArray("<p>hi</p>") << false;
    }

    void bodyDecodingFollowsTheContentType() {
        QFETCH(QString, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, decoded);
        server_.override(QStringLiteral("/api/login"), 200, contentType, body);
        const Outcome outcome = post(*client_, QStringLiteral("/api/login"));
        QVERIFY(outcome.reply);
        QCOMPARE(outcome.reply->data.decoded, decoded);
        if (decoded)
            QCOMPARE(outcome.reply->data.json, DioClient::decodeJson(body));
        else
            QCOMPARE(outcome.reply->data.text, QString::fromUtf8(body));
    }

    void jsonThatIsNotJsonCannotBeProcessed() {
        server_.override(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"), "{\"locations\":[");
        LogCapture log;
        const Outcome outcome = post(*client_, QStringLiteral("/api/getlocationswg"));
        // The status was 200, so this is no HttpFailure; but the body cannot be decoded, so there
        // is no reply either.
        QVERIFY(!outcome.reply && !outcome.failure);
        QCOMPARE(outcome.otherError, QStringLiteral("Unable to process the data"));
        // The log shows "null" although a status was received, as this error carries no reply.
        QCOMPARE(log.lines().last(), QStringLiteral("ERROR[null] => PATH: /api/getlocationswg"));
    }

    void loggedBodyPieces_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("lines");
        // 200 characters fill one piece exactly and no empty piece follows; one character more
        // opens a second.
        QTest::newRow("200") << 200 << 1;
        QTest::newRow("201") << 201 << 2;
        QTest::newRow("400") << 400 << 2;
    }

    void loggedBodyPieces() {
        QFETCH(int, length);
        QFETCH(int, lines);
        const QString body = repeated(length);
        server_.override(QStringLiteral("/api/wg-app-disconnect"), 200, QStringLiteral("text/plain"), body.toUtf8());
        LogCapture log;
        QVERIFY(post(*client_, QStringLiteral("/api/wg-app-disconnect")).reply);
        // Three request lines, the status, the pieces and the closing line: for 201 characters
        // that is 3 + 1 + 2 + 1 = 7.
        QCOMPARE(log.lines().size(), 3 + 1 + lines + 1);
        QCOMPARE(log.lines().at(3), QStringLiteral("<-- 200 POST /api/wg-app-disconnect"));
        const QStringList pieces = log.lines().mid(4, lines);
        QCOMPARE(pieces.first().size(), 200);
        QCOMPARE(pieces.join(QString()), body);
        QCOMPARE(log.lines().last(), QStringLiteral("<-- END HTTP"));
    }

    void decodedBodyIsLoggedMasked() {
        server_.override(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"),
                         "{\"token\": \"t-1\", \"list\": [{\"PrivateKey\": \"k\"}], \"password\": 5}");
        LogCapture log;
        QVERIFY(post(*client_, QStringLiteral("/api/getlocationswg")).reply);
        // What is logged is the decoded value written anew, so the names are sorted and the blanks
        // gone. Masking reaches into nested lists and replaces a number just like a string.
        QCOMPARE(log.lines().at(4), QStringLiteral("{\"list\":[{\"PrivateKey\":\"********\"}],\"password\":\"********\",\"token\":\"********\"}"));
    }

    void selfSignedCertificateIsRefused() {
        // Declared before the server that uses its files, and therefore removed after that server
        // is gone.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString key = dir.filePath("k"), cert = dir.filePath("c");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert});
        // Also false when the openssl program could not be started, so a machine without it fails
        // here and not in the TLS part.
        QVERIFY(openssl.waitForFinished(30000));
        QCOMPARE(openssl.exitCode(), 0);
        DevServer tlsServer;
        DevServer::Options options;
        options.tls = true;
        options.tlsListeners = QStringList{"backend"};
        options.certFile = cert;
        options.keyFile = key;
        QVERIFY(tlsServer.start(options));
        QVERIFY(tlsServer.backendUrl().startsWith("https://"));

        DioClient client(tlsServer.backendUrl());
        LogCapture log;
        const Outcome outcome = post(client, QStringLiteral("/api/login"), demoLogin());
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::badCertificate);
        QCOMPARE(log.lines().last(), QStringLiteral("ERROR[null] => PATH: /api/login"));
        // The handshake is broken off before any request is sent, so the query with the password
        // stays with the client.
        QCOMPARE(tlsServer.requestCount("/api/login"), 0);
    }

    // A value with a control character would end the header line and start
    // one of the sender's choosing: such a request never leaves, and no log
    // line shows the value.
    void headerValuesWithControlCharactersAreNeverSent_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("asToken"); // through updateHeader rather than the request's own headers
        QTest::addColumn<bool>("sent");
        const QString marker = QStringLiteral("secret-marker");
        QTest::newRow("CR LF and a header") << marker + QStringLiteral("\r\nX-Injected: 1") << true << false;
        QTest::newRow("LF alone") << marker + QStringLiteral("\nX-Injected: 1") << true << false;
        QTest::newRow("CR alone") << marker + QStringLiteral("\r") << false << false;
        // The NUL is added as a QChar so that the string carries on after it.
        QTest::newRow("NUL") << marker + QChar(0) + QStringLiteral("rest") << true << false;
        QTest::newRow("DEL") << marker + QChar(0x7f) << false << false;
        QTest::newRow("tab") << marker + QStringLiteral("\t") << false << false;
        QTest::newRow("unit separator 0x1f") << marker + QChar(0x1f) << true << false;
        // The counterpart to the refused rows: blanks and punctuation are no control characters,
        // so this one has to arrive.
        QTest::newRow("visible ASCII and blanks") << marker + QStringLiteral(" a-b_c.d~e/f+g=") << false << true;
    }
    void headerValuesWithControlCharactersAreNeverSent() {
        QFETCH(QString, value);
        QFETCH(bool, asToken);
        QFETCH(bool, sent);
        const QString path = QStringLiteral("/api/wg-app-disconnect");
        DioClient::RequestOptions options;
        if (asToken)
            client_->updateHeader(value);
        else
            options.headers = {{QStringLiteral("X-Note"), value}};
        LogCapture log;
        const Outcome outcome = post(*client_, path, {}, options);
        // Counted at the server, because a failure on the client's side alone would not prove that
        // nothing went out.
        QCOMPARE(server_.requestCount(path), sent ? 1 : 0);
        if (!sent) {
            QVERIFY(outcome.failure);
            QCOMPARE(outcome.failure->kind(), Kind::other);
            const QString header = asToken ? QStringLiteral("Authorization") : QStringLiteral("X-Note");
            // These two lines are the entire log: the check comes before the usual request lines.
            // The message names the header but not its value.
            QCOMPARE(log.lines(), (QStringList{
                QStringLiteral("Request to /api/wg-app-disconnect not sent: the header ") + header +
                    QStringLiteral(" holds a control character"),
                QStringLiteral("ERROR[null] => PATH: /api/wg-app-disconnect")}));
        }
        // The marker may appear only in the row that is sent as X-Note, a header logged in clear.
        // A value set as the token stays masked.
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QStringLiteral("secret-marker")) || (sent && !asToken), qPrintable(line));
    }

    // Replies above the limit are stopped while they arrive, whether their
    // length is declared or not; a reply at the limit is taken whole.
    void repliesAboveTheLimitAreAborted_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("declared"); // sent with Content-Length
        QTest::addColumn<bool>("taken");
        // The limit is inclusive: 4096 bytes pass and 4097 do not, both with and without a
        // declared length.
        QTest::newRow("at the limit, declared") << 4096 << true << true;
        QTest::newRow("one byte over, declared") << 4097 << true << false;
        QTest::newRow("at the limit, streamed") << 4096 << false << true;
        QTest::newRow("one byte over, streamed") << 4097 << false << false;
        QTest::newRow("far over, streamed") << 8 * 1024 * 1024 << false << false;
    }
    void repliesAboveTheLimitAreAborted() {
        QFETCH(int, size);
        QFETCH(bool, declared);
        QFETCH(bool, taken);
        const QByteArray body(size, 'x');
        // Declared outside the branches so that the server lasts through the request, and ahead of
        // the client so that the client is destroyed first.
        std::unique_ptr<StreamingServer> streaming;
        std::unique_ptr<DioClient> client;
        const QString path = QStringLiteral("/api/wg-app-disconnect");
        if (declared) {
            server_.override(path, 200, QStringLiteral("text/plain"), body);
            client = std::make_unique<DioClient>(server_.backendUrl());
        } else {
            streaming = std::make_unique<StreamingServer>(body);
            client = std::make_unique<DioClient>(streaming->url());
        }
        client->setMaxReplySize(4096);
        LogCapture log;
        const Outcome outcome = post(*client, path);
        if (taken) {
            QVERIFY(outcome.reply);
            // Each 'x' is one byte and one character, so the length of the text equals the number
            // of bytes sent.
            QCOMPARE(outcome.reply->data.text.size(), size);
            return;
        }
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::badResponse);
        // The status line was fine; the size alone makes this a badResponse, which is why the
        // status is still 200.
        QCOMPARE(outcome.failure->reply()->statusCode, 200);
        // After the three request lines come only these two: neither a "<-- 200" line nor any part
        // of the body is logged.
        QCOMPARE(log.lines().mid(3), (QStringList{QStringLiteral("Reply to /api/wg-app-disconnect aborted: larger than 4096 bytes"),
                                                 QStringLiteral("ERROR[200] => PATH: /api/wg-app-disconnect")}));
    }

    // A catalogue of 50 MB: the default limit stops it, memory stays near
    // the limit, and the event loop keeps running meanwhile. With its length
    // declared it is stopped at once; without, when the limit is crossed.
    void anOversizedCatalogueCostsNoMoreThanTheLimit_data() {
        QTest::addColumn<bool>("declared");
        QTest::newRow("length declared") << true;
        QTest::newRow("streamed without a length") << false;
    }
    void anOversizedCatalogueCostsNoMoreThanTheLimit() {
        QFETCH(bool, declared);
        const QByteArray element = R"({"host_country":"Germany","host_state":"Berlin","host_name":"de-1","host_ip":"10.0.0.1"},)";
        // The element has 89 bytes and the division rounds down, so 561797 copies make 49999933
        // bytes, about three times the default limit.
        const int repeat = 50 * 1000 * 1000 / element.size();
        server_.overrideRepeated(QStringLiteral("/api/getlocationswg"), 200, QStringLiteral("application/json"), element, repeat,
                                 /*streamed=*/!declared);
        // Done ahead of the measurement, so that the login does not count towards memory or
        // pauses.
        client_->updateHeader(server_.login());

        qint64 longestPause = 0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(10);
        // Each tick notes the time since the one before. With an interval of 10 ms, a much larger
        // gap means something held up this thread. The figure is reported below but not tested.
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
            longestPause = qMax(longestPause, sinceTick.restart());
        });
        LogCapture log;
        // Started before the ticker so that the first tick measures from a valid moment.
        sinceTick.start();
        ticker.start();
        // Held in an optional so that measuring can end right after the request, before the checks
        // and their own allocations.
        std::optional<PeakMemory> memory(std::in_place);
        const Outcome outcome = post(*client_, QStringLiteral("/api/getlocationswg"));
        const qint64 growth = memory->growth();
        memory.reset();
        ticker.stop();
        QVERIFY(outcome.failure);
        QCOMPARE(outcome.failure->kind(), Kind::badResponse);
        // 16777216 is 16 * 1024 * 1024, the limit that applies when setMaxReplySize() is not
        // called.
        QVERIFY(log.lines().contains(QStringLiteral("Reply to /api/getlocationswg aborted: larger than 16777216 bytes")));
        // Had any large part of the body been logged in pieces of 200 characters, there would be
        // thousands of lines.
        QVERIFY(log.lines().size() < 10);
        qInfo("50 MB catalogue: peak memory grew by %.1f MiB; longest pause of the event loop %lld ms",
              double(growth) / (1024 * 1024), longestPause);
        // The limit itself, and a margin for what Qt's network thread reads
        // ahead of this one (on loopback the whole reply arrives at once).
        // Unlimited, the same reply took several hundred MiB.
        QVERIFY2(growth < DioClient::kMaxReplySize + 64 * 1024 * 1024, qPrintable(QString::number(growth)));
    }

    // A long body is logged up to its first 64 KiB, then one line says how
    // much was left out; a secret near the start is masked all the same.
    void aLongLoggedBodyIsCut() {
        // The text as a whole is not valid JSON, so masking has to work on plain text here.
        const QByteArray body = "{\"token\":\"t-secret\"}" + QByteArray(100000, 'y');
        server_.override(QStringLiteral("/api/wg-app-disconnect"), 200, QStringLiteral("text/plain"), body);
        LogCapture log;
        QVERIFY(post(*client_, QStringLiteral("/api/wg-app-disconnect")).reply);
        const QStringList lines = log.lines().mid(4, log.lines().size() - 5);
        // 65536 / 200 gives 327 full pieces, which hold 65400 characters. One more takes the
        // remaining 136 and the last line tells what was left out: 329 lines.
        QCOMPARE(lines.size(), 65536 / 200 + 1 + 1);
        const QString masked = QStringLiteral("{\"token\":\"********\"}");
        QCOMPARE(lines.mid(0, lines.size() - 1).join(QString()).size(), 65536);
        QVERIFY(lines.first().startsWith(masked));
        // The count refers to the masked text: 20 characters of object plus 100000, less the 65536
        // shown, leaves 34484.
        QCOMPARE(lines.last(), QStringLiteral("(%1 characters left out)").arg(masked.size() + 100000 - 65536));
        QCOMPARE(log.lines().last(), QStringLiteral("<-- END HTTP"));
    }
};

// Sets up a QCoreApplication, which the timers, sockets and waitFor() need for their event loop,
// without asking for a display.
QTEST_GUILESS_MAIN(TestDioClient)
#include "test_dio_client.moc"
