#pragma once

#include "platform/linux/wg_config.h"
#include "platform/process_runner.h"
#include "platform/uapi_reader.h"
#include "tunneld/engine/rtnetlink.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace corvanta {

// How wireguard-go is started.
struct WgDaemonLaunch {
    // The program, by absolute path: never looked up in PATH.
    QString program;
    // A systemd template unit that runs the program for one interface
    // ("corvanta-wireguard-go@.service"), started through systemd's D-Bus
    // API so that wireguard-go runs in a unit of its own, with its own
    // limits. Empty, or where systemd cannot start it (no systemd on the
    // system bus, systemd in another network namespace, no such unit): the
    // daemon is this process's child.
    QString unitTemplate;
};

class WgGenl;

// The tunnel's WireGuard device: the kernel's WireGuard where the kernel has
// it, otherwise wireguard-go, started in the foreground either as a unit of
// its own or as a child process of this object (in a session of its own, so
// that it outlives its parent and its terminal). The daemon is known by a
// process descriptor taken right after it was started; a daemon that an
// earlier run left is known by the control socket it listens on, which only
// root can create. Its private key goes through the control socket (or
// netlink for the kernel's WireGuard), never through a file, a command line
// or another process.
class WgDevice {
public:
    enum class Kind { kernel, userspace };

    // `netns`: the network namespace the device lives in (/run/netns), empty
    // for the caller's.
    WgDevice(QString name, QString netns, WgDaemonLaunch launch = {});
    // Leaves the daemon running: the tunnel outlives this object.
    ~WgDevice();
    WgDevice(const WgDevice &) = delete;
    WgDevice &operator=(const WgDevice &) = delete;

    const QString &name() const { return name_; }
    // wireguard-go's control socket for this interface.
    QString controlSocketPath() const;
    // How long wireguard-go may take to open its control socket.
    static constexpr int kStartLimitMs = 10000;
    // The unit that runs wireguard-go for `interfaceName` under `unitTemplate`,
    // its instance escaped as systemd escapes unit names.
    static QString daemonUnitName(const QString &unitTemplate, const QString &interfaceName);

    // Creates the interface; raises Error with the reason it could not be.
    QCoro::Task<Kind> create(Rtnetlink &netlink);
    // Gives the device its key, the firewall mark of its own packets and its
    // peer. Raises Error (without the key).
    QCoro::Task<> configure(const WgConfig &config, int fwMark);

    // The firewall mark the device puts on its packets; no value when the
    // device does not answer.
    QCoro::Task<std::optional<int>> fwMark();
    // The newest handshake over all peers (seconds since the epoch, 0 for
    // none yet); no value when it cannot be read.
    QCoro::Task<std::optional<qint64>> latestHandshake();

    // A new process descriptor of the daemon, for the caller to keep (and
    // close); -1 when no daemon serves this interface.
    int daemonProcessFd();
    // Ends the daemon of this interface, and removes a control socket that
    // nobody listens on. Exit code 0 when none is left.
    QCoro::Task<ProcessResult> stopDaemon();
    // Waits a while for the daemon to end by itself (after its interface was
    // deleted) and removes a stale control socket; true when neither is left.
    QCoro::Task<bool> awaitDaemonEnd();
    bool removeStaleSocket() const;

private:
    QCoro::Task<> startDaemon();
    // Starts the daemon as a process of its own, or returns false where
    // systemd cannot (the log says why). Raises Error when the unit started
    // but its daemon did not come up.
    QCoro::Task<bool> startDaemonUnit(const QString &why);
    QCoro::Task<> startChildDaemon(const QString &why);
    // Waits until the daemon known by the process descriptor listens on its
    // control socket; raises Error when it ends or does not within the limit.
    QCoro::Task<> awaitControlSocket(const QString &why, const QString &unit);
    // Takes the daemon listening on the control socket for this object's.
    bool adoptDaemon();
    void forgetDaemon();
    QString daemonOutput() const;
    // The kernel's WireGuard of this namespace, opened when first needed.
    WgGenl &kernelDevice();
    // The device's state, from whichever WireGuard serves it; no value when
    // it does not answer.
    std::optional<UapiStatus> status();

    QString name_;
    QString netns_;
    WgDaemonLaunch launch_;
    Kind kind_ = Kind::userspace;
    int pid_ = 0;
    int processFd_ = -1;
    bool ownChild_ = false;
    // wireguard-go's standard output and error: a file in memory.
    int outputFd_ = -1;
    std::unique_ptr<WgGenl> genl_;
    // Expires with this object: a step that waited tells by it whether the
    // device is still there.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace corvanta
