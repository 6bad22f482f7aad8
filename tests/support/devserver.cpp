/*
 * Runs the development server as a child process and talks to it over HTTP for the tests. Starting
 * it builds the command line, launches the program directly or inside a network namespace, and
 * reads its standard output until it reports ready; the addresses printed by then become the URLs
 * that later requests use. Requests block the caller until they are answered or time out. Status,
 * canned answers and reset are requests to the backend listener too, so a start must have
 * succeeded before any of them.
 */
#include "devserver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

#ifndef CORVANTA_DEVSERVER_BIN
#define CORVANTA_DEVSERVER_BIN ""
#endif

namespace corvanta::test {

namespace {

// Applies to each wait in start on its own: loopback set-up, process launch and the ready line. A
// start in a namespace can therefore take about three times this long before it fails.
constexpr int kStartTimeoutMs = 10000;
constexpr int kRequestTimeoutMs = 10000;

// Each name serves three times: as the option "--name", as an entry in the --tls list, and as the
// second word of a "listening" line that start parses. The three uses have to stay in step.
const QStringList kListeners = {QStringLiteral("backend"), QStringLiteral("geoip"), QStringLiteral("echo"),
                                QStringLiteral("website")};

DevServer::Response exchange(const QString &method, const QUrl &url, const QByteArray &authorization,
                             const QByteArray &body)
{
    // A manager for each exchange means no connection is carried over from an earlier request, and
    // in exchangeIn's worker it is created only after the thread has joined the namespace.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(kRequestTimeoutMs);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    if (method == QLatin1String("POST"))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = method == QLatin1String("POST") ? manager.post(request, body) : manager.get(request);
    // The development certificates are self-signed.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
    // A nested loop makes the call synchronous while events of the calling thread are still
    // delivered, so slots and timers of the test may run during a request.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout only ends a request on which no data moves. This timer, one second
    // later at 11000 ms, also bounds a reply that keeps trickling in. With the loop as context, it
    // is dropped when the loop goes out of scope.
    QTimer::singleShot(kRequestTimeoutMs + 1000, &loop, &QEventLoop::quit);
    loop.exec();

    DevServer::Response response;
    if (!reply->isFinished()) {
        reply->abort();
        response.error = QStringLiteral("no reply in time");
    }
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.contentType = reply->rawHeader("Content-Type");
    response.body = reply->readAll();
    // The error text is for exchanges without an HTTP status. A 401 gives status 401 and no error,
    // while a refused connection gives status 0 and the reply's error string.
    if (response.status == 0 && response.error.isEmpty())
        response.error = reply->errorString();
    delete reply;
    return response;
}

// The same exchange from inside a network namespace: a thread of its own joins
// the namespace, so the rest of the test process stays where it is.
DevServer::Response exchangeIn(const QString &netns, const QString &method, const QUrl &url,
                               const QByteArray &authorization, const QByteArray &body)
{
    if (netns.isEmpty())
        return exchange(method, url, authorization, body);
    DevServer::Response response;
    // setns moves only the calling thread, and a thread that ends after one request never has to
    // switch back. Capturing by reference is sound because join returns before the locals go away.
    // The caller's event loop stands still meanwhile, unlike in a direct exchange.
    std::thread worker([&] {
        const int fd = ::open(qPrintable(QStringLiteral("/run/netns/") + netns), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::setns(fd, CLONE_NEWNET) != 0) {
            response.error = QStringLiteral("cannot enter network namespace ") + netns;
            if (fd >= 0)
                ::close(fd);
            return;
        }
        ::close(fd);
        response = exchange(method, url, authorization, body);
    });
    worker.join();
    return response;
}

} // namespace

DevServer::DevServer() = default;

DevServer::~DevServer()
{
    stop();
}

bool DevServer::start(const Options &options)
{
    const QString program = QStringLiteral(CORVANTA_DEVSERVER_BIN);
    if (program.isEmpty()) {
        qWarning("DevServer: built without CORVANTA_DEVSERVER_BIN");
        return false;
    }
    QStringList arguments{QStringLiteral("--test-control")};
    // Port 0 lets the system pick a free port, so servers can run side by side; the real port
    // comes back in the "listening" line. A listener named in extraArgs keeps the address given
    // there, but only if the option is an element of its own, such as "--geoip" followed by its
    // address.
    for (const QString &listener : kListeners) {
        const QString option = QStringLiteral("--") + listener;
        if (!options.extraArgs.contains(option))
            arguments << option << QStringLiteral("127.0.0.1:0");
    }
    if (options.tls) {
        const QStringList tlsListeners = options.tlsListeners.isEmpty() ? kListeners : options.tlsListeners;
        arguments << QStringLiteral("--tls-cert") << options.certFile << QStringLiteral("--tls-key")
                  << options.keyFile << QStringLiteral("--tls") << tlsListeners.join(QLatin1Char(','));
    }
    if (!options.dataFile.isEmpty())
        arguments << QStringLiteral("--data") << options.dataFile;
    arguments << options.extraArgs;

    netns_ = options.netns;
    if (!netns_.isEmpty()) {
        // A new namespace starts with its loopback down.
        QProcess loopback;
        loopback.start(QStringLiteral("ip"), {QStringLiteral("-n"), netns_, QStringLiteral("link"), QStringLiteral("set"),
                                              QStringLiteral("lo"), QStringLiteral("up")});
        if (!loopback.waitForFinished(kStartTimeoutMs) || loopback.exitCode() != 0) {
            qWarning("DevServer: cannot bring up loopback in %s", qPrintable(netns_));
            return false;
        }
    }
    process_ = std::make_unique<QProcess>();
    process_->setReadChannel(QProcess::StandardOutput);
    // Standard output carries the lines parsed here, so errors go straight to the test's own error
    // stream and cannot mix with them.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (options.netns.isEmpty()) {
        process_->start(program, arguments);
    } else {
        process_->start(QStringLiteral("ip"),
                        QStringList{QStringLiteral("netns"), QStringLiteral("exec"), options.netns, program} + arguments);
    }
    if (!process_->waitForStarted(kStartTimeoutMs)) {
        qWarning("DevServer: could not start %s: %s", qPrintable(program), qPrintable(process_->errorString()));
        return false;
    }

    QElapsedTimer timer;
    timer.start();
    // No event loop runs here, so output is pulled by hand in steps of at most 100 ms. This also
    // notices early when the process has died, instead of waiting out the whole limit.
    while (!lines_.contains(QStringLiteral("ready"))) {
        if (process_->state() != QProcess::Running || timer.elapsed() > kStartTimeoutMs) {
            readOutput();
            qWarning("DevServer: no \"ready\" (exit code %d); output: %s", process_->exitCode(),
                     qPrintable(lines_.join(QLatin1Char('\n'))));
            stop();
            return false;
        }
        process_->waitForReadyRead(100);
        readOutput();
    }
    // From here on lines are collected whenever the event loop runs. Connecting only after the
    // wait keeps the loop above the sole reader until then.
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, process_.get(), [this] { readOutput(); });

    for (const QString &line : std::as_const(lines_)) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 3 || parts[0] != QLatin1String("listening"))
            continue;
        if (parts[1] == QLatin1String("backend"))
            backendUrl_ = parts[2];
        else if (parts[1] == QLatin1String("geoip"))
            geoIpUrl_ = parts[2];
        else if (parts[1] == QLatin1String("echo"))
            echoUrl_ = parts[2] + QLatin1Char('/');
        else if (parts[1] == QLatin1String("website"))
            websiteUrl_ = parts[2];
    }
    return true;
}

// Returns -1 if nothing was started, if the process had to be killed after 5 seconds, or if it did
// not exit normally on request. For a process that has already ended it returns the recorded exit
// code, so a second call does no harm.
int DevServer::stop()
{
    if (!process_ || process_->state() == QProcess::NotRunning)
        return process_ ? process_->exitCode() : -1;
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(2000);
        return -1;
    }
    readOutput();
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void DevServer::readOutput()
{
    if (!process_)
        return;
    // A read may end in the middle of a line: "listening back" waits in partial_ until the rest
    // and its newline arrive. Buffering bytes and decoding whole lines also keeps a UTF-8
    // character split between two reads intact.
    partial_ += process_->readAllStandardOutput();
    qsizetype end;
    while ((end = partial_.indexOf('\n')) >= 0) {
        lines_.append(QString::fromUtf8(partial_.left(end)));
        partial_.remove(0, end + 1);
    }
}

QStringList DevServer::output()
{
    readOutput();
    return lines_;
}

QString DevServer::backendUrl() const { return backendUrl_; }
QString DevServer::geoIpUrl() const { return geoIpUrl_; }
QString DevServer::echoUrl() const { return echoUrl_; }
QString DevServer::websiteUrl() const { return websiteUrl_; }

QString DevServer::encodeQuery(const QList<std::pair<QString, QString>> &query)
{
    QStringList parts;
    // Names and values are encoded separately, so only the joining '=' and '&' keep their meaning:
    // the value "a+b&c" becomes "a%2Bb%26c".
    for (const auto &[name, value] : query)
        parts.append(QString::fromLatin1(name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding()));
    return parts.join(QLatin1Char('&'));
}

DevServer::Response DevServer::post(const QString &url, const QList<std::pair<QString, QString>> &query,
                                    const QString &token, const QByteArray &body)
{
    QUrl target(url);
    if (!query.isEmpty())
        target.setQuery(encodeQuery(query), QUrl::StrictMode);
    const QByteArray authorization = token.isEmpty() ? QByteArray() : "Bearer " + token.toUtf8();
    return exchangeIn(netns_, QStringLiteral("POST"), target, authorization, body);
}

DevServer::Response DevServer::get(const QString &url)
{
    return exchangeIn(netns_, QStringLiteral("GET"), QUrl(url), {}, {});
}

QJsonObject DevServer::status()
{
    const Response response = get(backendUrl_ + QStringLiteral("/status"));
    return QJsonDocument::fromJson(response.body).object();
}

int DevServer::requestCount(const QString &path)
{
    // A missing path counts as 0, and so does a status request that failed, since an unreadable
    // body yields an empty object at each step.
    return status().value(QStringLiteral("requests")).toObject().value(path).toInt(0);
}

void DevServer::override(const QString &path, int status, const QString &contentType, const QByteArray &body,
                         int times, bool neverAnswer, int delayMs)
{
    // The body travels as a JSON string, so it has to be valid UTF-8 text; other bytes would not
    // arrive unchanged. A refusal is only logged, and the caller is not told.
    const QJsonObject canned{
        {QStringLiteral("status"), status},
        {QStringLiteral("contentType"), contentType},
        {QStringLiteral("body"), QString::fromUtf8(body)},
        {QStringLiteral("times"), times},
        {QStringLiteral("neverAnswer"), neverAnswer},
        {QStringLiteral("delayMs"), delayMs},
    };
    const Response response = post(backendUrl_ + QStringLiteral("/control/override"), {{QStringLiteral("path"), path}},
                                   {}, QJsonDocument(canned).toJson(QJsonDocument::Compact));
    if (response.status != 200)
        qWarning("DevServer: override of %s refused: %d %s", qPrintable(path), response.status, response.body.constData());
}

void DevServer::overrideRepeated(const QString &path, int status, const QString &contentType, const QByteArray &body,
                                 int repeat, bool streamed)
{
    const QJsonObject canned{
        {QStringLiteral("status"), status},
        {QStringLiteral("contentType"), contentType},
        {QStringLiteral("body"), QString::fromUtf8(body)},
        {QStringLiteral("repeat"), repeat},
        {QStringLiteral("streamed"), streamed},
    };
    const Response response = post(backendUrl_ + QStringLiteral("/control/override"), {{QStringLiteral("path"), path}},
                                   {}, QJsonDocument(canned).toJson(QJsonDocument::Compact));
    if (response.status != 200)
        qWarning("DevServer: override of %s refused: %d %s", qPrintable(path), response.status, response.body.constData());
}

void DevServer::reset()
{
    const Response response = post(backendUrl_ + QStringLiteral("/control/reset"));
    if (response.status != 200)
        qWarning("DevServer: reset refused: %d", response.status);
}

QString DevServer::login(const QString &email, const QString &password)
{
    const Response response = post(backendUrl_ + QStringLiteral("/api/login"),
                                   {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    // A refused login, or a reply that is not a JSON array, leaves the list empty and gives an
    // empty token. Passed on to post, that sends no Authorization header.
    const QJsonArray list = QJsonDocument::fromJson(response.body).array();
    return list.isEmpty() ? QString() : list.first().toObject().value(QStringLiteral("token")).toString();
}

QString DevServer::demoEmail() { return QStringLiteral("demo@corvanta.test"); }
QString DevServer::demoPassword() { return QStringLiteral("demo-password"); }
QString DevServer::specialEmail() { return QStringLiteral("special@corvanta.test"); }
// Mixes characters that have a meaning in a URL, such as '+', '&', '=', '#' and '%', with a space
// and two non-ASCII letters or signs that take two and three bytes in UTF-8, so it only survives a
// query that is encoded correctly.
QString DevServer::specialPassword() { return QStringLiteral("p+a&s=s#w%o?r d \u00e4\u20ac"); }

} // namespace corvanta::test
