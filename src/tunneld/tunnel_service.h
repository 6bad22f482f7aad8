#pragma once

#include "tunneld/engine/activation_scope.h"
#include "tunneld/engine/bypass_group.h"
#include "tunneld/engine/echo_prober.h"
#include "tunneld/engine/linux_tunnel_control.h"
#include "tunneld/polkit_authority.h"
#include "tunneld/service_bus.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

struct sd_bus_slot;

namespace corvanta {

// The tunnel service's object on the system bus: a narrow interface to the
// tunnel (see tunnel_service_bus.h), offered to callers that polkit
// authorises. The service owns the tunnel and its interface name; a caller
// hands in typed settings, which are kept in scope (ActivationScope) before
// anything else happens.
//
// The object lives on the service's own connection (ServiceBus), where a
// call stays in its bus form until it is read: Activate's settings are read
// only as far as kMaxArgumentBytes, and a larger call is refused
// (org.freedesktop.DBus.Error.LimitsExceeded) with nothing of it copied.
//
// Each request is authorised on its own, while other requests go on: a
// caller whose check never ends holds up nobody else. A check is called off
// when its caller leaves the bus or after kAuthorisationDeadline. A caller
// has at most one request waiting for its authorisation, a user at most
// kMaxChecksPerUser, and all callers together at most kMaxPendingChecks, far
// below the pending replies a bus connection may have; beyond that a
// request is refused at once (LimitsExceeded), as are settings out of scope
// (org.freedesktop.DBus.Error.InvalidArgs). Authorised requests reach the
// tunnel control one after the other, in the order of their authorisation,
// each once the one before has ended.
//
// The user who activated the tunnel is remembered, and kept in the runtime
// folder beside the tunnel's journal once the activation has succeeded, so
// that a restarted service still knows: a request of another user needs the
// second polkit action, which asks for an administrator. SetBlockAtStartup,
// a setting of the whole machine, always needs an administrator.
//
// ExcludeProcess moves a caller's own process among those that bypass the
// tunnel (BypassGroup), authorised like the tunnel's own action whoever
// owns the tunnel; ExcludedProcesses, which only reads, lists the caller's
// (every user's for root) without a check.
//
// Ping, which only measures, needs no check either: a caller has one
// answered at a time and a user kMaxChecksPerUser, counted apart from the
// requests above so that a measurement holds none of them up.
//
// A refused request gets org.freedesktop.DBus.Error.AccessDenied and changes
// nothing; one that fails gets com.corvanta.corvantavpn.Tunnel.Error.Failed
// with the reason.
class TunnelService : public QObject {
    Q_OBJECT

public:
    // A user's requests that may wait for their authorisation at once.
    static constexpr int kMaxChecksPerUser = 2;
    // All callers' requests that may wait for their authorisation (or for
    // the bus to say who sent them) at once.
    static constexpr int kMaxPendingChecks = 32;

    // The object goes on `bus`, which also carries the service's questions
    // to the bus daemon (who a caller is, whether it is still there).
    TunnelService(LinuxTunnelControl &control, ServiceBus &bus, PolkitAuthority &authority, BypassGroup &bypass, QObject *parent = nullptr);
    ~TunnelService() override;

    // Reads back who activated the tunnel an earlier run left; call once the
    // control has looked at what is there.
    void restoreOwner();
    // Offers the object on the bus; false with the reason in *error.
    bool publish(QString *error);

    QString stage() const;
    QString interfaceName() const { return control_.interfaceName(); }
    bool blocked() const { return control_.isBlocked(); }
    bool blockAtStartup() const { return control_.blockAtStartup(); }
    // The file that names the tunnel's owner.
    QString ownerFilePath() const;
    ServiceBus *serviceBus() const { return serviceBus_; }

    // The interface's methods, as the bus hands them over (settings already
    // read within their limit).
    // Brings the tunnel up from the settings (replacing a tunnel or block
    // that is there); progress comes as StageChanged.
    void activate(const BusCall &call, const QVariantMap &settings);
    // Takes the tunnel down and lifts the kill switch's block.
    void deactivate(const BusCall &call);
    void setBlockAtStartup(const BusCall &call, bool on);
    // Takes over `pidfd` (a copy of the call's), closed once answered.
    void excludeProcess(const BusCall &call, int pidfd);
    void excludedProcesses(const BusCall &call);
    // A caller left the bus: its check, if one runs, is called off.
    void callerLeft(const QString &caller);
    // Answers with what the tunnel has in place now (see kInspect): for
    // any caller, without polkit, within the caller's and the user's budget.
    void inspect(const BusCall &call);
    // Answers with the tunnel's newest handshake (see kLatestHandshake), for
    // any caller, without polkit. Callers that ask within a second share one
    // reading, so that however many ask, the device is read once a second.
    void latestHandshake(const BusCall &call);
    // Answers with the round trip to each of `addresses` (see kPing), for
    // any caller, without polkit, within the caller's and the user's
    // budget; refused while a tunnel or its block is in place, so that
    // nothing is probed outside the tunnel.
    void ping(const BusCall &call, const QStringList &addresses);

private:
    enum class Request { activate, deactivate, setBlockAtStartup, excludeProcess };
    // A request waiting for its authorisation, by its caller's bus name.
    struct Pending {
        QString cancellationId;
        bool callerLeft = false;
        bool timedOut = false;
    };
    struct Outcome {
        bool allowed = false;
        bool callerLeft = false;
        // Refused for the budget of waiting checks, not by polkit.
        bool overBudget = false;
        QString reason;
        uint uid = 0;
    };

    // Refuses at once what comes while the caller's last request still
    // waits, or while too many wait; false when it did.
    bool admit(const BusCall &call);
    void accept(const BusCall &call, Request request, std::optional<Activation> activation = {}, bool on = false, int pidfd = -1);
    QCoro::Task<> serve(BusCall call, Request request, std::optional<Activation> activation, bool on, int pidfd);
    QCoro::Task<> listExcluded(BusCall call);
    QCoro::Task<Outcome> authorise(BusCall call, Request request);
    QCoro::Task<std::optional<uint>> callerUid(QString caller);
    // One of the bus daemon's answers about a caller that is a number
    // ("GetConnectionUnixUser", "GetConnectionUnixProcessID").
    QCoro::Task<std::optional<uint>> askAboutCaller(QString caller, const char *question);
    // `value` as sd_bus_message_append_basic takes it: a text itself, the
    // address of any other value.
    void emitSignal(const char *member, const char *type, const void *value);
    // Keeps the owner (when the activation succeeded) or forgets it.
    void recordOwner(std::optional<uint> uid);
    QCoro::Task<> serveInspection(BusCall call);
    QCoro::Task<> servePing(BusCall call, QList<QHostAddress> targets);
    // A tunnel, or the kill switch's block, is in place or on its way.
    bool tunnelInPlace() const;
    QVariantMap inspectionAnswer(const TunnelReport &seen) const;
    // Reads the handshake once for everyone waiting for it.
    QCoro::Task<> readHandshake();
    // The addresses on the machine's interfaces but the tunnel's.
    QList<QHostAddress> machineAddresses() const;

    LinuxTunnelControl &control_;
    QPointer<ServiceBus> serviceBus_;
    PolkitAuthority &authority_;
    BypassGroup &bypass_;
    // The object on the bus, and the watch for callers leaving it.
    sd_bus_slot *slot_ = nullptr;
    sd_bus_slot *departures_ = nullptr;
    std::shared_ptr<RequestQueue> arrivals_;
    QHash<QString, Pending> pending_;
    // Checks running per user.
    QHash<uint, int> checksByUser_;
    quint64 checks_ = 0;
    // The user whose Activate reached the tunnel last, until a Deactivate.
    std::optional<uint> owner_;
    // The last handshake read (0 for none) and when; the callers waiting for
    // the reading under way.
    qint64 handshake_ = 0;
    QElapsedTimer handshakeRead_;
    QList<BusCall> handshakeCallers_;
    // Paces every caller's echo requests together; the callers whose Ping
    // is being answered, and how many per user.
    EchoProber echoes_;
    QSet<QString> pingCallers_;
    QHash<uint, int> pingsByUser_;
};

} // namespace corvanta
