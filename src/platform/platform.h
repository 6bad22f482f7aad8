#pragma once

#include "core/secret_backend.h"
#include "platform/app_bypass.h"
#include "platform/adapter_stats.h"
#include "platform/connectivity.h"
#include "platform/pinger.h"
#include "platform/process_runner.h"
#include "platform/sleep_monitor.h"
#include "platform/tunnel_cleanup.h"
#include "platform/tunnel_control.h"
#include "platform/url_opener.h"

#include <QString>

#include <functional>
#include <memory>

namespace corvanta {

// The operating-system facilities the client uses, one implementation per OS
// (picked in platform/platform_factory.cpp); tests hand in their own.
struct Platform {
    std::shared_ptr<ProcessRunner> processRunner;
    std::function<std::unique_ptr<TunnelControl>()> makeTunnelControl;
    // May give none: a tunnel control that cleans up after itself needs no
    // clean-up commands of the client.
    std::function<std::unique_ptr<TunnelCleanup>(TunnelControl &)> makeTunnelCleanup;
    std::function<std::unique_ptr<AdapterStats>()> makeAdapterStats;
    std::function<std::unique_ptr<ConnectivityMonitor>()> makeConnectivityMonitor;
    // Where the machine's sleep can be watched (may give none).
    std::function<std::unique_ptr<SleepMonitor>()> makeSleepMonitor;
    // Lets chosen apps bypass the VPN (or says why not, where it cannot).
    std::function<std::unique_ptr<AppBypass>()> makeAppBypass;
    std::shared_ptr<UrlOpener> urlOpener;
    // The one sender of echo requests (latency, the connection's health);
    // null where the platform has none: latencies are then unknown.
    std::shared_ptr<Pinger> pinger;
    // Null when no keychain can be reached: secrets then stay in memory.
    std::shared_ptr<SecretBackend> secretBackend;
    // Addresses of the outside parties; an empty one means the built-in
    // setting (core/settings.h). Tests point them at the development backend.
    QString backendBaseAddress;
    QString websiteBaseAddress;
    QString geoIpServiceAddress;
    QString ipEchoServiceAddress;
};

} // namespace corvanta
