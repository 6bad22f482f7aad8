#include "platform/linux/dbus_tunnel_control.h"

#include "core/errors.h"
#include "platform/linux/tunnel_service_bus.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// How long the bus itself may take to say whether the service is there.
constexpr int kBusQueryTimeoutMs = 5000;

// The bus could not get the call to the service at all.
bool isUnreachable(const QString &errorName) {
    static const QStringList kNames{
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
    };
    return kNames.contains(errorName) || errorName.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
}

// The bus gave up waiting for the service's answer.
bool isNoAnswer(const QString &errorName) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") || errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout")
           || errorName == QLatin1String("org.freedesktop.DBus.Error.TimedOut");
}

// The service cannot be reached: the message, the bus's reason, and what to do.
Error unreachable(const QString &detail, const char *message = DbusTunnelControl::kUnreachableMessage) {
    return Error(DbusTunnelControl::tr(message).arg(detail));
}

QStringList texts(const QList<WgPrefix> &prefixes) {
    QStringList list;
    for (const WgPrefix &prefix : prefixes)
        list << prefix.text();
    return list;
}

} // namespace

Error tunnelServiceError(const QDBusMessage &reply) {
    const QString name = reply.errorName();
    const QString detail = reply.errorMessage();
    if (name == ts::kFailedError)
        return Error(detail);
    if (name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return Error(DbusTunnelControl::tr(DbusTunnelControl::kNotAuthorisedMessage).arg(detail));
    if (name == QLatin1String("org.freedesktop.DBus.Error.InvalidArgs") || name == QLatin1String("org.freedesktop.DBus.Error.LimitsExceeded"))
        return Error(DbusTunnelControl::tr(DbusTunnelControl::kRefusedMessage).arg(detail));
    if (isUnreachable(name))
        return unreachable(detail, isNoAnswer(name) ? DbusTunnelControl::kNoAnswerMessage : DbusTunnelControl::kUnreachableMessage);
    //: %1 is the bus's error name, %2 its message, both in English
    return Error(DbusTunnelControl::tr("The tunnel service failed: %1: %2").arg(name, detail));
}

Error tunnelServiceUnreachable(const QString &detail) {
    return unreachable(detail);
}

DbusTunnelControl::DbusTunnelControl(QDBusConnection bus, QObject *parent)
    : TunnelControl(parent), bus_(std::move(bus)), requests_(std::make_shared<RequestQueue>()) {
    // Follows the name, so that the signals still arrive after the service
    // was restarted.
    bus_.connect(ts::kBusName, ts::kObjectPath, ts::kInterface, ts::kStageChangedSignal, this, SLOT(onStageChanged(QString)));
    bus_.connect(ts::kBusName, ts::kObjectPath, ts::kInterface, ts::kBlockedChangedSignal, this, SLOT(onBlockedChanged(bool)));
}

QCoro::Task<bool> DbusTunnelControl::serviceAvailable(QDBusConnection bus) {
    if (!bus.isConnected())
        co_return false;
    // Running now, or known to the bus as one it can start.
    const auto askBus = [&bus](const QString &method, const QVariantList &arguments) {
        QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                              QStringLiteral("org.freedesktop.DBus"), method);
        request.setArguments(arguments);
        return bus.asyncCall(request, kBusQueryTimeoutMs);
    };
    // Named, not temporaries inside co_await (g++ 12 can destroy those twice).
    QDBusPendingCall owned = askBus(QStringLiteral("NameHasOwner"), {ts::kBusName});
    const QDBusMessage ownedReply = co_await owned;
    if (ownedReply.type() == QDBusMessage::ReplyMessage && !ownedReply.arguments().isEmpty()
        && ownedReply.arguments().constFirst().toBool())
        co_return true;
    QDBusPendingCall activatable = askBus(QStringLiteral("ListActivatableNames"), {});
    const QDBusMessage reply = co_await activatable;
    co_return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toStringList().contains(ts::kBusName);
}

QVariantMap DbusTunnelControl::activationSettings(const WgConfig &config, bool killSwitch, const TunnelPolicy &policy) {
    QStringList dns;
    for (const QHostAddress &server : config.dnsServers)
        dns << server.toString();
    QStringList services;
    for (const QUrl &url : policy.serviceAddresses)
        services << url.toString();
    QVariantMap settings{
        {ts::kPrivateKey, config.privateKey},
        {ts::kAddress, texts(config.addresses)},
        {ts::kDns, dns},
        {ts::kPeerPublicKey, config.peerPublicKey},
        {ts::kEndpoint, config.endpointText()},
        {ts::kAllowedIps, texts(config.allowedIps)},
        {ts::kPersistentKeepalive, uint(config.persistentKeepalive)},
        {ts::kKillSwitch, killSwitch},
        {ts::kAllowLocalNetwork, policy.allowLocalNetwork},
        {ts::kServiceAddresses, services},
    };
    // Only a fixed MTU is sent: without one the service finds it.
    if (policy.mtu != 0)
        settings.insert(ts::kMtu, policy.mtu);
    return settings;
}

QCoro::Task<> DbusTunnelControl::initialize(QString description, QString serviceName) {
    // The service has nothing to install; it names its own interface and
    // cleans up after an earlier run by itself.
    Q_UNUSED(description);
    Q_UNUSED(serviceName);
    QPointer<DbusTunnelControl> self(this);
    // Stages reported before this client listened are read once here.
    QVariantList arguments;
    arguments << ts::kInterface;
    const QDBusMessage reply = co_await call(kPropertiesInterface, QStringLiteral("GetAll"), arguments);
    if (!self || reply.arguments().isEmpty())
        co_return;
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    const QString name = properties.value(ts::kStageProperty).toString();
    if (!name.isEmpty() && currentStage() != tunnelStageFromReport(name))
        reportStage(tunnelStageFromReport(name));
    reportBlocked(properties.value(ts::kBlockedProperty).toBool());
}

QCoro::Task<> DbusTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    // The configuration's Address line carries the tunnel address; the
    // bundle identifier has no use on Linux.
    Q_UNUSED(serverAddress);
    Q_UNUSED(providerBundleIdentifier);
    if (!bus_.isConnected())
        throw unreachable(bus_.lastError().message());
    const WgConfig config = parseWgConfig(wgQuickConfig);
    // All traffic routed into the tunnel is the kill switch's doing.
    bool killSwitch = false;
    for (const WgPrefix &prefix : config.allowedIps)
        killSwitch = killSwitch || prefix.isDefaultRoute();
    QVariantList arguments;
    arguments << activationSettings(config, killSwitch, policy());
    co_await request(ts::kActivate, arguments);
}

QCoro::Task<> DbusTunnelControl::stop() {
    co_await request(ts::kDeactivate, QVariantList());
}

QCoro::Task<> DbusTunnelControl::setBlockAtStartup(bool on) {
    QVariantList arguments;
    arguments << on;
    co_await request(ts::kSetBlockAtStartup, arguments);
}

QCoro::Task<> DbusTunnelControl::request(QString method, QVariantList arguments) {
    // The service takes one waiting request per caller; these go one by one.
    auto requests = requests_;
    const auto turn = co_await requests->next();
    co_await call(ts::kInterface, method, arguments);
}

QCoro::Task<QDBusMessage> DbusTunnelControl::call(QString interface, QString method, QVariantList arguments) {
    if (!bus_.isConnected())
        throw unreachable(bus_.lastError().message());
    QDBusMessage request = QDBusMessage::createMethodCall(ts::kBusName, ts::kObjectPath, interface, method);
    request.setArguments(arguments);
    // The user may be asked to authenticate.
    request.setInteractiveAuthorizationAllowed(true);
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QDBusPendingCall pending = bus_.asyncCall(request, ts::kCallTimeoutMs);
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw tunnelServiceError(reply);
    co_return reply;
}

QCoro::Task<TunnelReport> DbusTunnelControl::inspect() {
    // Not in the request queue: it changes nothing and must not wait behind a connect.
    QCoro::Task<QDBusMessage> asking = call(ts::kInterface, ts::kInspect, {});
    const QDBusMessage reply = co_await std::move(asking);
    QVariantMap answer;
    if (!reply.arguments().isEmpty())
        answer = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    co_return reportFrom(answer);
}

QCoro::Task<std::optional<qint64>> DbusTunnelControl::latestHandshake() {
    // Not in the request queue either: the health reading asks every few seconds.
    QCoro::Task<QDBusMessage> asking = call(ts::kInterface, ts::kLatestHandshake, {});
    const QDBusMessage reply = co_await std::move(asking);
    const QVariant value = reply.arguments().value(0);
    if (value.typeId() != QMetaType::LongLong || value.toLongLong() <= 0)
        co_return std::nullopt;
    co_return value.toLongLong();
}

TunnelReport DbusTunnelControl::reportFrom(const QVariantMap &answer) {
    // A text of the answer is kept to a sensible length: it ends up in a line on the screen.
    const auto text = [&answer](const QString &key) {
        const QVariant value = answer.value(key);
        return value.typeId() == QMetaType::QString ? value.toString().left(256) : QString();
    };
    const auto flag = [&answer](const QString &key) {
        const QVariant value = answer.value(key);
        return value.typeId() == QMetaType::Bool && value.toBool();
    };
    const auto texts = [&answer](const QString &key) {
        const QVariant value = answer.value(key);
        QStringList list = value.typeId() == QMetaType::QStringList ? value.toStringList() : QStringList();
        list = list.mid(0, 64);
        for (QString &entry : list)
            entry.truncate(256);
        return list;
    };
    TunnelReport report;
    report.available = !answer.isEmpty();
    report.stage = text(ts::kStageProperty);
    report.interfaceName = text(ts::kInterfaceNameProperty);
    report.blocked = flag(ts::kBlockedProperty);
    report.firewallPolicy = text(ts::kInspectFirewall);
    report.firewallTable = flag(ts::kInspectFirewallTable);
    report.killSwitch = flag(ts::kKillSwitch);
    report.allowLocalNetwork = flag(ts::kAllowLocalNetwork);
    report.routes = texts(ts::kInspectRoutes);
    report.rules = texts(ts::kInspectRules);
    report.dns = text(ts::kDns);
    report.dnsServers = texts(ts::kInspectDnsServers);
    const QVariant mtu = answer.value(ts::kMtu);
    report.mtu = mtu.typeId() == QMetaType::UInt && mtu.toUInt() <= TunnelPolicy::kMaximumMtu ? int(mtu.toUInt()) : 0;
    report.serviceVersion = text(ts::kInspectVersion);
    report.wireGuard = text(ts::kInspectWireGuard);
    return report;
}

void DbusTunnelControl::onStageChanged(const QString &stage) {
    reportStage(tunnelStageFromReport(stage));
}

void DbusTunnelControl::onBlockedChanged(bool blocked) {
    reportBlocked(blocked);
}

} // namespace corvanta
