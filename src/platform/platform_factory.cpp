#include "platform/platform_factory.h"

#include "platform/keychain_secret_backend.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "platform/qt_connectivity_monitor.h"
#include "platform/windows/windows_tunnel_cleanup.h"

namespace corvanta {

Platform makePlatform() {
    Platform platform;
    platform.processRunner = std::make_shared<QtProcessRunner>();
    platform.secretBackend = std::make_shared<KeychainSecretBackend>(QStringLiteral("CorvantaVPN"));
    auto runner = platform.processRunner;
    platform.makeTunnelCleanup = [runner](TunnelControl &) { return std::make_unique<WindowsTunnelCleanup>(*runner); };
#if defined(Q_OS_LINUX)
    platform.makeConnectivityMonitor = [] { return std::make_unique<NetlinkConnectivityMonitor>(); };
#else
    platform.makeConnectivityMonitor = [] { return std::make_unique<QtConnectivityMonitor>(); };
#endif
    return platform;
}

} // namespace corvanta
