#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QSocketNotifier;

namespace corvanta {

// What the tunnel's userspace daemon tells over its control socket.
struct WgDeviceStatus {
    // The newest handshake over all peers, seconds since the epoch; 0 for none yet.
    qint64 latestHandshake = 0;
    qint64 rxBytes = 0;
    qint64 txBytes = 0;
};

// Asks the daemon listening on `socketPath` for its state ("get=1"), without
// starting a process. No value when nobody answers there or the answer is
// not a complete one.
std::optional<WgDeviceStatus> readDeviceStatus(const QString &socketPath, int timeoutMs = 1000);

// Sets each peer's endpoint again to what it is: the daemon then chooses the
// source address of its packets afresh (after the machine's address changed,
// the one it remembered may be gone). False when the daemon did not take it.
bool refreshEndpoints(const QString &socketPath, int timeoutMs = 1000);

// Tells once, through `ended`, that a running tunnel has gone: its daemon
// process exited, or its interface was deleted. Both are learnt from the
// kernel as they happen (a process descriptor, rtnetlink link events), so
// nothing is polled. Where the interface is watched, changes of addresses
// and routes are told as well.
class TunnelWatch : public QObject {
    Q_OBJECT
public:
    // `pid` 0: no daemon (the kernel's WireGuard). `interfaceIndex` 0: the
    // interface lives in another network namespace and is not watched here.
    TunnelWatch(int pid, int interfaceIndex, QObject *parent = nullptr);
    ~TunnelWatch() override;

    bool watchesProcess() const { return processFd_ >= 0; }
    bool watchesInterface() const { return linkFd_ >= 0; }

Q_SIGNALS:
    void ended(const QString &why);
    // An address or a route of this namespace changed (only where the
    // interface is watched).
    void networkChanged();

private:
    void end(const QString &why);
    void readLinkEvents();

    int processFd_ = -1;
    int linkFd_ = -1;
    int interfaceIndex_ = 0;
    QSocketNotifier *processNotifier_ = nullptr;
    QSocketNotifier *linkNotifier_ = nullptr;
    bool ended_ = false;
};

} // namespace corvanta
