#pragma once

#include "core/cancellation.h"
#include "data/http_types.h"
#include "data/logging_interceptor.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace corvanta {

// The one client of the backend's API. Every call is a POST with an empty
// body relative to the backend's base address; all values travel in the URL
// query. Each request, reply and failure is shown to the logging interceptor.
class DioClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{60'000};
    static constexpr std::chrono::milliseconds kReceiveTimeout{60'000};
    // The largest reply body taken: a larger one is aborted while it arrives.
    static constexpr qint64 kMaxReplySize = 16 * 1024 * 1024;

    struct RequestOptions {
        // Merged over the default headers: one of the same name (compared
        // without regard to case) is replaced in its place, others are added
        // at the end.
        HttpHeaders headers;
        // When it is cancelled, the request is aborted where it is and ends
        // as a cancelled failure.
        CancellationPtr cancellation;
    };

    // `baseAddress` is the backend's scheme and host (settings::backendBaseAddress()
    // in the client). The HTTP client instance and the interceptor belong to
    // the caller; when null, the client makes and owns its own.
    explicit DioClient(QString baseAddress, QNetworkAccessManager *httpClient = nullptr,
                       const LoggingInterceptor *loggingInterceptor = nullptr, QObject *parent = nullptr);
    ~DioClient() override;

    // Connect time-out: until the connection (with its TLS handshake) is up
    // and the request has been sent. Receive time-out: from then on, while no
    // part of the reply arrives. 60 seconds each unless changed (tests).
    void setTimeouts(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds receiveTimeout);
    void setMaxReplySize(qint64 bytes) { maxReplySize_ = bytes; }

    // Whether a header value can go out as it is: no control character.
    static bool isSafeHeaderValue(const QString &value);
    // Whether a session token can be used at all: not empty, and nothing but
    // visible ASCII (0x21 to 0x7e).
    static bool isUsableToken(const QString &token);

    // Sends POST <base address><path>?<query> with an empty body and returns
    // the reply when its status is from 200 to 299. Raises HttpFailure for
    // every failure of the transfer (a status outside 200 to 299 is a
    // bad-response failure carrying the reply) and FormatError when a body
    // labelled as JSON cannot be decoded.
    //
    // A header value holding a control character (below 0x20, or DEL) is
    // never sent: the request fails before it leaves, with a log line that
    // names the header but not its value. A reply body larger than the
    // limit (kMaxReplySize unless changed) is aborted as soon as it is known
    // to be too large and ends as a bad-response failure.
    QCoro::Task<HttpReply> post(QString path, QueryParameters queryParameters = {}, RequestOptions options = {});

    // Stores the token and replaces the default headers by "Content-Type":
    // "application/json" and "Authorization": "Bearer <token>". Requests under
    // way keep the headers they started with.
    void updateHeader(const QString &token);
    // Where the session token comes from: read as each request starts, so
    // that every request carries the token stored at that moment (a sign-in,
    // a sign-out) and nobody has to keep the header in step.
    void setTokenSource(std::function<QString()> source) { tokenSource_ = std::move(source); }

    const std::optional<QString> &token() const { return token_; }
    const HttpHeaders &defaultHeaders() const { return defaultHeaders_; }
    QString baseAddress() const { return baseAddress_; }

    // The address a request goes to: every query name and value is
    // percent-encoded completely (all but letters, digits and "-._~"), so
    // that it reaches the server exactly as given.
    QUrl requestUrl(const QString &path, const QueryParameters &queryParameters) const;
    // The default headers with the request's own merged over them.
    static HttpHeaders mergeHeaders(const HttpHeaders &defaults, const HttpHeaders &own);
    // True for a content type that marks a JSON body: "application/json",
    // "text/json" or one ending in "+json"; parameters such as "; charset=..."
    // are ignored.
    static bool isJsonContentType(const QString &contentType);
    // Decodes a body labelled as JSON; an empty body is null. Raises FormatError.
    static QJsonValue decodeJson(const QByteArray &body);

private:
    static HttpHeaders headersFor(const std::optional<QString> &token);

    QString baseAddress_;
    QPointer<QNetworkAccessManager> httpClient_;
    std::unique_ptr<QNetworkAccessManager> ownHttpClient_;
    const LoggingInterceptor *loggingInterceptor_;
    std::unique_ptr<LoggingInterceptor> ownLoggingInterceptor_;
    std::optional<QString> token_;
    std::function<QString()> tokenSource_;
    HttpHeaders defaultHeaders_;
    std::chrono::milliseconds connectTimeout_ = kConnectTimeout;
    std::chrono::milliseconds receiveTimeout_ = kReceiveTimeout;
    qint64 maxReplySize_ = kMaxReplySize;
};

} // namespace corvanta
