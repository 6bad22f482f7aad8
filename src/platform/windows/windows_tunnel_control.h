#pragma once

#include "core/request_queue.h"
#include "platform/adapter_stats.h"
#include "platform/process_runner.h"
#include "platform/tunnel_control.h"
#include "platform/windows/windows_firewall_block.h"
#include "platform/windows/windows_service_query.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace corvanta {

struct WindowsTunnelOptions {
    // Where the client's own programs are; empty: the folder of the running
    // client. The tunnel-service program is looked for here first.
    QString clientFolder;
    // Where the configuration file is written for the service to read;
    // empty: the client's data folder.
    QString dataFolder;
    // The tunnel's control socket; empty: the named pipe the tunnel service
    // opens for its tunnel, which only administrators may use.
    QString controlSocket;
    // A start that sees no handshake within this gives up.
    std::chrono::milliseconds connectTimeout{60'000};
    // A handshake older than this no longer carries traffic (WireGuard's
    // reject time): the tunnel is reconnecting.
    std::chrono::seconds handshakeRejectAfter{180};
    // How often the service and the tunnel are looked at: while waiting for
    // the first handshake, and while up.
    std::chrono::milliseconds connectingPollInterval{500};
    std::chrono::milliseconds upPollInterval{2000};
    // A look at the tunnel's control socket takes at most this.
    std::chrono::milliseconds controlSocketLimit{2000};
};

// The tunnel control on Windows: the tunnel runs as a service of the
// WireGuard program (wireguard.exe), which installs the service from a
// configuration file and removes it again. The service and its network
// adapter are named after the file, "wg_CorvantaWireGuard.tmp": the adapter
// statistics read adapters named like "*wg_*.tmp*".
//
// Stages: preparing while the configuration is written and the service is
// installed, connecting until the tunnel reports a handshake newer than the
// start, then connected; reconnect while the newest handshake is older than
// WireGuard's reject time; disconnecting and disconnected at stop. While a
// tunnel is meant to be up, the service's state (`sc query`) and the
// tunnel's own status (its control pipe) are looked at on a timer: a service
// that stops or disappears ends the tunnel (disconnected). A start that sees
// no handshake within the connect time limit removes the service, reports
// disconnected and tells serverUnreachable. Requests are carried out one
// after the other in the order they are made. Needs administrator rights.
//
// The kill switch (a configuration that routes all traffic into the tunnel):
// WireGuard blocks traffic outside the tunnel while its service runs. When
// the tunnel ends by itself or its server never answers, our firewall rules
// (WindowsFirewallBlock) hold the block, with the tunnel's endpoint, the
// client's services, loopback and DHCP let through, until a stop; a start
// from the block lets the new endpoint through before it installs the
// service, and lifts the rules once the new tunnel is connected. Every stop
// removes our rules (whichever run left them). The block at start-up is a
// scheduled task that puts the same rules in place at boot.
class WindowsTunnelControl : public TunnelControl {
    Q_OBJECT
public:
    // The tunnel's name: that of its configuration file, its service (with the
    // prefix below) and its network adapter. WireGuard takes a tunnel's name
    // from its file's name (at most 32 letters, digits and "_=+.-").
    static inline const QString kTunnelName = QStringLiteral("wg_CorvantaWireGuard.tmp");
    static inline const QString kServicePrefix = QStringLiteral("WireGuardTunnel$");
    static inline const QString kProgramName = QStringLiteral("wireguard.exe");
    static inline const QString kPipeFolder = QStringLiteral("\\\\.\\pipe\\ProtectedPrefix\\Administrators\\WireGuard\\");
    // Succeeds only for a process that may manage services (an elevated
    // administrator): the filter manager's list is for administrators only,
    // and the filter manager runs on every Windows.
    static inline const QString kRightsCheckProgram = QStringLiteral("fltmc");
    static inline const QString kRestrictProgram = QStringLiteral("icacls");
    // Comes with wireguard.exe; tells the handshakes where the tunnel has no
    // control pipe.
    static inline const QString kWgProgramName = QStringLiteral("wg.exe");

    explicit WindowsTunnelControl(ProcessRunner &runner, WindowsTunnelOptions options = {}, QObject *parent = nullptr);
    ~WindowsTunnelControl() override;

    // Finds wireguard.exe (beside the client, in Program Files, on PATH) and
    // checks that the client may manage services. A tunnel of ours that an
    // earlier run left up is watched when its peer still answers, and
    // removed otherwise.
    QCoro::Task<> initialize(QString description, QString serviceName) override;
    QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) override;
    QCoro::Task<> stop() override;
    // Nothing while the kill switch blocks: the start replaces the block by
    // itself, without a moment in which traffic passes.
    QCoro::Task<> stopBeforeStart() override;
    QCoro::Task<> setBlockAtStartup(bool on) override;

    // The scheduled task of the block at start-up, and its script's file.
    static inline const QString kTaskProgram = QStringLiteral("schtasks");
    static inline const QString kStartupTaskName = QStringLiteral("Corvanta\\Block at start-up");
    QString startupScriptPath() const;

    // The program found at initialise (or at the first request that needed it).
    QString programPath() const { return program_; }
    QString configFilePath() const;
    QString controlSocketPath() const;
    QString serviceName() const { return kServicePrefix + kTunnelName; }
    // The tunnel's byte totals as of the last look at it, while it is up.
    std::optional<TrafficTotals> trafficTotals() const { return totals_; }

    // Where wireguard.exe is: in `clientFolder`, then in `programFiles`
    // + "\WireGuard", then on PATH. Empty when nowhere.
    static QString findProgram(const QString &clientFolder, const QString &programFiles);
    // The newest handshake in the output of `wg.exe show <tunnel>
    // latest-handshakes` (a line per peer: its key, a tab, the second); 0
    // without peers or handshakes. Nothing when the output is not of that form.
    static std::optional<qint64> latestHandshakeFromWg(const QString &output);

private:
    enum class Phase { idle, connecting, up };
    struct TunnelStatus {
        qint64 latestHandshake = 0;
        std::optional<TrafficTotals> totals;
    };

    QString requireProgram();
    QCoro::Task<ServiceState> queryService();
    QCoro::Task<std::optional<TunnelStatus>> readTunnelStatus();
    void removeConfigFile();
    QCoro::Task<> uninstallInTurn(bool atStop);
    // Watches the tunnel that is there now: waits for its first handshake
    // after `since` (connecting), or keeps an eye on it (up).
    void beginWatch(Phase phase, qint64 since);
    void endWatch();
    void schedulePoll(quint64 generation, std::chrono::milliseconds interval);
    QCoro::Task<> poll(quint64 generation);
    QCoro::Task<> giveUpInTurn();
    QCoro::Task<> endInTurn(QString why);
    // Runs one of our firewall scripts; a failure is logged and yields false.
    QCoro::Task<bool> runFirewallScript(QString script);
    // Inside a turn: holds the block after a tunnel under the kill switch ended.
    QCoro::Task<> holdBlockInTurn();

    ProcessRunner &runner_;
    WindowsTunnelOptions options_;
    std::shared_ptr<RequestQueue> queue_;
    QString program_;
    // Bumped whenever watching must end.
    quint64 watchGeneration_ = 0;
    Phase phase_ = Phase::idle;
    qint64 handshakeSince_ = 0;
    QElapsedTimer connectingFor_;
    bool socketFailing_ = false;
    std::optional<TrafficTotals> totals_;
    // Of the last start: whether the kill switch is on, and what its block
    // lets through.
    bool killSwitch_ = false;
    WindowsFirewallBlock::Exceptions blockExceptions_;
};

} // namespace corvanta
