#pragma once

#include "core/request_queue.h"
#include "platform/process_runner.h"
#include "platform/tunnel_control.h"
#include "tunneld/engine/wg_interface.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvanta {

// The tunnel control on Linux: a WireGuard interface brought up with `ip`,
// `wg` and `nft` from the configuration text (the kernel's WireGuard, or
// wireguard-go where the kernel has none), with its routes, its firewall
// table (kill switch, DNS redirection) and its DNS servers; once connected,
// a probe of the path lowers its MTU where large packets vanish. The interface
// outlives the client; a later client picks it up at initialise when it is
// whole and alive, and removes it otherwise.
//
// Stages: connecting at start, connected once the peer has answered with a
// handshake after the start, disconnecting and disconnected at stop. While
// up, the tunnel is watched without starting processes: wireguard-go's exit
// and the interface's removal end it (disconnected; with the kill switch its
// firewall stays until stop), a handshake older than WireGuard's reject time
// turns connected into reconnect until a fresh one comes. After a change of
// the machine's addresses or routes the peer's endpoint is set again, so that
// wireguard-go picks a source address that still exists. A start that sees
// no handshake within the connect time limit removes the tunnel, reports
// disconnected and tells serverUnreachable. Requests (including those of
// LinuxTunnelCleanup) are carried out one after the other in the order they
// are made. Needs CAP_NET_ADMIN.
//
// The kill switch's block never opens on its own: when the tunnel ends by
// itself, or a start under the kill switch fails or times out, the block
// stays, alone, and the control reports blocked; a new start replaces it by
// its own table in one transaction. Only stop() lifts it. The block is kept
// in the journal, so that a later control (a restarted service) finds it
// held at initialise, as it finds the block put in place at start-up.
class LinuxTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    explicit LinuxTunnelControl(ProcessRunner &runner, LinuxTunnelOptions options = {}, QObject *parent = nullptr);
    ~LinuxTunnelControl() override;

    QCoro::Task<> initialize(QString description, QString serviceName) override;
    QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) override;
    QCoro::Task<> stop() override;
    // A start replaces the running tunnel itself, keeping a kill switch's
    // block in force throughout: nothing to stop first.
    QCoro::Task<> stopBeforeStart() override { co_return; }

    // The typed form of start, for the tunnel service: a checked
    // configuration, whether the kill switch blocks traffic outside the
    // tunnel, and the policy of this start (local network, the client's own
    // services). start() parses its text and comes here.
    QCoro::Task<> activate(WgConfig config, bool killSwitch, TunnelPolicy policy);

    // Kept in the service's state folder, with the exceptions of the tunnel
    // that is up (none when none is); the start-up unit reads it.
    QCoro::Task<> setBlockAtStartup(bool on) override;
    bool blockAtStartup() const { return blockAtStartup_; }
    static QString defaultStateDirectory();
    // The file that says traffic is blocked from start-up: there only then.
    static QString startupBlockPath(const LinuxTunnelOptions &options);
    // At start-up: when the setting is on and nothing of ours is there yet,
    // puts the block alone in place and journals it as held. Whether it did;
    // raises Error when it could not.
    static QCoro::Task<bool> installStartupBlock(ProcessRunner &runner, LinuxTunnelOptions options);

    const LinuxTunnelOptions &options() const { return iface_->options(); }
    QString interfaceName() const { return iface_->name(); }
    QString configFilePath() const { return iface_->configFilePath(); }

    // For the clean-up, in the request order: takes down whatever of ours is
    // up, and ends a left-over wireguard-go of ours.
    QCoro::Task<ProcessResult> removeInterface();
    QCoro::Task<ProcessResult> stopDaemon();

    // What the tunnel has in place now (WgInterface::inspect); not queued
    // behind the requests, as it changes nothing.
    QCoro::Task<TunnelReport> inspect() const;
    // The interface's newest handshake (WgInterface::latestHandshake); not
    // queued either, and no process is started for it.
    QCoro::Task<std::optional<qint64>> latestHandshake() override;

private:
    enum class Phase { idle, connecting, up };

    QCoro::Task<> tearDownInTurn(bool atStop);
    // Takes `iface` down but for the kill switch's block, which stays held,
    // and reports the tunnel disconnected.
    QCoro::Task<> removeKeepingBlock(std::shared_ptr<WgInterface> iface);
    // Writes the start-up block's file with these exceptions (when it is on).
    void writeStartupBlock(const FirewallExceptions &exceptions);
    // Watches the tunnel that is there now: waits for its first handshake
    // after `since` (connecting), or keeps an eye on it (up).
    void beginWatch(Phase phase, qint64 since);
    void endWatch();
    void schedulePoll(quint64 generation, std::chrono::milliseconds interval);
    QCoro::Task<> pollStatus(quint64 generation);
    QCoro::Task<> tunnelEnded(QString why, quint64 generation);

    std::shared_ptr<WgInterface> iface_;
    std::shared_ptr<RequestQueue> queue_;
    // Bumped whenever watching must end.
    quint64 watchGeneration_ = 0;
    Phase phase_ = Phase::idle;
    qint64 handshakeSince_ = 0;
    QElapsedTimer connectingFor_;
    int polls_ = 0;
    int unanswered_ = 0;
    QPointer<TunnelWatch> watch_;
    // Gathers a burst of address and route changes into one refresh of the
    // peer's endpoint.
    QTimer *networkSettled_ = nullptr;
    bool blockAtStartup_ = false;
    // What the block of the tunnel started last lets through, as resolved
    // at its start.
    std::optional<FirewallExceptions> tunnelExceptions_;
};

} // namespace corvanta
