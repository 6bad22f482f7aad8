/*
 * Binds one address and passes its requests to a single callback. Matched paths arrive with their
 * route and unmatched ones with an empty string, so the callback alone decides the reply. Routes
 * are added first, then TLS if wanted, then listen() binds the port; url() depends on what the
 * last two stored.
 */
#include "http_listener.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

namespace corvanta::devserver {

// Splitting at the last colon keeps IPv6 colons in the host: "[::1]:8080" gives "::1" and 8080. A
// missing colon or empty host is refused, and so is a host name such as "localhost", because only
// literal addresses parse.
bool parseHostAndPort(const QString &text, QHostAddress *address, quint16 *port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint number = text.mid(colon + 1).toUInt(&ok);
    if (!ok || number > 65535 || !address->setAddress(host))
        return false;
    *port = quint16(number);
    return true;
}

HttpListener::HttpListener(QString name, Handler handler, QObject *parent)
    : QObject(parent), name_(std::move(name)), handler_(std::move(handler))
{
    server_.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        handler_(QString(), request, std::move(responder));
    });
}

void HttpListener::addRoute(const QString &path)
{
    server_.route(path, [this, path](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        handler_(path, request, std::move(responder));
    });
}

bool HttpListener::enableTls(const QString &certFile, const QString &keyFile, QString *error)
{
    QFile cert(certFile);
    QFile key(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1 or %2").arg(certFile, keyFile);
        return false;
    }
    const QSslCertificate certificate(&cert, QSsl::Pem);
    const QByteArray keyPem = key.readAll();
    // The key algorithm must be named up front and a mismatch yields a null key, so EC is tried
    // first and RSA second on the same bytes.
    QSslKey privateKey(keyPem, QSsl::Ec, QSsl::Pem);
    if (privateKey.isNull())
        privateKey = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || privateKey.isNull()) {
        *error = QStringLiteral("%1 or %2 is not a PEM certificate or key").arg(certFile, keyFile);
        return false;
    }
    server_.sslSetup(certificate, privateKey);
    tls_ = true;
    return true;
}

bool HttpListener::listen(const QString &hostAndPort, QString *error)
{
    quint16 port = 0;
    if (!parseHostAndPort(hostAndPort, &address_, &port)) {
        *error = QStringLiteral("--%1: expected HOST:PORT, got \"%2\"").arg(name_, hostAndPort);
        return false;
    }
    // Keeps the port actually bound, so url() shows the real number after port 0 was requested; a
    // result of 0 means failure.
    port_ = server_.listen(address_, port);
    if (port_ == 0) {
        *error = QStringLiteral("--%1: cannot listen on %2").arg(name_, hostAndPort);
        return false;
    }
    return true;
}

QString HttpListener::url() const
{
    QString host = address_.toString();
    // Without brackets the port could not be told apart from the colons of an IPv6 address.
    if (address_.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return QStringLiteral("%1://%2:%3").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"), host)
        .arg(port_);
}

} // namespace corvanta::devserver
