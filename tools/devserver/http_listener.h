#pragma once

#include <QHostAddress>
#include <QHttpServer>
#include <QObject>
#include <QString>

#include <functional>

namespace corvanta::devserver {

// One listening address with its own HTTP server, so that encryption can be
// chosen per listener. Every request, routed or not, goes to one handler,
// which gets the route it matched or an empty text for an unknown path.
class HttpListener : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QString &route, const QHttpServerRequest &request,
                                       QHttpServerResponder &&responder)>;

    HttpListener(QString name, Handler handler, QObject *parent = nullptr);

    void addRoute(const QString &path);
    // Loads the certificate and key (PEM) and serves HTTPS from then on.
    bool enableTls(const QString &certFile, const QString &keyFile, QString *error);
    // host:port, port 0 picks a free one.
    bool listen(const QString &hostAndPort, QString *error);

    QString name() const { return name_; }
    QString url() const;

private:
    QString name_;
    Handler handler_;
    QHttpServer server_;
    QHostAddress address_;
    quint16 port_ = 0;
    bool tls_ = false;
};

// Splits "host:port" or "[v6]:port". Returns false when either part is unusable.
bool parseHostAndPort(const QString &text, QHostAddress *address, quint16 *port);

} // namespace corvanta::devserver
