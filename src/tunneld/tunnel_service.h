#pragma once

#include "platform/linux/activation_scope.h"
#include "platform/linux/linux_tunnel_control.h"
#include "tunneld/polkit_authority.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QDBusServiceWatcher;

namespace corvanta {

// The tunnel service's object on the system bus: a narrow interface to the
// tunnel (see tunnel_service_bus.h), offered to callers that polkit
// authorises. The service owns the tunnel and its interface name; a caller
// hands in typed settings, which are kept in scope (ActivationScope) before
// anything else happens.
//
// Each request is authorised on its own, while other requests go on: a
// caller whose check never ends holds up nobody else. A check is called off
// when its caller leaves the bus or after kAuthorisationDeadline. A caller
// has at most one request waiting for its authorisation; a second one, and
// one whose arguments exceed kMaxArgumentBytes, is refused at once
// (org.freedesktop.DBus.Error.LimitsExceeded), as are settings out of scope
// (org.freedesktop.DBus.Error.InvalidArgs). Authorised requests reach the
// tunnel control in the order of their authorisation. The user who
// activated the tunnel is remembered: a request of another user needs the
// second polkit action, which asks for an administrator.
//
// A refused request gets org.freedesktop.DBus.Error.AccessDenied and changes
// nothing; one that fails gets com.corvanta.corvantavpn.Tunnel.Error.Failed
// with the reason. Every public slot is a method of the interface.
class TunnelService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.corvanta.corvantavpn.Tunnel")
    // The last stage the tunnel reported ("connected", ...), "" before any.
    Q_PROPERTY(QString Stage READ stage)
    Q_PROPERTY(QString InterfaceName READ interfaceName CONSTANT)
    // The kill switch blocks all traffic while no tunnel carries it.
    Q_PROPERTY(bool Blocked READ blocked)
    Q_PROPERTY(bool BlockAtStartup READ blockAtStartup)

public:
    TunnelService(LinuxTunnelControl &control, QDBusConnection bus, PolkitAuthority &authority, QObject *parent = nullptr);

    QString stage() const;
    QString interfaceName() const { return control_.interfaceName(); }
    bool blocked() const { return control_.isBlocked(); }
    bool blockAtStartup() const { return control_.blockAtStartup(); }

public Q_SLOTS:
    // Brings the tunnel up from the settings (replacing a tunnel or block
    // that is there); progress comes as StageChanged.
    void Activate(const QVariantMap &settings);
    // Takes the tunnel down and lifts the kill switch's block.
    void Deactivate();
    void SetBlockAtStartup(bool on);

Q_SIGNALS:
    void StageChanged(const QString &stage);
    void BlockedChanged(bool blocked);

private:
    enum class Request { activate, deactivate, setBlockAtStartup };
    // A request waiting for its authorisation, by its caller's bus name.
    struct Pending {
        QString cancellationId;
        bool callerLeft = false;
        bool timedOut = false;
    };
    struct Outcome {
        bool allowed = false;
        bool callerLeft = false;
        QString reason;
        uint uid = 0;
    };

    // Refuses at once what is too large or comes while the caller's last
    // request still waits; false when it did.
    bool admit();
    void accept(Request request, std::optional<Activation> activation = {}, bool on = false);
    QCoro::Task<> serve(QDBusMessage call, Request request, std::optional<Activation> activation, bool on);
    QCoro::Task<Outcome> authorise(QDBusMessage call);
    QCoro::Task<std::optional<uint>> callerUid(QString caller);
    void callerLeft(const QString &caller);
    // The addresses on the machine's interfaces but the tunnel's.
    QList<QHostAddress> machineAddresses() const;

    LinuxTunnelControl &control_;
    QDBusConnection bus_;
    PolkitAuthority &authority_;
    std::shared_ptr<RequestQueue> arrivals_;
    QHash<QString, Pending> pending_;
    QDBusServiceWatcher *callers_ = nullptr;
    quint64 checks_ = 0;
    // The user whose Activate reached the tunnel last, until a Deactivate.
    std::optional<uint> owner_;
};

} // namespace corvanta
