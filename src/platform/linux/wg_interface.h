#pragma once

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
    // How often the handshake is looked at while connecting.
    std::chrono::milliseconds handshakePollInterval{250};
};

// One WireGuard interface of ours, brought up and taken down with `ip` and
// `wg` (and `wireguard-go` where the kernel has no WireGuard). Everything it
// adds beside the interface (routes, rules, DNS) is written down in a journal
// in the runtime folder as it is added, so that a later process can undo it.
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

    QCoro::Task<bool> exists() const;

    // Creates and configures the interface, its routes and DNS. Raises Error;
    // on failure whatever was created is removed again.
    QCoro::Task<> bringUp(WgConfig config);

    // Undoes what the journal lists, deletes the interface, a stale control
    // socket and the files. Exit code 0 when nothing of ours is left; the
    // output tells what was removed, the error output what could not be.
    QCoro::Task<ProcessResult> tearDown();

    // The newest handshake over all peers (seconds since the epoch, 0 for
    // none yet); no value when it cannot be read.
    QCoro::Task<std::optional<qint64>> latestHandshake() const;

    // Ends a wireguard-go process running for exactly this interface name.
    QCoro::Task<ProcessResult> stopDaemon() const;

    // Whether this process may change the network configuration.
    static bool hasNetAdmin();

private:
    QCoro::Task<> bringUpSteps(const WgConfig &config);
    // Runs a command; raises Error naming `what` when it fails, with the
    // `secrets` masked in the program's message.
    QCoro::Task<> check(QStringList command, QString what, QStringList secrets = {}) const;
    void record(const QStringList &undo);
    void writeJournal() const;
    QList<QStringList> readJournal() const;
    void prepareRuntimeDirectory() const;
    void writePrivateFile(const QString &path, const QByteArray &content) const;
    QCoro::Task<bool> ipv6Enabled() const;
    QCoro::Task<bool> resolvedServesOurNamespace() const;
    QCoro::Task<std::optional<QHostAddress>> resolvedEndpoint(const WgConfig &config) const;
    QCoro::Task<> addEndpointRoute(QHostAddress endpoint);
    QList<int> daemonProcesses() const;
    bool removeStaleSocket() const;

    ProcessRunner &runner_;
    LinuxTunnelOptions options_;
    QList<QStringList> journal_;
};

} // namespace corvanta
