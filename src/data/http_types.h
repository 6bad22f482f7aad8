#pragma once

#include "core/errors.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace corvanta {

// Request headers in the order they go out (and are logged).
using HttpHeaders = QList<std::pair<QString, QString>>;

// URL query parameters in the order they go out. A null value is sent as an
// empty parameter ("name="), keeping its place.
using QueryParameters = QList<std::pair<QString, QString>>;

// The body of a reply.
//
// `decoded` tells which member holds it: true when the reply was labelled as
// JSON ("application/json", "text/json" or "...+json") and `json` holds the
// decoded value (object, list, text, number, boolean or null for an empty
// body); false when `text` holds the body as it came (UTF-8), for example JSON
// text that the caller decodes itself.
struct HttpBody {
    bool decoded = false;
    QJsonValue json;
    QString text;
};

// The request a reply or failure belongs to.
struct HttpRequest {
    QString method;      // upper case: "POST"
    QString path;        // as passed to post: no base address, no query
    HttpHeaders headers; // default headers merged with the request's own
};

// A reply with a status from 200 to 299 (or, inside a bad-response failure,
// outside it).
struct HttpReply {
    int statusCode = 0;
    QString statusMessage; // the reason phrase of the status line
    HttpBody data;
    QString method;
    QString path;
};

// A request that ended without a reply the caller can use.
class HttpFailure : public Error {
public:
    enum class Kind {
        connectionTimeout, // nothing connected within the connect time-out
        sendTimeout,       // not used: no send time-out is set
        receiveTimeout,    // connected and sent, no reply within the receive time-out
        badCertificate,    // the server's certificate was refused
        badResponse,       // a reply with a status outside 200 to 299 (see reply())
        cancelled,         // the request was aborted by someone else
        connectionError,   // the connection could not be opened or broke
        other,             // any other failure of the transfer
    };

    // What a connection error came from: the server's host refused it
    // (nothing listens there), the network did not get there (no name, no
    // route, no network), or it broke for another reason.
    enum class Cause { other, refused, unreachable };

    HttpFailure(Kind kind, HttpRequest request, std::optional<HttpReply> reply, const QString &detail = {},
                Cause cause = Cause::other)
        : Error(describe(kind, detail)), kind_(kind), cause_(cause), request_(std::move(request)), reply_(std::move(reply)) {}

    Kind kind() const { return kind_; }
    Cause cause() const { return cause_; }
    const HttpRequest &request() const { return request_; }
    const std::optional<HttpReply> &reply() const { return reply_; }

    static QString kindName(Kind kind) {
        switch (kind) {
        case Kind::connectionTimeout: return QStringLiteral("connection timeout");
        case Kind::sendTimeout: return QStringLiteral("send timeout");
        case Kind::receiveTimeout: return QStringLiteral("receive timeout");
        case Kind::badCertificate: return QStringLiteral("bad certificate");
        case Kind::badResponse: return QStringLiteral("bad response");
        case Kind::cancelled: return QStringLiteral("cancelled");
        case Kind::connectionError: return QStringLiteral("connection error");
        case Kind::other: return QStringLiteral("other");
        }
        return QStringLiteral("other");
    }

private:
    static QString describe(Kind kind, const QString &detail) {
        return detail.isEmpty() ? kindName(kind) : kindName(kind) + QStringLiteral(": ") + detail;
    }

    Kind kind_;
    Cause cause_;
    HttpRequest request_;
    std::optional<HttpReply> reply_;
};

// A reply labelled as JSON whose body is not JSON. Its message is always
// "Unable to process the data".
class FormatError : public Error {
public:
    FormatError() : Error(QStringLiteral("Unable to process the data")) {}
};

} // namespace corvanta
