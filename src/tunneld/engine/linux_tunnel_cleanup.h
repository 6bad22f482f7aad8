#pragma once

#include "platform/tunnel_cleanup.h"
#include "tunneld/engine/linux_tunnel_control.h"
#include "tunneld/engine/wg_interface.h"

#include <QPointer>

#include <memory>

namespace corvanta {

// Removes what a tunnel of ours may have left on Linux, for exactly one
// interface name and nothing else: the interface with the routes, rules and
// DNS settings it was given, a stale wireguard-go control socket, and a
// wireguard-go process that outlived its interface. With nothing to remove,
// each call ends with exit code 0.
class LinuxTunnelCleanup final : public TunnelCleanup {
public:
    // Takes its turn in the control's request queue, so that its steps never
    // mix with a start or stop, and keeps the control's stage in step.
    LinuxTunnelCleanup(ProcessRunner &runner, LinuxTunnelControl &control);
    // On its own, for the interface these options name.
    LinuxTunnelCleanup(ProcessRunner &runner, LinuxTunnelOptions options);

    // Ends a wireguard-go process left running for the interface.
    QCoro::Task<ProcessResult> deleteService() override;
    // Takes the interface down with everything that was added for it.
    QCoro::Task<ProcessResult> removeAdapters() override;
    QString adapterCleanupCommandText() const override;

private:
    QPointer<LinuxTunnelControl> control_;
    std::shared_ptr<WgInterface> iface_;
};

} // namespace corvanta
