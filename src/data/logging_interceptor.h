#pragma once

#include "data/http_types.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace corvanta {

// Writes every backend request, reply and failure to the debug log. It has no
// state and never changes what it is shown: DioClient calls it and carries on
// with the same request, reply or failure.
//
// Secrets never reach a line: the value of the Authorization header, and in a
// reply body the value of every member named "token", "password" or
// "PrivateKey" (at any depth), are replaced by log::kMask. Query parameters and
// request bodies are not logged at all.
class LoggingInterceptor {
public:
    // Reply bodies are logged in pieces of this many UTF-16 code units.
    static constexpr qsizetype kPieceLength = 200;
    // At most this many UTF-16 code units of a body are logged; one line
    // then tells how many were left out.
    static constexpr qsizetype kMaxLoggedBody = 64 * 1024;

    // "--> POST /api/login", "Headers: {Content-Type: ..., Authorization: ********}",
    // "<-- END HTTP".
    void onRequest(const HttpRequest &request) const;
    // "<-- 200 POST /api/login", the masked body in pieces (cut after
    // kMaxLoggedBody, then "(N characters left out)"), "<-- END HTTP".
    void onResponse(const HttpReply &reply) const;
    // "ERROR[404] => PATH: /api/x", or "ERROR[null] => PATH: ..." without a reply.
    void onError(const QString &path, std::optional<int> statusCode) const;
    void onError(const HttpFailure &failure) const;

    // The text of the "Headers: " line after the prefix.
    static QString headersText(const HttpHeaders &headers);
    // The body as logged, before it is cut into pieces: a text body with the
    // secret values masked in place (every other character kept), a decoded
    // body as compact JSON with the secret members masked.
    static QString bodyText(const HttpBody &body);
    // Masks secret member values in JSON text without reformatting it. A
    // string value's characters inside the quotes are replaced; any other
    // value (number, object, list, ...) is replaced as a whole by the mask in
    // quotes. Every "name": value pair of such a member is masked wherever it
    // stands, also inside text that is not JSON and after an odd number of
    // quotes; everything else comes back unchanged.
    static QString maskJsonText(const QString &text);
    // The decoded value with every secret member's value replaced by the mask.
    static QJsonValue maskJsonValue(const QJsonValue &value);
    // The lines a reply body is logged as: the masked body's pieces, cut
    // after kMaxLoggedBody code units with one line giving the count left out.
    static QStringList bodyLines(const HttpBody &body);
    // Consecutive pieces of at most kPieceLength code units; one (possibly
    // empty) piece for a short text.
    static QStringList pieces(const QString &text);

    static bool isSecretMember(const QString &name);
};

} // namespace corvanta
