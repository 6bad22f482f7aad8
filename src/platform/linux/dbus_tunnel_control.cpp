#include "platform/linux/dbus_tunnel_control.h"

#include "core/errors.h"
#include "platform/linux/tunnel_service_bus.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kGetProperty = QStringLiteral("Get");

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

Error errorFor(const QDBusMessage &reply) {
    const QString name = reply.errorName();
    const QString detail = reply.errorMessage();
    if (name == ts::kFailedError)
        return Error(detail);
    if (name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return Error(DbusTunnelControl::kNotAuthorisedMessage + QStringLiteral(": ") + detail);
    if (isUnreachable(name))
        return Error(DbusTunnelControl::kUnreachableMessage + QStringLiteral(": ") + detail);
    return Error(QStringLiteral("The tunnel service failed: ") + name + QStringLiteral(": ") + detail);
}

} // namespace

DbusTunnelControl::DbusTunnelControl(QDBusConnection bus, QObject *parent) : TunnelControl(parent), bus_(std::move(bus)) {
    // Follows the name, so that the signal still arrives after the service
    // was restarted.
    bus_.connect(ts::kBusName, ts::kObjectPath, ts::kInterface, ts::kStageChangedSignal, this, SLOT(onStageChanged(QString)));
}

bool DbusTunnelControl::serviceAvailable(const QDBusConnection &bus) {
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(ts::kBusName))
        return true;
    const QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("ListActivatableNames"));
    const QDBusMessage reply = bus.call(request, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
           && reply.arguments().constFirst().toStringList().contains(ts::kBusName);
}

QCoro::Task<> DbusTunnelControl::initialize(QString description, QString serviceName) {
    // The service has nothing to install; it names its own interface.
    Q_UNUSED(description);
    Q_UNUSED(serviceName);
    QPointer<DbusTunnelControl> self(this);
    co_await call(ts::kInitialize, QVariantList());
    if (!self)
        co_return;
    // Stages reported before this client listened are read once here.
    QVariantList property;
    property << ts::kInterface << ts::kStageProperty;
    const QDBusMessage reply = co_await call(kGetProperty, property);
    if (!self || reply.arguments().isEmpty())
        co_return;
    const QString name = reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    if (!name.isEmpty() && currentStage() != tunnelStageFromReport(name))
        reportStage(tunnelStageFromReport(name));
}

QCoro::Task<> DbusTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    // The configuration's Address line carries the tunnel address; the
    // bundle identifier has no use on Linux.
    Q_UNUSED(serverAddress);
    Q_UNUSED(providerBundleIdentifier);
    QVariantList arguments;
    arguments << wgQuickConfig;
    co_await call(ts::kStart, arguments);
}

QCoro::Task<> DbusTunnelControl::stop() {
    co_await call(ts::kStop, QVariantList());
}

QCoro::Task<ProcessResult> DbusTunnelControl::removeAdapters() {
    return cleanupCall(ts::kRemoveAdapters);
}

QCoro::Task<ProcessResult> DbusTunnelControl::deleteService() {
    return cleanupCall(ts::kDeleteService);
}

QCoro::Task<ProcessResult> DbusTunnelControl::cleanupCall(QString method) {
    QDBusMessage reply;
    try {
        reply = co_await call(method, QVariantList());
    } catch (const Error &error) {
        // As with a command that could not be run at all.
        throw ProcessStartError(error.message());
    }
    ProcessResult result;
    const QVariantList out = reply.arguments();
    if (out.size() != 2)
        throw ProcessStartError(QStringLiteral("The tunnel service gave no result for ") + method);
    result.exitCode = out.at(0).toInt();
    result.standardError = out.at(1).toString();
    co_return result;
}

QCoro::Task<QDBusMessage> DbusTunnelControl::call(QString method, QVariantList arguments) {
    if (!bus_.isConnected())
        throw Error(kUnreachableMessage + QStringLiteral(": ") + bus_.lastError().message());
    const QString &interface = method == kGetProperty ? kPropertiesInterface : ts::kInterface;
    QDBusMessage request = QDBusMessage::createMethodCall(ts::kBusName, ts::kObjectPath, interface, method);
    request.setArguments(arguments);
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QDBusPendingCall pending = bus_.asyncCall(request, ts::kCallTimeoutMs);
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw errorFor(reply);
    co_return reply;
}

void DbusTunnelControl::onStageChanged(const QString &stage) {
    reportStage(tunnelStageFromReport(stage));
}

QString DbusTunnelCleanup::adapterCleanupCommandText() const {
    return tunnel_service::kProgramName + QStringLiteral(": ") + tunnel_service::kRemoveAdapters;
}

} // namespace corvanta
