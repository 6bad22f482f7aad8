#include "data/dio_client.h"

#include "core/log.h"

#include <QCoroNetworkReply>

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

namespace corvanta {
namespace {

const QString kPost = QStringLiteral("POST");
const QString kContentType = QStringLiteral("Content-Type");
const QString kAuthorization = QStringLiteral("Authorization");
const QString kJson = QStringLiteral("application/json");
// The most a reply holds before its body is taken out of it.
constexpr qint64 kReadBufferSize = 256 * 1024;

struct DeleteLater {
    void operator()(QObject *object) const {
        if (object)
            object->deleteLater();
    }
};

QString percentEncoded(const QString &text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Whether the reply is a complete HTTP reply, judged by the error that
// QNetworkReply reports: none, or one it derives from a status outside 200 to
// 299 (400 comes as ProtocolInvalidOperationError, 401 as
// AuthenticationRequiredError and so on).
bool isCompleteReply(QNetworkReply::NetworkError error, int status) {
    const int code = int(error);
    if (code == QNetworkReply::NoError)
        return true;
    if (status >= 200 && status <= 299)
        return false; // a good status and still an error: the transfer broke
    return (code >= 201 && code <= 299) || (code >= 301 && code <= 399) || (code >= 401 && code <= 499)
        || error == QNetworkReply::ProxyAuthenticationRequiredError;
}

// Qt's error texts may quote the whole address, query (password) included;
// a failure's message is written to logs, so it names the address without it.
QString withoutQuery(QString text, const QUrl &url) {
    const QString bare = url.adjusted(QUrl::RemoveQuery).toString();
    // A whole address cannot be asked for fully decoded: decode it here.
    const QByteArray encoded = url.toEncoded();
    for (const QString &form : {QString::fromUtf8(encoded), url.toString(QUrl::PrettyDecoded),
                                QUrl::fromPercentEncoding(encoded)})
        text.replace(form, bare);
    if (!url.query().isEmpty())
        text.replace(url.query(QUrl::FullyEncoded), QStringLiteral("..."));
    return text;
}

// What lies behind a connection error, for the user's message.
HttpFailure::Cause connectionCause(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return HttpFailure::Cause::refused;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return HttpFailure::Cause::unreachable;
    default:
        return HttpFailure::Cause::other;
    }
}

HttpFailure::Kind transferFailureKind(QNetworkReply::NetworkError error, bool timedOut, bool sent, bool certificateRefused) {
    using Kind = HttpFailure::Kind;
    if (timedOut)
        return sent ? Kind::receiveTimeout : Kind::connectionTimeout;
    if (certificateRefused)
        return Kind::badCertificate;
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return Kind::cancelled;
    case QNetworkReply::TimeoutError:
        return sent ? Kind::receiveTimeout : Kind::connectionTimeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return Kind::connectionError;
    default:
        return Kind::other;
    }
}

} // namespace

DioClient::DioClient(QString baseAddress, QNetworkAccessManager *httpClient,
                     const LoggingInterceptor *loggingInterceptor, QObject *parent)
    : QObject(parent), baseAddress_(std::move(baseAddress)), httpClient_(httpClient),
      loggingInterceptor_(loggingInterceptor), defaultHeaders_(headersFor(std::nullopt)) {
    if (!httpClient_) {
        ownHttpClient_ = std::make_unique<QNetworkAccessManager>();
        httpClient_ = ownHttpClient_.get();
    }
    if (!loggingInterceptor_) {
        ownLoggingInterceptor_ = std::make_unique<LoggingInterceptor>();
        loggingInterceptor_ = ownLoggingInterceptor_.get();
    }
}

DioClient::~DioClient() = default;

void DioClient::setTimeouts(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds receiveTimeout) {
    connectTimeout_ = connectTimeout;
    receiveTimeout_ = receiveTimeout;
}

HttpHeaders DioClient::headersFor(const std::optional<QString> &token) {
    return {{kContentType, kJson}, {kAuthorization, QStringLiteral("Bearer ") + token.value_or(QString())}};
}

void DioClient::updateHeader(const QString &token) {
    token_ = token;
    defaultHeaders_ = headersFor(token_);
}

HttpHeaders DioClient::mergeHeaders(const HttpHeaders &defaults, const HttpHeaders &own) {
    HttpHeaders merged = defaults;
    for (const auto &header : own) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const auto &existing) {
            return existing.first.compare(header.first, Qt::CaseInsensitive) == 0;
        });
        if (same != merged.end())
            *same = header;
        else
            merged << header;
    }
    return merged;
}

QUrl DioClient::requestUrl(const QString &path, const QueryParameters &queryParameters) const {
    QUrl url(baseAddress_);
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    if (!queryParameters.isEmpty()) {
        QStringList parts;
        for (const auto &[name, value] : queryParameters)
            parts << percentEncoded(name) + QLatin1Char('=') + percentEncoded(value);
        url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return url;
}

bool DioClient::isJsonContentType(const QString &contentType) {
    const QString mediaType = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return mediaType == QLatin1String("application/json") || mediaType == QLatin1String("text/json")
        || mediaType.endsWith(QLatin1String("+json"));
}

QJsonValue DioClient::decodeJson(const QByteArray &body) {
    if (body.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    // A document holds only objects and lists; a scalar body (a text, a
    // number) is read as the one element of a list.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        throw FormatError();
    return document.array().first();
}

bool DioClient::isSafeHeaderValue(const QString &value) {
    return std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

bool DioClient::isUsableToken(const QString &token) {
    return !token.isEmpty()
        && std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

QCoro::Task<HttpReply> DioClient::post(QString path, QueryParameters queryParameters, RequestOptions options) {
    if (tokenSource_) {
        const QString stored = tokenSource_();
        if (stored != token_.value_or(QString()) || !token_)
            updateHeader(stored);
    }
    const HttpRequest request{kPost, path, mergeHeaders(defaultHeaders_, options.headers)};
    const LoggingInterceptor logger = *loggingInterceptor_;

    // A line break in a value would end the header and start one of the
    // sender's choosing. Checked before anything is logged: the request line
    // would show the value.
    for (const auto &[name, value] : request.headers) {
        if (isSafeHeaderValue(name) && isSafeHeaderValue(value))
            continue;
        const QString what = isSafeHeaderValue(name) ? QStringLiteral("the header ") + name : QStringLiteral("a header name");
        log::debug(QStringLiteral("Request to ") + path + QStringLiteral(" not sent: ") + what +
                   QStringLiteral(" holds a control character"));
        HttpFailure failure(HttpFailure::Kind::other, request, std::nullopt, what + QStringLiteral(" holds a control character"));
        logger.onError(failure);
        throw failure;
    }

    QNetworkRequest networkRequest(requestUrl(path, queryParameters));
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name.toUtf8(), value.toUtf8());
    // The time-outs below tell connecting from waiting by the reply's
    // requestSent signal, which Qt emits for HTTP/1.1 requests without an
    // upload body only: so no HTTP/2, and the empty body is declared by its
    // length instead of being uploaded.
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, 0);

    logger.onRequest(request);

    if (!httpClient_) {
        HttpFailure failure(HttpFailure::Kind::other, request, std::nullopt, QStringLiteral("no HTTP client"));
        logger.onError(failure);
        throw failure;
    }
    std::unique_ptr<QNetworkReply, DeleteLater> reply(httpClient_->sendCustomRequest(networkRequest, kPost.toLatin1()));

    bool sent = false;
    bool timedOut = false;
    bool certificateRefused = false;
    const auto receiveTimeout = receiveTimeout_;
    QTimer timer;
    timer.setSingleShot(true);
    QNetworkReply *const replyObject = reply.get();
    connect(&timer, &QTimer::timeout, replyObject, [&timedOut, replyObject] {
        timedOut = true;
        replyObject->abort();
    });
    connect(replyObject, &QNetworkReply::requestSent, &timer, [&] {
        sent = true;
        timer.start(receiveTimeout);
    });
    // Every piece of the reply starts the receive time-out afresh.
    connect(replyObject, &QNetworkReply::downloadProgress, &timer, [&] {
        if (sent && !timedOut)
            timer.start(receiveTimeout);
    });
    connect(replyObject, &QNetworkReply::sslErrors, &timer, [&](const QList<QSslError> &errors) {
        certificateRefused = !errors.isEmpty();
    });
    // The body is taken out of the reply as it arrives, so that a reply
    // larger than the limit is stopped there: by its declared length at once,
    // by its actual length at the piece that crosses the limit. The reply's
    // own buffer is kept small, so that it holds little besides the pieces.
    const qint64 maxReplySize = maxReplySize_;
    QByteArrayList pieces; // the body as it arrived; joined once at the end
    qint64 received = 0;
    bool tooLarge = false;
    replyObject->setReadBufferSize(kReadBufferSize);
    connect(replyObject, &QNetworkReply::metaDataChanged, &timer, [&] {
        const QVariant declared = replyObject->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid() && declared.toLongLong() > maxReplySize && !tooLarge) {
            tooLarge = true;
            replyObject->abort();
        }
    });
    connect(replyObject, &QNetworkReply::readyRead, &timer, [&] {
        if (tooLarge)
            return;
        if (received + replyObject->bytesAvailable() > maxReplySize) {
            tooLarge = true;
            replyObject->abort();
            return;
        }
        pieces << replyObject->readAll();
        received += pieces.constLast().size();
    });
    timer.start(connectTimeout_);
    // Called off by the one who asked (a DISCONNECT during a connect).
    if (const CancellationPtr &cancellation = options.cancellation) {
        if (cancellation->isCancelled())
            replyObject->abort();
        else
            connect(cancellation.get(), &Cancellation::cancelled, replyObject, &QNetworkReply::abort);
    }

    co_await replyObject;
    timer.stop();

    if (tooLarge) {
        log::debug(QStringLiteral("Reply to ") + path + QStringLiteral(" aborted: larger than %1 bytes").arg(maxReplySize));
        HttpReply partial;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        partial.statusCode = status.isValid() ? status.toInt() : 0;
        partial.method = request.method;
        partial.path = request.path;
        HttpFailure failure(HttpFailure::Kind::badResponse, request, partial,
                            QStringLiteral("reply larger than %1 bytes").arg(maxReplySize));
        logger.onError(failure);
        throw failure;
    }

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut || !status.isValid() || !isCompleteReply(error, status.toInt())) {
        const auto kind = transferFailureKind(error, timedOut, sent, certificateRefused);
        HttpFailure failure(kind, request, std::nullopt, withoutQuery(reply->errorString(), networkRequest.url()),
                            kind == HttpFailure::Kind::connectionError ? connectionCause(error) : HttpFailure::Cause::other);
        logger.onError(failure);
        throw failure;
    }

    HttpReply answer;
    answer.statusCode = status.toInt();
    answer.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    answer.method = request.method;
    answer.path = request.path;
    pieces << reply->readAll();
    const QByteArray body = pieces.size() == 1 ? pieces.takeFirst() : pieces.join();
    pieces.clear();
    const bool json = isJsonContentType(QString::fromLatin1(reply->rawHeader("Content-Type")));
    const bool success = answer.statusCode >= 200 && answer.statusCode <= 299;

    if (json) {
        try {
            answer.data.json = decodeJson(body);
            answer.data.decoded = true;
        } catch (const FormatError &) {
            if (success) {
                logger.onError(path, std::nullopt);
                throw FormatError();
            }
            // A refused request keeps its body as text.
        }
    }
    if (!answer.data.decoded)
        answer.data.text = QString::fromUtf8(body);

    if (!success) {
        HttpFailure failure(HttpFailure::Kind::badResponse, request, answer,
                            QStringLiteral("status %1").arg(answer.statusCode));
        logger.onError(failure);
        throw failure;
    }
    logger.onResponse(answer);
    co_return answer;
}

} // namespace corvanta
