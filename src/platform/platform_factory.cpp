#include "platform/platform_factory.h"

#include "platform/deferred_tunnel_control.h"
#include "platform/desktop_url_opener.h"
#include "platform/keychain_secret_backend.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "platform/qt_connectivity_monitor.h"
#include "platform/windows/windows_adapter_stats.h"
#include "platform/windows/windows_tunnel_cleanup.h"
#include "platform/windows/windows_tunnel_control.h"

#if defined(Q_OS_LINUX)
#include "core/log.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/linux/linux_adapter_stats.h"
#include "platform/linux/linux_tunnel_cleanup.h"
#include "platform/linux/linux_tunnel_control.h"
#include "platform/linux/logind_sleep_monitor.h"
#include "platform/linux/tunnel_service_bus.h"

#include <QDBusConnection>

#include <unistd.h>
#endif

namespace corvanta {

namespace {
// The tunnel interface the client creates on Linux.
const QString kLinuxInterfaceName = QStringLiteral("corvanta0");
} // namespace

#if defined(Q_OS_LINUX)
QCoro::Task<std::unique_ptr<TunnelControl>> makeLinuxTunnelControl(QDBusConnection systemBus, bool runsAsRoot,
                                                                  std::function<std::unique_ptr<TunnelControl>()> inProcess) {
    // Only root can do without the service, so only root asks for it.
    if (!runsAsRoot)
        co_return std::make_unique<DbusTunnelControl>(systemBus);
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QCoro::Task<bool> asking = DbusTunnelControl::serviceAvailable(systemBus);
    if (co_await std::move(asking))
        co_return std::make_unique<DbusTunnelControl>(systemBus);
    log::debug(QStringLiteral("The tunnel service ") + tunnel_service::kBusName
               + QStringLiteral(" cannot be reached; running as root, the tunnel is controlled in this process"));
    co_return inProcess();
}

std::unique_ptr<TunnelCleanup> makeLinuxTunnelCleanup(ProcessRunner &runner, TunnelControl &control) {
    // The tunnel service cleans up after itself (at its start and before
    // each tunnel); a client of it has nothing to clean up.
    if (qobject_cast<DbusTunnelControl *>(&control))
        return nullptr;
    return std::make_unique<LinuxTunnelCleanup>(runner, static_cast<LinuxTunnelControl &>(control));
}
#endif

Platform makePlatform() {
    Platform platform;
    platform.processRunner = std::make_shared<QtProcessRunner>();
    platform.secretBackend = std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN"));
    platform.urlOpener = std::make_shared<DesktopUrlOpener>();
    auto runner = platform.processRunner;
#if defined(Q_OS_LINUX)
    LinuxTunnelOptions options;
    options.interfaceName = kLinuxInterfaceName;
    // Made once the App asks for it or the first request comes: the choice
    // opens the system bus and may ask it.
    platform.makeTunnelControl = [runner, options]() -> std::unique_ptr<TunnelControl> {
        return std::make_unique<DeferredTunnelControl>([runner, options] {
            return makeLinuxTunnelControl(QDBusConnection::systemBus(), geteuid() == 0,
                                          [runner, options] { return std::make_unique<LinuxTunnelControl>(*runner, options); });
        });
    };
    platform.makeTunnelCleanup = [runner](TunnelControl &control) { return makeLinuxTunnelCleanup(*runner, control); };
    platform.makeAdapterStats = [] { return std::make_unique<LinuxAdapterStats>(kLinuxInterfaceName); };
#else
    // The tunnel runs as a service of the WireGuard program; its control and
    // the commands around it are plain Qt.
    platform.makeTunnelControl = [runner]() -> std::unique_ptr<TunnelControl> {
        return std::make_unique<WindowsTunnelControl>(*runner);
    };
    platform.makeTunnelCleanup = [runner](TunnelControl &) { return std::make_unique<WindowsTunnelCleanup>(*runner); };
    platform.makeAdapterStats = [runner] { return std::make_unique<WindowsAdapterStats>(*runner); };
#endif
#if defined(Q_OS_LINUX)
    platform.makeConnectivityMonitor = [] { return std::make_unique<NetlinkConnectivityMonitor>(); };
    platform.makeSleepMonitor = []() -> std::unique_ptr<SleepMonitor> {
        return std::make_unique<LogindSleepMonitor>(QDBusConnection::systemBus());
    };
#else
    platform.makeConnectivityMonitor = [] { return std::make_unique<QtConnectivityMonitor>(); };
#endif
    return platform;
}

} // namespace corvanta
