#pragma once

#include "platform/linux/tunnel_firewall.h"
#include "platform/linux/tunnel_watch.h"
#include "platform/linux/wg_config.h"
#include "platform/process_runner.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace corvanta {

// Where and how the Linux tunnel runs.
struct LinuxTunnelOptions {
    // The tunnel's network interface: at most 15 of a-z A-Z 0-9 _ = + . -
    // The control sockets of wireguard-go share one folder across all network
    // namespaces, so two tunnels on one machine need two names.
    QString interfaceName = QStringLiteral("corvanta0");
    // Put in front of every command, e.g. {"ip", "netns", "exec", "ns1"} to run
    // the tunnel in another network namespace. Empty: this process's namespace.
    QStringList commandPrefix;
    // The private folder for the configuration file. Empty: the default
    // (/run/corvanta for root, $XDG_RUNTIME_DIR/corvanta otherwise).
    QString runtimeDirectory;
    // The service's own state (whether traffic is blocked from start-up),
    // kept by root alone across reboots. Empty: the default, /var/lib/corvanta.
    QString stateDirectory;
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
};

// One change that bringing the tunnel up made: how to undo it and, where it
// can be seen, how to see that it is still in place (`check` succeeds and
// its output holds `expect`).
struct JournalStep {
    QStringList undo;
    QStringList check;
    QString expect;
};

// One WireGuard interface of ours, brought up and taken down with `ip`, `wg`
// and `nft` (and `wireguard-go` where the kernel has no WireGuard).
// Everything it changes (interface, routes, rules, firewall table, DNS) is
// written down in a journal in the runtime folder before the change is made,
// so that a later process can undo it whenever this one is killed; undoing a
// change that never happened is harmless. The journal is marked complete once
// the last change is in place.
//
// Not safe against interleaving: callers run one operation at a time.
class WgInterface {
public:
    WgInterface(ProcessRunner &runner, LinuxTunnelOptions options);

    static bool isValidName(const QString &name);
    static QString defaultRuntimeDirectory();
    // The firewall mark and routing table of the default routes.
    static constexpr int kFwMark = 51820;

    const QString &name() const { return options_.interfaceName; }
    const LinuxTunnelOptions &options() const { return options_; }
    QString runtimeDirectory() const;
    QString configFilePath() const;
    QString journalPath() const;
    // wireguard-go's control socket for this interface.
    QString controlSocketPath() const;

    // Runs one command (with the prefix), never through a shell.
    QCoro::Task<ProcessResult> run(QStringList command) const;
    // The same with `input` on its standard input (10 s at most).
    QCoro::Task<ProcessResult> runWithInput(QStringList command, QByteArray input) const;

    QCoro::Task<bool> exists() const;

    // Whether the next bring-up blocks traffic outside the tunnel, and what
    // its block lets through beside the tunnel. The endpoint and the
    // services are addresses already: nothing is resolved once the block is in.
    struct Block {
        bool killSwitch = false;
        bool allowLocalNetwork = false;
        QList<AddressPort> services;
    };
    void setBlock(Block block) { block_ = std::move(block); }

    // Creates and configures the interface, its routes and DNS. Raises Error;
    // on failure whatever was created is removed again, except a block that
    // was in force: that one stays, held (see tearDown).
    QCoro::Task<> bringUp(WgConfig config);

    // Undoes what the journal lists, deletes the interface, a stale control
    // socket and the files. Exit code 0 when nothing of ours is left; the
    // output tells what was removed, the error output what could not be.
    // With `keepBlock`, a kill switch's block stays: its table is replaced,
    // in one transaction, by the block alone, and the journal keeps it as
    // held (nothing else of the tunnel is left).
    QCoro::Task<ProcessResult> tearDown(bool keepBlock = false);

    // Puts the block alone in place (replacing the table in one
    // transaction) and journals it as held, as at start-up. Raises Error.
    QCoro::Task<> holdBlock(TunnelFirewall block);
    // Whether the journal holds a block without a tunnel.
    bool journalHeld() const;
    // Puts the held block of the journal in place again, in one transaction
    // (a no-op where it still is). The error text, or empty.
    QCoro::Task<QString> restoreHeldBlock();

    // The newest handshake over all peers (seconds since the epoch, 0 for
    // none yet); no value when it cannot be read. Read from wireguard-go's
    // control socket where there is one (no process is started).
    QCoro::Task<std::optional<qint64>> latestHandshake() const;

    // Ends a wireguard-go process running for exactly this interface name.
    QCoro::Task<ProcessResult> stopDaemon() const;
    // The wireguard-go processes running for exactly this interface name.
    QList<int> daemonProcesses() const;
    // The interface's index when it lives in this process's network
    // namespace (no command prefix); 0 otherwise.
    int localInterfaceIndex() const;

    // Whether a journal (of a complete or partial tunnel) is there.
    bool hasJournal() const;
    // Whether the tunnel that the journal describes was brought up whole, all
    // its changes are still in place, and it blocks traffic outside itself.
    QCoro::Task<bool> isComplete() const;
    bool journalKillSwitch() const;

    // The journal's step for the firewall table.
    static JournalStep firewallStep();

    // Whether this process may change the network configuration.
    static bool hasNetAdmin();

private:
    QCoro::Task<> bringUpSteps(const WgConfig &config);
    // Runs a command; raises Error naming `what` when it fails, with the
    // `secrets` masked in the program's message.
    QCoro::Task<> check(QStringList command, QString what, QStringList secrets = {}) const;
    // Writes the step down before it is made.
    void record(const JournalStep &step);
    void writeJournal() const;
    struct Journal {
        QList<JournalStep> steps;
        bool complete = false;
        bool killSwitch = false;
        // Only the block is left, without a tunnel.
        bool held = false;
        // The block alone, to put in place when the tunnel goes.
        QString block;
    };
    std::optional<Journal> readJournal() const;
    enum class DnsWay { none, resolved, resolvconf, redirect };
    QCoro::Task<DnsWay> dnsWay(const WgConfig &config) const;
    QCoro::Task<> setResolvedDns(const WgConfig &config);
    QCoro::Task<> installFirewall(const WgConfig &config, bool killSwitch, DnsWay dns);
    // A ruleset to the kernel: in-process, or through `nft` in the namespace
    // the command prefix names. The error text, or empty.
    QCoro::Task<QString> applyRuleset(QString ruleset) const;
    void prepareRuntimeDirectory() const;
    void writePrivateFile(const QString &path, const QByteArray &content) const;
    QCoro::Task<bool> ipv6Enabled() const;
    QCoro::Task<bool> resolvedServesOurNamespace() const;
    bool removeStaleSocket() const;

    ProcessRunner &runner_;
    LinuxTunnelOptions options_;
    QList<JournalStep> journal_;
    bool complete_ = false;
    bool killSwitch_ = false;
    bool held_ = false;
    QString heldRuleset_;
    Block block_;
};

} // namespace corvanta
