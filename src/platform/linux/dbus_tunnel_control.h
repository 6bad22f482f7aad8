#pragma once

#include "core/errors.h"
#include "core/request_queue.h"
#include "platform/linux/wg_config.h"
#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace corvanta {

// The error a refused or failed call to the tunnel service raises, in words
// for the window: the service's own message, or what the bus said and what
// to do about it.
Error tunnelServiceError(const QDBusMessage &reply);
// The error of a call that cannot reach the service (no system bus): the bus's
// reason and what to do.
Error tunnelServiceUnreachable(const QString &detail);

// The window's tunnel control, whoever runs the window: every request
// goes to the tunnel service (corvanta-tunneld) on the system bus, which owns
// the tunnel, asks polkit whether this user may, and does the privileged
// work. The service is started by D-Bus activation on the first call.
//
// initialise reads the service's stage and whether it blocks traffic, so
// that a client started while a tunnel is up picks it up; both follow the
// service's signals from then on. start takes the configuration text apart
// and hands the service its typed settings (Activate), with the kill switch
// on when the configuration routes everything into the tunnel and the
// policy's local network and service addresses; stop is Deactivate. The
// requests reach the service one after the other, each once the one before
// was answered. A call the service refuses or cannot make raises an Error
// whose message says why, in words for the window.
class DbusTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    // The service is not running and the bus cannot start it (or no system
    // bus runs), or it does not answer; what to do follows the message.
    // %1 is the bus's own reason.
    //: %1 is the system bus's reason, in English; keep the command in quotes as it is
    static constexpr const char *kUnreachableMessage = QT_TR_NOOP(
        "The Corvanta tunnel service is not running (%1). Reinstall the corvanta package, or see why with \"systemctl status corvanta-tunneld\".");
    //: %1 is the system bus's reason, in English; keep the command in quotes as it is
    static constexpr const char *kNoAnswerMessage = QT_TR_NOOP(
        "The Corvanta tunnel service does not answer (%1). Reinstall the corvanta package, or see why with \"systemctl status corvanta-tunneld\".");
    //: %1 is the reason given by polkit, in English
    static constexpr const char *kNotAuthorisedMessage = QT_TR_NOOP("You are not allowed to manage the VPN tunnel: %1");
    //: %1 is the tunnel service's reason, in English
    static constexpr const char *kRefusedMessage = QT_TR_NOOP("The tunnel service refused the request: %1");

    explicit DbusTunnelControl(QDBusConnection bus, QObject *parent = nullptr);

    // Whether the service is running or can be started on this bus; asks
    // the bus without blocking.
    static QCoro::Task<bool> serviceAvailable(QDBusConnection bus);

    // The settings of Activate for a configuration.
    static QVariantMap activationSettings(const WgConfig &config, bool killSwitch, const TunnelPolicy &policy);

    QCoro::Task<> initialize(QString description, QString serviceName) override;
    QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) override;
    QCoro::Task<> stop() override;
    // The service's start replaces a running tunnel itself.
    QCoro::Task<> stopBeforeStart() override { co_return; }
    QCoro::Task<> setBlockAtStartup(bool on) override;
    // The service's Inspect, read as hostile: values of the wrong type are
    // left empty. Raises Error like the other calls.
    QCoro::Task<TunnelReport> inspect() override;
    // The report an answer of Inspect makes.
    static TunnelReport reportFrom(const QVariantMap &answer);
    // The service's LatestHandshake, read as hostile: an answer that is no
    // time in seconds since the epoch is none. Raises Error like the other calls.
    QCoro::Task<std::optional<qint64>> latestHandshake() override;

private Q_SLOTS:
    void onStageChanged(const QString &stage);
    void onBlockedChanged(bool blocked);

private:
    // Calls a method of the service; raises Error when the reply is an error.
    QCoro::Task<QDBusMessage> call(QString interface, QString method, QVariantList arguments);
    // A request to the tunnel, after the ones before it were answered.
    QCoro::Task<> request(QString method, QVariantList arguments);

    QDBusConnection bus_;
    std::shared_ptr<RequestQueue> requests_;
};

} // namespace corvanta
