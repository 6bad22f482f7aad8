#pragma once

#include "query.h"
#include "wireguard_server.h"

#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace corvanta::devserver {

enum class Service { Backend, GeoIp, Echo, Website };

// A reply as it goes on the wire.
struct Reply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// The state and the request handling of the development backend: accounts,
// session tokens, the location catalogue, issued WireGuard credentials with
// their address pool, per-path request records for /status, and the canned
// replies that tests install through the control routes.
class DevBackend : public QObject
{
    Q_OBJECT
public:
    struct Options {
        bool logRequests = false;
        bool testControl = false;
        QString tunnelAddress = QStringLiteral("10.66.0.1/24"); // server side; clients get the rest
        QString endpoint = QStringLiteral("127.0.0.1:51820");
        KeyPair serverKeys;
        WireGuardServer *wireGuard = nullptr; // peers are added here when set
    };

    explicit DevBackend(Options options, QObject *parent = nullptr);
    ~DevBackend() override;

    // Accounts, locations and the geo-IP description (the data file's JSON).
    bool loadData(const QByteArray &json, QString *error);
    bool setUpAddressPool(QString *error);

    // Paths that exist on a service (everything else is answered 404).
    static QStringList routes(Service service);
    static QString serviceName(Service service);

    void handle(Service service, const QString &route, const QHttpServerRequest &request,
                QHttpServerResponder &&responder);

    // Removes every WireGuard peer that is still issued.
    void releaseAll();

private:
    struct Credential {
        int account = -1;
        QString serverIp;
        QString peerPublicKey;
        quint32 address = 0;
    };
    struct Session {
        int account = -1;
        int serial = 0;
    };
    struct Override {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        int delayMs = 0;
        bool neverAnswer = false;
        bool streamed = false; // no Content-Length: the body, then the connection closes
        int remaining = 1; // below 1: every request until reset
    };
    struct Request {
        Service service;
        const QHttpServerRequest &http;
        QString path;
        QList<QueryItem> query;
        const Session *session; // null without a valid bearer token
    };

    Reply dispatch(const QString &route, const Request &request);
    Reply login(const Request &request);
    Reply locations(const Request &request);
    Reply issueCredentials(const Request &request);
    Reply releaseCredentials(const Request &request);
    Reply status() const;
    Reply setOverride(const Request &request);
    Reply resetControl();
    Reply geoIp(const Request &request) const;
    Reply echo(const Request &request) const;
    Reply webPage(const QString &path) const;

    void record(const QString &key, const Request &request);
    void logRequest(const Request &request) const;
    void answer(QHttpServerResponder &&responder, const Override &override);
    bool releaseCredential(qsizetype index, QString *error);
    const Session *sessionFor(const QHttpServerRequest &request) const;

    Options options_;
    QJsonArray accounts_;
    QJsonArray locations_;
    QJsonObject geoIpInfo_;
    QHash<QString, Session> sessions_;
    int sessionSerial_ = 0;
    QList<Credential> credentials_;
    quint32 poolFirst_ = 0;
    quint32 poolLast_ = 0;
    quint32 serverAddress_ = 0;

    QMap<QString, int> requestCounts_;
    QJsonObject lastParameters_;
    QJsonObject lastValues_;
    QJsonObject lastAuthorization_;
    QJsonObject lastTokenSerial_;
    QJsonObject lastMethod_;
    QJsonObject lastContentType_;
    QJsonObject lastBodySize_;
    QJsonValue lastLoginMatched_;

    QHash<QString, Override> overrides_;
    std::vector<std::shared_ptr<QHttpServerResponder>> unanswered_;
};

} // namespace corvanta::devserver
