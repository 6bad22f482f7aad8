#pragma once

#include "tunneld/engine/wg_uapi.h"

#include <QObject>
#include <QString>

#include <optional>

class QSocketNotifier;

namespace corvanta {

// Tells once, through `ended`, that a running tunnel has gone: its daemon
// process exited, or its interface was deleted. Both are learnt from the
// kernel as they happen (a process descriptor, rtnetlink link events), so
// nothing is polled. The daemon is known by a descriptor of the process
// itself (taken when it was started), never by its name. Where the interface
// is watched, changes of addresses and routes are told as well.
class TunnelWatch : public QObject {
    Q_OBJECT
public:
    // Takes over `processFd`, a process descriptor of the daemon; -1: no
    // daemon (the kernel's WireGuard). `interfaceIndex` 0: the interface
    // lives in another network namespace and is not watched here.
    TunnelWatch(int processFd, int interfaceIndex, QObject *parent = nullptr);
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
