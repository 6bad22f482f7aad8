#pragma once

#include "platform/process_runner.h"
#include "platform/tunnel_cleanup.h"
#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace corvanta {

// The tunnel control of a client that runs as a desktop user: every request
// goes to the tunnel service (corvanta-tunneld) on the system bus, which owns
// the tunnel, asks polkit whether this user may, and does the privileged
// work. The service is started by D-Bus activation on the first call.
//
// Stages come from the service's StageChanged signal; initialise reads the
// service's current stage, so that a client started while a tunnel is up
// picks it up. A call the service refuses or cannot make raises an Error
// whose message says why, in words for the window.
class DbusTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    static inline const QString kUnreachableMessage = QStringLiteral("The tunnel service corvanta-tunneld cannot be reached");
    static inline const QString kNotAuthorisedMessage = QStringLiteral("You are not allowed to manage the VPN tunnel");

    explicit DbusTunnelControl(QDBusConnection bus, QObject *parent = nullptr);

    // Whether the service is running or can be started on this bus.
    static bool serviceAvailable(const QDBusConnection &bus);

    QCoro::Task<> initialize(QString description, QString serviceName) override;
    QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) override;
    QCoro::Task<> stop() override;
    // The service's start replaces a running tunnel itself.
    QCoro::Task<> stopBeforeStart() override { co_return; }

    // The service's clean-up of left-over interfaces and of a left-over
    // wireguard-go process, each with its exit code and error output.
    QCoro::Task<ProcessResult> removeAdapters();
    QCoro::Task<ProcessResult> deleteService();

private Q_SLOTS:
    void onStageChanged(const QString &stage);

private:
    // Calls a method of the service; raises Error when the reply is an error.
    QCoro::Task<QDBusMessage> call(QString method, QVariantList arguments);
    QCoro::Task<ProcessResult> cleanupCall(QString method);

    QDBusConnection bus_;
};

// The clean-up commands, carried out by the tunnel service.
class DbusTunnelCleanup final : public TunnelCleanup {
public:
    explicit DbusTunnelCleanup(DbusTunnelControl &control) : control_(control) {}

    QCoro::Task<ProcessResult> deleteService() override { return control_.deleteService(); }
    QCoro::Task<ProcessResult> removeAdapters() override { return control_.removeAdapters(); }
    QString adapterCleanupCommandText() const override;

private:
    DbusTunnelControl &control_;
};

} // namespace corvanta
