/*
 * Each step goes through the control while it exists, and straight to the WgInterface otherwise,
 * also when the control has been destroyed since.
 */
#include "tunneld/engine/linux_tunnel_cleanup.h"

namespace corvanta {

LinuxTunnelCleanup::LinuxTunnelCleanup(ProcessRunner &runner, LinuxTunnelControl &control)
    : control_(&control), iface_(std::make_shared<WgInterface>(runner, control.options())) {}

LinuxTunnelCleanup::LinuxTunnelCleanup(ProcessRunner &runner, LinuxTunnelOptions options)
    : iface_(std::make_shared<WgInterface>(runner, std::move(options))) {}

QCoro::Task<ProcessResult> LinuxTunnelCleanup::deleteService() {
    if (control_)
        co_return co_await control_->stopDaemon();
    // The copy keeps the interface alive if this object is destroyed during the wait.
    auto iface = iface_;
    co_return co_await iface->stopDaemon();
}

QCoro::Task<ProcessResult> LinuxTunnelCleanup::removeAdapters() {
    // The control leaves a kill switch's block in place here; the direct tearDown() below lifts it
    // as well.
    if (control_)
        co_return co_await control_->removeInterface();
    auto iface = iface_;
    co_return co_await iface->tearDown();
}

QString LinuxTunnelCleanup::adapterCleanupCommandText() const {
    return QStringLiteral("ip link delete dev ") + iface_->name()
           + QStringLiteral(" (with the routes, rules and DNS settings added for it); rm ") + iface_->controlSocketPath()
           + QStringLiteral(" (when stale)");
}

} // namespace corvanta
