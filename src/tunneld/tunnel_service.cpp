#include "tunneld/tunnel_service.h"

#include "core/log.h"
#include "core/errors.h"
#include "platform/linux/tunnel_service_bus.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusSignature>
#include <QDBusVariant>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QTimer>

#include <coroutine>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

const QString kLimitsExceeded = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");
const QString kInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// The bytes a text takes in UTF-8, as the bus carries it; counted without
// converting it.
qsizetype utf8Bytes(const QString &text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        bytes += unit < 0x80 ? 1 : unit < 0x800 ? 2 : QChar::isSurrogate(unit) ? 2 : 3;
    }
    return bytes;
}

qsizetype argumentBytes(const QVariant &value);

// Walks a value Qt left in its bus form (a type it has no Qt type for).
qsizetype argumentBytes(const QDBusArgument &argument) {
    qsizetype bytes = 0;
    switch (argument.currentType()) {
    case QDBusArgument::BasicType:
        return argumentBytes(argument.asVariant());
    case QDBusArgument::VariantType: {
        QDBusVariant inner;
        argument >> inner;
        return 4 + argumentBytes(inner.variant());
    }
    case QDBusArgument::ArrayType:
        argument.beginArray();
        while (!argument.atEnd())
            bytes += argumentBytes(argument);
        argument.endArray();
        return 4 + bytes;
    case QDBusArgument::StructureType:
        argument.beginStructure();
        while (!argument.atEnd())
            bytes += argumentBytes(argument);
        argument.endStructure();
        return 8 + bytes;
    case QDBusArgument::MapType:
        argument.beginMap();
        while (!argument.atEnd()) {
            argument.beginMapEntry();
            bytes += 8 + argumentBytes(argument);
            bytes += argumentBytes(argument);
            argument.endMapEntry();
        }
        argument.endMap();
        return 4 + bytes;
    case QDBusArgument::MapEntryType:
    case QDBusArgument::UnknownType:
        break;
    }
    return 8;
}

// What a value takes in the message as sent, near enough: its texts and
// arrays in full, with the bus's length fields and alignment roughly.
qsizetype argumentBytes(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return 5 + utf8Bytes(value.toString());
    case QMetaType::QStringList: {
        qsizetype bytes = 4;
        for (const QString &entry : value.toStringList())
            bytes += 5 + utf8Bytes(entry);
        return bytes;
    }
    case QMetaType::QByteArray:
        return 4 + value.toByteArray().size();
    case QMetaType::QVariantMap: {
        qsizetype bytes = 4;
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
            bytes += 8 + 5 + utf8Bytes(entry.key()) + argumentBytes(entry.value());
        return bytes;
    }
    case QMetaType::QVariantList: {
        qsizetype bytes = 4;
        for (const QVariant &entry : value.toList())
            bytes += argumentBytes(entry);
        return bytes;
    }
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return 4 + argumentBytes(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return argumentBytes(value.value<QDBusArgument>());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return 5 + value.value<QDBusObjectPath>().path().size();
    if (value.metaType() == QMetaType::fromType<QDBusSignature>())
        return 2 + value.value<QDBusSignature>().signature().size();
    return 8;
}

// Resolves a host name with the system's resolver.
struct HostLookup {
    QString host;
    QHostInfo info;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        QHostInfo::lookupHost(host, QCoreApplication::instance(), [this, waiter](const QHostInfo &result) {
            info = result;
            waiter.resume();
        });
    }
    QHostInfo await_resume() const { return info; }
};

} // namespace

TunnelService::TunnelService(LinuxTunnelControl &control, QDBusConnection bus, PolkitAuthority &authority, QObject *parent)
    : QObject(parent), control_(control), bus_(std::move(bus)), authority_(authority), arrivals_(std::make_shared<RequestQueue>()),
      callers_(new QDBusServiceWatcher(this)) {
    callers_->setConnection(bus_);
    callers_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&control_, &TunnelControl::stageChanged, this, [this](TunnelStage stage) { Q_EMIT StageChanged(tunnelStageName(stage)); });
    connect(&control_, &TunnelControl::blockedChanged, this, &TunnelService::BlockedChanged);
    connect(callers_, &QDBusServiceWatcher::serviceUnregistered, this, &TunnelService::callerLeft);
}

QString TunnelService::stage() const {
    const auto current = control_.currentStage();
    return current ? tunnelStageName(*current) : QString();
}

void TunnelService::Activate(const QVariantMap &settings) {
    if (!admit())
        return;
    try {
        accept(Request::activate, ActivationScope(machineAddresses()).check(settings));
    } catch (const Error &error) {
        log::debug(QStringLiteral("Refused ") + ts::kActivate + QStringLiteral(" for ") + message().service() + QStringLiteral(": ")
                   + error.message());
        sendErrorReply(kInvalidArgs, error.message());
    }
}

void TunnelService::Deactivate() {
    if (admit())
        accept(Request::deactivate);
}

void TunnelService::SetBlockAtStartup(bool on) {
    if (admit())
        accept(Request::setBlockAtStartup, std::nullopt, on);
}

bool TunnelService::admit() {
    const QDBusMessage call = message();
    QString why;
    if (argumentBytes(QVariant(call.arguments())) > ts::kMaxArgumentBytes)
        why = QStringLiteral("The request is larger than %1 KiB").arg(ts::kMaxArgumentBytes / 1024);
    else if (pending_.contains(call.service()))
        why = QStringLiteral("An earlier request of this caller still waits for its authorisation");
    if (why.isEmpty())
        return true;
    log::debug(QStringLiteral("Refused ") + call.member() + QStringLiteral(" for ") + call.service() + QStringLiteral(": ") + why);
    sendErrorReply(kLimitsExceeded, why);
    return false;
}

void TunnelService::accept(Request request, std::optional<Activation> activation, bool on) {
    setDelayedReply(true);
    const QDBusMessage call = message();
    // Watched from before the first look at the caller, so that a caller
    // gone by then is noticed as well.
    pending_.insert(call.service(), Pending());
    callers_->addWatchedService(call.service());
    serve(call, request, std::move(activation), on); // not awaited: replies when done
}

void TunnelService::callerLeft(const QString &caller) {
    const auto pending = pending_.find(caller);
    if (pending == pending_.end())
        return;
    pending->callerLeft = true;
    if (!pending->cancellationId.isEmpty())
        authority_.cancel(pending->cancellationId);
}

QCoro::Task<std::optional<uint>> TunnelService::callerUid(QString caller) {
    QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    request << caller;
    QDBusPendingCall pending = bus_.asyncCall(request);
    const QDBusMessage reply = co_await pending;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("u"))
        co_return std::nullopt;
    co_return reply.arguments().constFirst().toUInt();
}

QCoro::Task<TunnelService::Outcome> TunnelService::authorise(QDBusMessage call) {
    QPointer<TunnelService> self(this);
    const QString caller = call.service();
    Outcome outcome;
    const std::optional<uint> uid = co_await callerUid(caller);
    if (!self)
        co_return outcome;
    if (!uid) {
        outcome.callerLeft = true;
        outcome.reason = QStringLiteral("the caller left the bus");
        co_return outcome;
    }
    outcome.uid = *uid;

    // While another user's tunnel is there, only the second action will do;
    // the tunnel may change hands while a check runs, so it is looked at
    // again afterwards.
    bool manageChecked = false;
    bool otherChecked = false;
    for (;;) {
        const bool otherUser = owner_ && *owner_ != *uid;
        if (otherUser ? otherChecked : (manageChecked || otherChecked))
            break;
        Pending &pending = pending_[caller];
        if (pending.callerLeft) {
            outcome.callerLeft = true;
            outcome.reason = QStringLiteral("the caller left the bus");
            co_return outcome;
        }
        const QString id = ts::kProgramName + QLatin1Char('-') + QString::number(++checks_);
        pending.cancellationId = id;
        QTimer::singleShot(ts::kAuthorisationDeadline, this, [this, caller, id] {
            const auto waiting = pending_.find(caller);
            if (waiting != pending_.end() && waiting->cancellationId == id) {
                waiting->timedOut = true;
                authority_.cancel(id);
            }
        });
        const int authorityTimeoutMs = int(std::chrono::milliseconds(ts::kAuthorisationDeadline).count()) + 10000;
        const PolkitAuthority::Decision decision =
            co_await authority_.check(caller, otherUser ? ts::kManageOtherUserAction : ts::kManageAction,
                                      call.isInteractiveAuthorizationAllowed(), id, authorityTimeoutMs);
        if (!self)
            co_return outcome;
        const Pending ended = pending_.value(caller);
        if (!decision.allowed) {
            outcome.callerLeft = ended.callerLeft;
            outcome.reason = ended.callerLeft ? QStringLiteral("the caller left the bus")
                             : ended.timedOut ? QStringLiteral("the authorisation was not given within %1 seconds")
                                                    .arg(ts::kAuthorisationDeadline.count())
                             : otherUser      ? decision.reason + QStringLiteral(" (the tunnel belongs to another user)")
                                              : decision.reason;
            co_return outcome;
        }
        (otherUser ? otherChecked : manageChecked) = true;
    }
    outcome.allowed = true;
    co_return outcome;
}

QCoro::Task<> TunnelService::serve(QDBusMessage call, Request request, std::optional<Activation> activation, bool on) {
    QPointer<TunnelService> self(this);
    QDBusConnection bus = bus_;
    const QString caller = call.service();
    const QString method = call.member();
    const Outcome outcome = co_await authorise(call);
    if (!self)
        co_return;
    pending_.remove(caller);
    callers_->removeWatchedService(caller);
    if (!outcome.allowed) {
        log::debug(QStringLiteral("Refused ") + method + QStringLiteral(" for ") + caller + QStringLiteral(": ") + outcome.reason);
        if (!outcome.callerLeft)
            bus.send(call.createErrorReply(QDBusError::AccessDenied, outcome.reason));
        co_return;
    }
    // From here on in the order of authorisation: whose tunnel it is changes
    // with it, and the turn is taken before anything can come in between.
    if (request == Request::activate)
        owner_ = outcome.uid;
    else if (request == Request::deactivate)
        owner_.reset();

    std::optional<QCoro::Task<>> running;
    QDBusMessage reply;
    {
        auto arrivals = arrivals_;
        const auto turn = co_await arrivals->next();
        if (!self)
            co_return;
        switch (request) {
        case Request::activate:
            if (activation->needsResolving()) {
                // Resolved before the tunnel and its block go in, which could
                // keep the resolver from answering.
                HostLookup lookup{activation->config.endpointHost, {}};
                const QHostInfo info = co_await lookup;
                if (!self)
                    co_return;
                const auto address = ActivationScope::usableEndpoint(info.addresses());
                if (!address) {
                    reply = call.createErrorReply(ts::kFailedError,
                                                  QStringLiteral("The tunnel's endpoint does not resolve to an address it may have"));
                    break;
                }
                activation->config.endpointHost = address->toString();
            }
            activation->policy.serviceUid = outcome.uid; // the services pass the block for this user and root alone
            running.emplace(control_.activate(std::move(activation->config), activation->killSwitch, std::move(activation->policy)));
            break;
        case Request::deactivate:
            running.emplace(control_.stop());
            break;
        case Request::setBlockAtStartup:
            running.emplace(control_.setBlockAtStartup(on));
            break;
        }
    }
    if (running) {
        try {
            co_await *running;
            reply = call.createReply();
        } catch (const std::exception &e) {
            log::debug(method + QStringLiteral(" failed for ") + caller + QStringLiteral(": ") + errorText(e));
            reply = call.createErrorReply(ts::kFailedError, errorText(e));
        }
    }
    bus.send(reply);
}

QList<QHostAddress> TunnelService::machineAddresses() const {
    QList<QHostAddress> addresses;
    const QString tunnel = control_.interfaceName();
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.name() == tunnel)
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries())
            addresses << entry.ip();
    }
    return addresses;
}

} // namespace corvanta
