#include "tunneld/polkit_authority.h"

#include "platform/linux/tunnel_service_bus.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMap>
#include <QVariantMap>

namespace corvanta {
namespace {

const QString kAuthorityService = QStringLiteral("org.freedesktop.PolicyKit1");
const QString kAuthorityPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
const QString kAuthorityInterface = QStringLiteral("org.freedesktop.PolicyKit1.Authority");
const QString kCancelledError = QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled");
// Lets the authority ask an authentication agent for a password.
constexpr uint kAllowUserInteraction = 1;
constexpr uint kNoUserInteraction = 0;

// The subject of a check, (sa{sv}) on the bus.
struct Subject {
    QString kind;
    QVariantMap details;
};

// The authority's answer, (bba{ss}) on the bus.
struct Result {
    bool authorized = false;
    bool challenge = false;
    QMap<QString, QString> details;
};

} // namespace
} // namespace corvanta

Q_DECLARE_METATYPE(corvanta::Subject)
Q_DECLARE_METATYPE(corvanta::Result)

namespace corvanta {
namespace {

QDBusArgument &operator<<(QDBusArgument &argument, const Subject &subject) {
    argument.beginStructure();
    argument << subject.kind << subject.details;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Subject &subject) {
    argument.beginStructure();
    argument >> subject.kind >> subject.details;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const Result &result) {
    argument.beginStructure();
    argument << result.authorized << result.challenge << result.details;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Result &result) {
    argument.beginStructure();
    argument >> result.authorized >> result.challenge >> result.details;
    argument.endStructure();
    return argument;
}

void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<Subject>();
        qDBusRegisterMetaType<Result>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

PolkitAuthority::PolkitAuthority(QDBusConnection bus, QDBusConnection cancellations)
    : bus_(std::move(bus)), cancellations_(std::move(cancellations)) {
    registerTypes();
}

QCoro::Task<PolkitAuthority::Decision> PolkitAuthority::check(QString busName, QString actionId, bool interactive,
                                                              QString cancellationId, int timeoutMs) {
    Subject subject{QStringLiteral("system-bus-name"), {{QStringLiteral("name"), busName}}};
    QDBusMessage request = QDBusMessage::createMethodCall(kAuthorityService, kAuthorityPath, kAuthorityInterface,
                                                          QStringLiteral("CheckAuthorization"));
    request << QVariant::fromValue(subject) << actionId << QVariant::fromValue(QMap<QString, QString>())
            << (interactive ? kAllowUserInteraction : kNoUserInteraction) << cancellationId;
    QDBusPendingCall pending = bus_.asyncCall(request, timeoutMs);
    const QDBusMessage reply = co_await pending;

    Decision decision;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        decision.reason = reply.errorName() == kCancelledError
                              ? kCancelledMessage
                              : kUnavailableMessage + QStringLiteral(" (") + reply.errorMessage() + QLatin1Char(')');
        co_return decision;
    }
    Result result;
    if (reply.signature() != QLatin1String("(bba{ss})")) {
        decision.reason = kUnavailableMessage + QStringLiteral(" (an answer of an unknown form)");
        co_return decision;
    }
    reply.arguments().constFirst().value<QDBusArgument>() >> result;
    decision.allowed = result.authorized;
    if (!decision.allowed)
        decision.reason = kRefusedMessage;
    co_return decision;
}

void PolkitAuthority::cancel(const QString &cancellationId) {
    QDBusMessage request = QDBusMessage::createMethodCall(kAuthorityService, kAuthorityPath, kAuthorityInterface,
                                                          QStringLiteral("CancelCheckAuthorization"));
    request << cancellationId;
    // The check itself then ends with an answer of "cancelled".
    cancellations_.asyncCall(request);
}

} // namespace corvanta
