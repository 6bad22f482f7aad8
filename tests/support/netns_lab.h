#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvanta::test {

struct ToolResult {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
    bool ok() const { return exitCode == 0; }
};

// Runs a program with an argument list and waits for it (30 s at most).
ToolResult runTool(const QStringList &command, const QByteArray &input = {});

// Three network namespaces of this process, joined by veth pairs:
//
//     client 10.201.1.2 -- 10.201.1.1 router 10.201.2.1 -- 10.201.2.2 server
//
// The client and the server reach each other only through the router, their
// default gateway. Names carry the process id, so that runs do not meet.
// Everything is deleted when the object goes, even after a failure: the
// namespaces, the wireguard-go processes of the interfaces named with
// adoptInterface and their control sockets.
class NetnsLab {
public:
    static inline const QString kClientAddress = QStringLiteral("10.201.1.2");
    static inline const QString kClientGateway = QStringLiteral("10.201.1.1");
    static inline const QString kServerAddress = QStringLiteral("10.201.2.2");

    NetnsLab();
    ~NetnsLab();
    NetnsLab(const NetnsLab &) = delete;
    NetnsLab &operator=(const NetnsLab &) = delete;

    // Why namespaces cannot be made on this machine, if they cannot.
    static std::optional<QString> unavailableReason();

    // Builds the three namespaces, after removing what earlier runs that
    // ended without cleaning up left; false with the reason in *error.
    bool setUp(QString *error);
    static void reapEndedRuns();

    const QString client;
    const QString router;
    const QString server;
    // The client's end of its veth pair.
    const QString clientLink;

    // Runs a command inside namespace `ns`.
    ToolResult exec(const QString &ns, const QStringList &command) const;
    // Runs each line (words split at spaces) inside `ns` until one fails,
    // which is logged; true when all succeeded.
    bool execLines(const QString &ns, const QStringList &lines) const;
    // The interface in `ns` whose name begins with `prefix` (the lab names
    // them by role and process id); empty when there is none.
    QString interfaceNamed(const QString &ns, const QString &prefix) const;
    // Loads an nftables ruleset inside `ns`; true when it applied.
    bool loadRuleset(const QString &ns, const QString &ruleset) const;
    // The packet counters of the router's "inet leakcount" table's forward
    // chain, in the order its rules list them (a test loads that table).
    QList<qint64> leakCounters() const;
    // A byte counter of an interface in `ns`, such as "rx_bytes"; -1 when it cannot be read.
    qint64 counter(const QString &ns, const QString &interface, const QString &name) const;

    // The interface's wireguard-go process and control socket are removed at the end.
    void adoptInterface(const QString &name);
    // Ends the wireguard-go processes running for exactly this interface name.
    static void endWireguardGo(const QString &name);
    static QList<int> wireguardGoProcesses(const QString &name);
    // Whether the kernel has WireGuard: a tunnel is then the kernel's and no
    // wireguard-go runs for it. Asked once, with a link made and deleted in
    // the client namespace.
    bool kernelWireGuard() const;
    // Ends the tunnel `name` of the client as a crash of its WireGuard
    // would: wireguard-go killed with -9, or the kernel's link deleted.
    void killTunnel(const QString &name) const;

private:
    QStringList interfaces_;
    QStringList created_;
    mutable std::optional<bool> kernelWireGuard_;
};

// Moves the calling thread into a network namespace for as long as it lives;
// processes and threads started meanwhile begin there too. isValid() only
// when the thread is verified to be inside it.
class NetnsEntered {
public:
    explicit NetnsEntered(const QString &name);
    ~NetnsEntered();
    NetnsEntered(const NetnsEntered &) = delete;
    NetnsEntered &operator=(const NetnsEntered &) = delete;

    bool isValid() const { return entered_; }
    QString error() const { return error_; }

private:
    int original_ = -1;
    bool entered_ = false;
    QString error_;
};

} // namespace corvanta::test
