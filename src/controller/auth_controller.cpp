#include "controller/auth_controller.h"

#include "core/detached.h"
#include "controller/json_body.h"
#include "core/errors.h"
#include "core/keys.h"
#include "core/log.h"
#include "data/auth_repo.h"
#include "data/dio_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace corvanta {
namespace {

const char *const kSuccessTitle = QT_TRANSLATE_NOOP("corvanta::AuthController", "Success");
const char *const kSuccessMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "Logged In Successfully");
const char *const kFailedTitle = QT_TRANSLATE_NOOP("corvanta::AuthController", "Failed!");
const char *const kFailedMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "Something Went Wrong! Invalid Credentials");
// A login that got no answer from the backend says why.
const char *const kUnreachableTitle = QT_TRANSLATE_NOOP("corvanta::AuthController", "Cannot reach Corvanta");
const char *const kTimedOutMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "The server did not answer in time.");
const char *const kNoNetworkMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "No network connection.");
const char *const kRefusedMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "The server refused the connection.");
const char *const kErrorStatusMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "The server answered with an error (%1).");
const char *const kBrokenMessage = QT_TRANSLATE_NOOP("corvanta::AuthController", "The connection to the server failed.");

// A reply that does not have the expected shape: the rest of the login is
// abandoned silently.
struct Abandoned {};


QString requireText(const QJsonValue &value) {
    if (!value.isString())
        throw Abandoned{};
    return value.toString();
}

// A member that is text, or missing or null (then `fallback`).
QString textOr(const QJsonObject &object, const QString &name, const QString &fallback) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull())
        return fallback;
    return requireText(value);
}

// The text form of a value as the blank test reads it.
QString textForm(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::number(value.toDouble());
    default: return QStringLiteral("?"); // objects and lists are never blank
    }
}

// "phone" and "plan": the member's own value, untrimmed, when it is present,
// not null and not blank after trimming; otherwise the empty text. A value
// that is not blank has to be text.
QString optionalProfileText(const QJsonObject &object, const QString &name) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined() || value.isNull() || textForm(value).trimmed().isEmpty())
        return QString();
    return requireText(value);
}

// The login's own answer inside a refusal (a list whose first element is an
// object with "success"): with status 401 the backend's word on the
// credentials, not a failure to reach it.
bool isCredentialAnswer(const HttpReply &reply) {
    std::optional<QJsonValue> decoded;
    if (reply.data.decoded)
        decoded = reply.data.json;
    else if (const std::optional<QString> text = bodyText(reply.data))
        decoded = decodeJsonText(*text);
    if (!decoded || !decoded->isArray() || decoded->toArray().isEmpty())
        return false;
    const QJsonValue first = decoded->toArray().first();
    return first.isObject() && first.toObject().contains(QStringLiteral("success"));
}

// Why the backend could not be reached, in the user's words.
QString unreachableReason(const HttpFailure &failure) {
    using Kind = HttpFailure::Kind;
    switch (failure.kind()) {
    case Kind::connectionTimeout:
    case Kind::sendTimeout:
    case Kind::receiveTimeout:
        return AuthController::tr(kTimedOutMessage);
    case Kind::connectionError:
        if (failure.cause() == HttpFailure::Cause::refused)
            return AuthController::tr(kRefusedMessage);
        if (failure.cause() == HttpFailure::Cause::unreachable)
            return AuthController::tr(kNoNetworkMessage);
        return AuthController::tr(kBrokenMessage);
    case Kind::badResponse:
        if (failure.reply() && failure.reply()->statusCode > 0)
            return AuthController::tr(kErrorStatusMessage).arg(failure.reply()->statusCode);
        return AuthController::tr(kBrokenMessage);
    case Kind::badCertificate:
    case Kind::cancelled:
    case Kind::other:
        return AuthController::tr(kBrokenMessage);
    }
    return AuthController::tr(kBrokenMessage);
}

} // namespace

AuthController::AuthController(std::shared_ptr<AuthRepo> authRepo, std::shared_ptr<DioClient> dioClient, Stores stores,
                               QObject *parent)
    : Controller(parent), authRepo_(std::move(authRepo)), dioClient_(std::move(dioClient)), stores_(stores) {}

AuthController::~AuthController() = default;

QCoro::Task<> AuthController::login(QString email, QString password) {
    QPointer<AuthController> self(this);
    const std::shared_ptr<AuthRepo> authRepo = authRepo_;
    const Stores stores = stores_;

    isLoading_ = true;
    notifyObservers();
    const ApiResponse envelope = co_await authRepo->login(email, password);
    if (!self)
        co_return;
    if (!envelope.response || envelope.response->statusCode != 200) {
        // No usable reply: the user learns why, unless the refusal carries
        // the backend's answer on the credentials.
        if (envelope.failure) {
            const std::optional<HttpReply> &refused = envelope.failure->reply();
            if (refused && refused->statusCode == 401 && isCredentialAnswer(*refused))
                Q_EMIT notificationRequested(tr(kFailedTitle), tr(kFailedMessage));
            else
                Q_EMIT notificationRequested(tr(kUnreachableTitle), unreachableReason(*envelope.failure));
        }
        isLoading_ = false;
        notifyObservers();
        co_return;
    }
    isLoading_ = false;

    // From reading the reply to replacing the screen, any failure ends the
    // login silently; observers are still told at the end.
    try {
        const std::optional<QString> text = bodyText(envelope.response->data);
        if (!text)
            throw Abandoned{};
        const std::optional<QJsonValue> decoded = decodeJsonText(*text);
        if (!decoded || !decoded->isArray())
            throw Abandoned{};
        const QJsonArray list = decoded->toArray();
        if (!list.isEmpty()) {
            if (!list.first().isObject())
                throw Abandoned{};
            const QJsonObject reply = list.first().toObject();
            // A token goes into the Authorization header of every later
            // request: one with anything but visible ASCII in it counts as
            // no token at all.
            QString token = textOr(reply, QStringLiteral("token"), QString());
            if (!DioClient::isUsableToken(token))
                token.clear();
            const QString success = textOr(reply, QStringLiteral("success"), QStringLiteral("0"));

            if (success == QLatin1String("1") && !token.isEmpty()) {
                co_await authRepo->saveUserToken(token);
                if (!self)
                    co_return;
                Q_EMIT notificationRequested(tr(kSuccessTitle), tr(kSuccessMessage));

                // The profile: each write is visible at once; none is waited for.
                if (!stores.preferences || !stores.secrets)
                    throw Abandoned{};
                startDetached(stores.preferences->setString(keys::username, requireText(reply.value(keys::username))), "store the profile");
                startDetached(stores.secrets->set(keys::password, requireText(reply.value(keys::password))), "store the profile");
                startDetached(stores.preferences->setString(keys::email, requireText(reply.value(keys::email))), "store the profile");
                startDetached(stores.preferences->setString(keys::phone, optionalProfileText(reply, keys::phone)), "store the profile");
                startDetached(stores.preferences->setString(keys::plan, optionalProfileText(reply, keys::plan)), "store the profile");

                Q_EMIT screenReplacementRequested(ScreenTransition::SlideFromLeft);
            } else {
                Q_EMIT notificationRequested(tr(kFailedTitle), tr(kFailedMessage));
            }
        }
    } catch (const Abandoned &) {
        // Not a usable login reply: the form comes back, nothing is shown.
    } catch (const std::exception &e) {
        log::debug(lcApp(), QStringLiteral("The login reply could not be used: ") + errorText(e));
    }
    if (!self)
        co_return;
    notifyObservers();
}

void AuthController::startLogin(const QString &email, const QString &password) {
    startDetached(login(email, password), "sign in");
}

QString AuthController::getAuthToken() const {
    return authRepo_->getAuthToken();
}

} // namespace corvanta
