#pragma once

#include "support/devserver.h"
#include "support/netns_lab.h"

namespace corvanta::test {

// The development backend as the lab's WireGuard server: run in the server
// namespace, interface `serverTunnel` with `serverTunnelAddress`/24, port
// 51820 on the server's lab address. With `labListeners` its backend, geo-IP
// and echo listeners listen on that address too (a free port each), so a
// client in the lab reaches them through the router.
inline DevServer::Options labWireGuardServer(const NetnsLab &lab, const QString &serverTunnel, const QString &serverTunnelAddress,
                                             bool labListeners) {
    DevServer::Options options;
    options.netns = lab.server;
    if (labListeners) {
        const QString listener = NetnsLab::kServerAddress + QStringLiteral(":0");
        options.extraArgs << QStringLiteral("--backend") << listener << QStringLiteral("--geoip") << listener << QStringLiteral("--echo")
                          << listener;
    }
    options.extraArgs << QStringLiteral("--wg-interface") << serverTunnel << QStringLiteral("--wg-listen-port") << QStringLiteral("51820")
                      << QStringLiteral("--wg-address") << serverTunnelAddress + QStringLiteral("/24") << QStringLiteral("--wg-endpoint")
                      << NetnsLab::kServerAddress + QStringLiteral(":51820");
    return options;
}

} // namespace corvanta::test
