#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvanta::test {

// Runs the development backend (tools/devserver) as a child process on free
// loopback ports with its test controls on, for tests that talk to a real
// server.
//
// status() returns the server's GET /status object:
//   "requests":          {path: count} for every request received, control routes excepted;
//                        geo-IP, echo and web site paths as "geoip:/json/", "echo:/", "website:/..."
//   "credentials":       [{"username", "server_ip", "Peer_PublicKey", "Address"}] currently issued
//   "lastParameters":    {path: [query parameter names in the order received]}
//   "lastValues":        {"/api/wg-auth" | "/api/wg-app-disconnect": {non-secret parameter: value}}
//   "lastAuthorization": {path: whether the last request carried a valid bearer token}
//   "lastTokenSerial":   {path: which login issued that token (1 = first login), 0 without one}
//   "lastMethod", "lastContentType", "lastBodySize": {path: value of the last request}
//   "lastLoginMatched":  whether the last login's e-mail and password matched an account
//   "tokensIssued":      number of successful logins
// Query values are decoded as HTML forms encode them: "+" is a blank, so a
// plus sign has to travel as %2B.
class DevServer
{
public:
    struct Options {
        bool tls = false;          // TLS on the listeners named in tlsListeners (all when empty)
        QStringList tlsListeners;  // "backend", "geoip", "echo", "website"
        QString certFile, keyFile; // PEM files for TLS
        QString dataFile;          // accounts and locations instead of the built-in demo data
        QStringList extraArgs;     // appended; a listener option given here replaces the default one
        QString netns;             // run via `ip netns exec` when set; the loopback there is brought up,
                                   // and the requests of this class are made from inside it
    };

    DevServer();
    ~DevServer(); // terminates the process
    DevServer(const DevServer &) = delete;
    DevServer &operator=(const DevServer &) = delete;

    // Starts CORVANTA_DEVSERVER_BIN with --test-control and waits up to 10 s
    // for "ready". False (with a warning saying why) when it did not start.
    bool start(const Options &options);
    bool start() { return start(Options()); }
    // Sends SIGTERM and waits; returns the exit code (-1 when it had to be killed).
    int stop();

    QString backendUrl() const;
    QString geoIpUrl() const;
    QString echoUrl() const; // ends with "/"
    QString websiteUrl() const;

    QJsonObject status();                  // GET /status, synchronous (local event loop)
    int requestCount(const QString &path); // status()["requests"][path], 0 when absent
    // The next `times` requests to path get this reply (times < 1: every
    // request until reset). Paths of the other listeners: "geoip:/json/", "echo:/".
    void override(const QString &path, int status, const QString &contentType, const QByteArray &body,
                  int times = 1, bool neverAnswer = false, int delayMs = 0);
    // As override, with the body sent `repeat` times over (an oversized reply
    // without sending it to the server first).
    // With `streamed` the reply declares no length: the body follows the
    // headers and the connection closes.
    void overrideRepeated(const QString &path, int status, const QString &contentType, const QByteArray &body,
                          int repeat, bool streamed = false);
    void reset(); // clears overrides, counters and request records
    // Logs in and returns the session token (empty on failure).
    QString login(const QString &email = demoEmail(), const QString &password = demoPassword());

    static QString demoEmail();
    static QString demoPassword();
    // An account of the built-in data whose password holds + & = # % ? a blank and non-ASCII letters.
    static QString specialEmail();
    static QString specialPassword();

    // Lines the server printed to standard output so far.
    QStringList output();
    QProcess *process() { return process_.get(); }

    // A POST with empty body and the given query items, percent-encoded
    // throughout; returns the status code and fills body and contentType.
    struct Response {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
        QString error; // transport failure, empty on a reply
    };
    Response post(const QString &url, const QList<std::pair<QString, QString>> &query = {},
                  const QString &token = {}, const QByteArray &body = {});
    Response get(const QString &url);

    // Percent-encodes every byte outside the unreserved set (so "+" becomes %2B).
    static QString encodeQuery(const QList<std::pair<QString, QString>> &query);

private:
    void readOutput();

    std::unique_ptr<QProcess> process_;
    QString netns_;
    QStringList lines_;
    QByteArray partial_;
    QString backendUrl_, geoIpUrl_, echoUrl_, websiteUrl_;
};

} // namespace corvanta::test
