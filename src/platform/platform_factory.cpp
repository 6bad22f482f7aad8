#include "platform/platform_factory.h"

#include "platform/deferred_tunnel_control.h"
#include "platform/desktop_url_opener.h"
#include "platform/keychain_secret_backend.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "platform/qt_connectivity_monitor.h"
#include "platform/windows/windows_adapter_stats.h"
#include "platform/windows/windows_app_bypass.h"
#include "platform/windows/windows_tunnel_cleanup.h"
#include "platform/windows/windows_tunnel_control.h"

#if defined(Q_OS_LINUX)
#include "platform/linux/dbus_app_bypass.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/linux/icmp_pinger.h"
#include "platform/linux/linux_adapter_stats.h"
#include "platform/linux/logind_sleep_monitor.h"
#include "platform/linux/service_pinger.h"

#include <QDBusConnection>
#endif

namespace corvanta {

namespace {
// The tunnel interface the client creates on Linux.
const QString kLinuxInterfaceName = QStringLiteral("corvanta0");
} // namespace

#if defined(Q_OS_LINUX)
QCoro::Task<std::unique_ptr<TunnelControl>> makeTunnelServiceControl(QDBusConnection systemBus) {
    co_return std::make_unique<DbusTunnelControl>(std::move(systemBus));
}
#endif

std::unique_ptr<AppBypass> makeAppBypass() {
#if defined(Q_OS_LINUX)
    return std::make_unique<DbusAppBypass>(QDBusConnection::systemBus());
#else
    return std::make_unique<WindowsAppBypass>();
#endif
}

Platform makePlatform() {
    Platform platform;
    platform.processRunner = std::make_shared<QtProcessRunner>();
    platform.secretBackend = std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN"));
    platform.urlOpener = std::make_shared<DesktopUrlOpener>();
    platform.makeAppBypass = [] { return makeAppBypass(); };
    auto runner = platform.processRunner;
#if defined(Q_OS_LINUX)
    // Only the tunnel service changes the machine; the window asks it over
    // the system bus, root or not. The bus is opened once the App asks for
    // the control or the first request comes, so that the window's first
    // frame never waits for it. The service cleans up after itself (at its
    // start and before each tunnel), so the window has no clean-up to run.
    platform.makeTunnelControl = []() -> std::unique_ptr<TunnelControl> {
        return std::make_unique<DeferredTunnelControl>([] { return makeTunnelServiceControl(QDBusConnection::systemBus()); });
    };
    platform.makeAdapterStats = [] { return std::make_unique<LinuxAdapterStats>(kLinuxInterfaceName); };
    // Ping sockets where the system allows them, else the tunnel service;
    // the health probe through the tunnel only ever uses ping sockets.
    platform.pinger = std::make_shared<FallbackPinger>(std::make_shared<IcmpPinger>(),
                                                       std::make_shared<ServicePinger>([] { return QDBusConnection::systemBus(); }));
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
