#pragma once

#include "platform/linux/wg_config.h"
#include "platform/process_runner.h"
#include "platform/tunnel_control.h"
#include "tunneld/engine/tunnel_dns.h"
#include "tunneld/engine/tunnel_firewall.h"
#include "tunneld/engine/tunnel_journal.h"
#include "tunneld/engine/tunnel_watch.h"
#include "tunneld/engine/wg_device.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvanta {

class Rtnetlink;
class ResolvConfFile;


// Where and how the Linux tunnel runs.
struct LinuxTunnelOptions {
    // The tunnel's network interface: at most 15 of a-z A-Z 0-9 _ = + . -
    // The control sockets of wireguard-go share one folder across all network
    // namespaces, so two tunnels on one machine need two names.
    QString interfaceName = QStringLiteral("corvanta0");
    // The network namespace (a name under /run/netns) the tunnel lives in.
    // Empty: the namespace of the thread that brings it up.
    QString networkNamespace;
    // The private folder for the journal. Empty: the default (/run/corvanta
    // for root, $XDG_RUNTIME_DIR/corvanta otherwise).
    QString runtimeDirectory;
    // The service's own state (whether traffic is blocked from start-up),
    // kept by root alone across reboots. Empty: the default, /var/lib/corvanta.
    QString stateDirectory;
    // Where the kernel has no WireGuard: wireguard-go, by absolute path (the
    // build's setting), and the systemd template unit that runs it in a unit
    // of its own, with its own limits. Without a unit, or where systemd
    // cannot start it, wireguard-go is this process's child.
    QString wireguardGoProgram = QStringLiteral(CORVANTA_WIREGUARD_GO);
    QString wireguardGoUnit;
    // How often the handshake is looked at while connecting.
    std::chrono::milliseconds handshakePollInterval{250};
    // A start that sees no handshake within this time gives up and removes
    // everything.
    std::chrono::milliseconds connectTimeout{60000};
    // How often the peer's handshake is looked at while the tunnel is up.
    std::chrono::milliseconds statusPollInterval{3000};
    // A handshake older than this means the peer no longer answers
    // (WireGuard's own reject time).
    std::chrono::seconds handshakeRejectAfter{180};
    // Told the name of each change of the bring-up before it is made (`done`
    // false) and once it is made (`done` true), and "remove interface <name>"
    // before the interface is deleted. An Error it raises before a change
    // fails the change as the kernel's refusal would. For tests.
    std::function<void(const QString &step, bool done)> stepHook;
    // The firewall mark the sockets of the apps that bypass the tunnel get
    // (the tunnel's own, kFwMark), which its firewall lets pass; 0 where no
    // app can bypass it.
    int bypassMark = 0;
};

// One WireGuard interface of ours, with its routes, rules, firewall table and
// DNS servers. The interface, addresses, routes and rules are made through
// rtnetlink, the keys and the peer through the device's control socket, DNS
// through systemd-resolved's D-Bus interface, resolvconf, or the machine's
// resolver file where neither owns it (its earlier text kept): the only
// processes it starts for itself are wireguard-go, where the kernel has no
// WireGuard, and resolvconf. The MTU comes from the way to the endpoint.
// Everything it changes is written down in a journal before the change is
// made, so that a later process can undo it whenever this one is killed.
//
// Not safe against interleaving: callers run one operation at a time.
class WgInterface {
public:
    WgInterface(ProcessRunner &runner, LinuxTunnelOptions options);
    ~WgInterface();

    static bool isValidName(const QString &name);
    static QString defaultRuntimeDirectory();
    // The firewall mark of the tunnel's own packets and the routing table of
    // its routes.
    static constexpr int kFwMark = 51820;

    const QString &name() const { return options_.interfaceName; }
    const LinuxTunnelOptions &options() const { return options_; }
    QString runtimeDirectory() const;
    // Where earlier versions kept the keys in a file; removed whenever found.
    QString configFilePath() const;
    QString journalPath() const;
    // wireguard-go's control socket for this interface.
    QString controlSocketPath() const;

    QCoro::Task<bool> exists() const;

    // Whether the next bring-up blocks traffic outside the tunnel, and what
    // its block lets through beside the tunnel. The endpoint and the
    // services are addresses already: nothing is resolved once the block is in.
    struct Block {
        bool killSwitch = false;
        FirewallExceptions exceptions;
    };
    void setBlock(Block block) { block_ = std::move(block); }
    // The MTU of the next bring-up as the user fixed it; 0: from the way to
    // the endpoint, lowered by probeMtu() once connected.
    void setFixedMtu(int mtu) { fixedMtu_ = mtu; }
    // The MTU the tunnel has now; 0 before a bring-up.
    int mtu() const { return mtu_; }

    // Creates and configures the interface, its routes and DNS. Raises Error;
    // on failure whatever was created is removed again, except a block that
    // was in force: that one stays, held (see tearDown).
    QCoro::Task<> bringUp(WgConfig config);

    // Undoes what the journal lists, deletes the interface and a stale
    // control socket. Exit code 0 when nothing of ours is left; the output
    // tells what was removed, the error output what could not be.
    // With `keepBlock`, a kill switch's block stays: its table is replaced,
    // in one transaction, by the block alone, and the journal keeps it as
    // held (nothing else of the tunnel is left).
    QCoro::Task<ProcessResult> tearDown(bool keepBlock = false);

    // Puts the block alone in place (replacing the table in one
    // transaction) and journals it as held, as at start-up. Raises Error.
    QCoro::Task<> holdBlock(firewall::Blocked block);
    // Whether the journal holds a block without a tunnel.
    bool journalHeld() const;
    // The exceptions of the block the journal keeps, if any.
    std::optional<FirewallExceptions> journalExceptions() const;
    // Puts the held block of the journal in place again, in one transaction
    // (a no-op where it still is). The error text, or empty.
    QCoro::Task<QString> restoreHeldBlock();

    // The newest handshake over all peers (seconds since the epoch, 0 for
    // none yet); no value when it cannot be read. No process is started for
    // wireguard-go.
    QCoro::Task<std::optional<qint64>> latestHandshake();

    // Once connected: sends echo requests of falling sizes through the tunnel
    // to its DNS server and lowers the interface's MTU to the largest that
    // comes back, where packets of its MTU vanish on the way (a path that
    // drops them without telling). A fixed MTU stays; a tunnel replaced or
    // gone meanwhile is left alone.
    QCoro::Task<> probeMtu();

    // Ends the wireguard-go serving this interface, if any.
    QCoro::Task<ProcessResult> stopDaemon();
    // A new process descriptor of the wireguard-go serving this interface
    // (the one started here, or the one listening on its control socket),
    // for the caller to close; -1 for none (the kernel's WireGuard).
    int daemonProcessFd();
    // The interface's index when it lives in this thread's network
    // namespace (no namespace given); 0 otherwise.
    int localInterfaceIndex() const;

    // For a tunnel taken over from an earlier process: the resolver file it
    // wrote is watched again, so that a program rewriting it is overruled.
    void resumeDns();
    // Where the resolver file's earlier text is kept while the tunnel is up.
    QString savedResolvConfPath() const;

    // Whether a journal (of a complete or partial tunnel) is there.
    bool hasJournal() const;
    // Whether the tunnel that the journal describes was brought up whole and
    // all its changes are still in place.
    QCoro::Task<bool> isComplete();
    bool journalKillSwitch() const;

    // Whether this process may change the network configuration.
    static bool hasNetAdmin();

    // What is in place now, from the journal and the kernel (the firewall,
    // routes, rules, DNS, MTU and WireGuard of the report); changes nothing.
    QCoro::Task<TunnelReport> inspect() const;

private:
    QCoro::Task<> bringUpSteps(const WgConfig &config);
    // The fixed MTU, or the one the way to the endpoint allows.
    int chooseMtu(const WgConfig &config, const Rtnetlink &netlink) const;
    // What the firewall is asked to do for this tunnel: connected, with the
    // kill switch or not, DNS to the tunnel's resolvers and, for `redirect`,
    // redirected to them.
    FirewallPolicy firewallFor(const WgConfig &config, DnsWay dns) const;
    // With the kill switch, puts the block alone in place and journals it;
    // returns the block, which is then the whole table.
    std::optional<firewall::Blocked> blockFirst(const WgConfig &config);
    // The tunnel's table; from the block put in first, by additions alone
    // where they get there.
    QCoro::Task<> installFirewall(const WgConfig &config, DnsWay dns, std::optional<firewall::Blocked> inPlace);
    // The firewall's commands to the kernel through libnftables, in the
    // tunnel's network namespace, as one transaction. nftables' error text
    // (for the log only), or empty.
    QString applyFirewall(const QJsonObject &commands) const;
    // Applies the commands; where nftables refuses them, its text goes to
    // the log and the Error raised says only `what` failed.
    void applyFirewallOrThrow(const QJsonObject &commands, const QString &what) const;
    bool firewallTableExists() const;
    QCoro::Task<> setDns(const WgConfig &config, DnsWay dns, int index);
    // The resolver file can no longer be written: the firewall table
    // redirects DNS queries to the tunnel's servers instead.
    void redirectDns(const QString &why);
    // Tells the hook that `step` is about to be made; raises Error "what
    // (step): reason" when the hook refuses it.
    void before(const QString &step, const QString &what) const;
    // Raises Error "what (step): reason" for a refusal (`error` not 0);
    // otherwise tells the hook that the step is made.
    void made(const QString &step, const QString &what, int error) const;
    QCoro::Task<bool> entryInPlace(const JournalEntry &entry, Rtnetlink &netlink, int index);
    QCoro::Task<> undo(const JournalEntry &entry, Rtnetlink &netlink);
    void prepareRuntimeDirectory() const;

    ProcessRunner &runner_;
    LinuxTunnelOptions options_;
    TunnelJournal journal_;
    WgDevice device_;
    Block block_;
    int fixedMtu_ = 0;
    // What the last bring-up chose, and for which link and probe target.
    int mtu_ = 0;
    int linkIndex_ = 0;
    std::optional<QHostAddress> probeTarget_;
    // The configuration of the last bring-up, for a later change of the
    // firewall table.
    WgConfig config_;
    // How the last bring-up handed out DNS (redirect once the file could no
    // longer be written), and to which servers.
    DnsWay dns_ = DnsWay::none;
    QList<QHostAddress> dnsServers_;
    std::unique_ptr<ResolvConfFile> resolvConf_;
};

} // namespace corvanta
