#pragma once

#include <QCoroTask>
#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvanta {

// The stages a tunnel goes through, in the order the tunnel control knows them.
enum class TunnelStage {
    connected,
    connecting,
    disconnecting,
    disconnected,
    waitingConnection,
    authenticating,
    reconnect,
    noConnection,
    preparing,
    denied,
    exiting,
};

// "connected" -> TunnelStage::connected. A report of "denied" arrives as
// disconnected; a report that names no stage arrives as noConnection.
TunnelStage tunnelStageFromReport(const QString &report);
// The stage's name, as in "connected".
QString tunnelStageName(TunnelStage stage);
// The enumeration's name, a point and the stage's name: "TunnelStage.connected".
QString tunnelStageText(TunnelStage stage);

// How the next start treats traffic outside the tunnel, beside what the
// configuration says. Platforms without a block of their own ignore it.
struct TunnelPolicy {
    // Private IPv4 ranges, link-local and local multicast stay reachable
    // outside the tunnel, through the kill switch's block as well.
    bool allowLocalNetwork = false;
    // The client's own services (backend, geo-IP, address echo): their
    // addresses and ports pass the kill switch's block, so that a reconnect
    // from the blocked state can ask for credentials. Nothing else does.
    QList<QUrl> serviceAddresses;
    // Whose sockets (beside root's) reach those services through the block:
    // the user who asked for the tunnel. None: root's alone.
    std::optional<uint> serviceUid;
    // The tunnel's MTU as the user fixed it, for networks that need one,
    // between these two; 0: from the way to the server, lowered by a probe
    // once connected.
    uint mtu = 0;
    static constexpr uint kMinimumMtu = 576;
    static constexpr uint kMaximumMtu = 9000;

    bool operator==(const TunnelPolicy &) const = default;
};

// What the platform's tunnel has in place now, as its owner tells it: for the
// user to see (the protection check, the diagnostics file). No key.
struct TunnelReport {
    // Whether the owner answered at all.
    bool available = false;
    QString stage;
    QString interfaceName;
    bool blocked = false;
    // The firewall table's policy ("off", "blocked", "connected") and whether
    // the table is in place.
    QString firewallPolicy;
    bool firewallTable = false;
    bool killSwitch = false;
    bool allowLocalNetwork = false;
    // In words: "IPv4 route 0.0.0.0/0 table 51820", "IPv4 rule not fwmark 51820 table 51820".
    QStringList routes;
    QStringList rules;
    // How DNS reaches the tunnel's servers ("resolved", "resolvconf",
    // "file", "redirect"; empty: not at all), and the servers.
    QString dns;
    QStringList dnsServers;
    int mtu = 0;
    QString serviceVersion;
    // "kernel module 1.0.0", "wireguard-go 0.0.20230223".
    QString wireGuard;
};

// The platform component that runs a WireGuard tunnel. One instance per
// process; it outlives every screen. Requests are carried out strictly in the
// order in which they are made.
class TunnelControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Completes when the control is ready for a start; raises an Error otherwise.
    // Safe to call repeatedly.
    virtual QCoro::Task<> initialize(QString description, QString serviceName) = 0;
    // Completes once the configuration is taken and the tunnel is being brought
    // up; progress is reported through stage events only. Raises an Error on failure.
    virtual QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) = 0;
    // Completes once the tunnel is being taken down, and lifts a block of the
    // kill switch. Harmless when nothing is up.
    virtual QCoro::Task<> stop() = 0;
    // The stop that precedes every start. Where a start replaces a running
    // tunnel by itself, without a moment in which a kill switch's block is
    // open, this does nothing and completes at once; elsewhere it is stop().
    virtual QCoro::Task<> stopBeforeStart() { return stop(); }

    // The last stage reported, if any.
    std::optional<TunnelStage> currentStage() const { return stage_; }

    // Taken by the next start; a tunnel that is up keeps the policy it started with.
    virtual void setPolicy(TunnelPolicy policy) { policy_ = std::move(policy); }
    const TunnelPolicy &policy() const { return policy_; }

    // Whether the kill switch blocks all traffic while no tunnel carries it
    // (the tunnel ended by itself, or a start failed, under the kill
    // switch). Only stop() lifts it; a start replaces it by the new tunnel's
    // block without opening in between.
    bool isBlocked() const { return blocked_; }

    // Whether the machine blocks all traffic from boot until the user
    // connects or disconnects. Kept by the platform across restarts;
    // completes once it is kept. Raises an Error where it cannot be kept.
    // Platforms without such a block ignore it.
    virtual QCoro::Task<> setBlockAtStartup(bool on) {
        Q_UNUSED(on);
        co_return;
    }

    // What the tunnel has in place now; changes nothing and asks nobody's
    // permission. Not available where the platform tells nothing.
    virtual QCoro::Task<TunnelReport> inspect() { co_return TunnelReport(); }

    // When the tunnel's peer last completed a handshake, in seconds since the
    // epoch; none before the first, without a tunnel, or where the platform
    // does not tell. Changes nothing and asks nobody's permission.
    virtual QCoro::Task<std::optional<qint64>> latestHandshake() { co_return std::nullopt; }

    // Subscribes `receiver` to stage events. A subscriber is told the current
    // stage at once (when there is one), then every later stage. The
    // subscription ends with the receiver.
    QMetaObject::Connection subscribe(QObject *receiver, std::function<void(TunnelStage)> listener);

Q_SIGNALS:
    void stageChanged(corvanta::TunnelStage stage);
    // A start gave up because the server never answered; the stage that
    // follows is disconnected.
    void serverUnreachable();
    void blockedChanged(bool blocked);

protected:
    // Implementations report every stage through here.
    void reportStage(TunnelStage stage);
    // And whether traffic is blocked without a tunnel; told only on change.
    void reportBlocked(bool blocked);

private:
    std::optional<TunnelStage> stage_;
    TunnelPolicy policy_;
    bool blocked_ = false;
};

} // namespace corvanta

Q_DECLARE_METATYPE(corvanta::TunnelStage)
