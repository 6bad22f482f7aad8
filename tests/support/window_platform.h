#pragma once

#include "app/app.h"
#include "support/devserver.h"
#include "support/fake_tunnel_control.h"

#include <functional>

namespace corvanta::test {

// Clean-up that runs nothing: there is no tunnel service here.
class NoCleanup : public TunnelCleanup {
public:
    QCoro::Task<ProcessResult> deleteService() override { co_return ProcessResult{}; }
    QCoro::Task<ProcessResult> removeAdapters() override { co_return ProcessResult{}; }
    QString adapterCleanupCommandText() const override { return QString(); }
};

// An adapter that never moves a byte.
class IdleAdapter : public AdapterStats {
public:
    QCoro::Task<QString> detectInterface() override { co_return QStringLiteral("wg_test.tmp"); }
    QCoro::Task<TrafficTotals> readTotals(QString) override { co_return TrafficTotals{}; }
};

class SteadyConnectivity : public ConnectivityMonitor {
public:
    QList<ConnectionKind> current() const override { return {ConnectionKind::ethernet}; }
};

// The platform behind a window test: the stand-in tunnel control (handed to
// `tunnelMade` when the App creates it), no clean-up, an idle adapter, steady
// connectivity, and the development backend's addresses.
inline Platform windowPlatform(const DevServer &server, std::function<void(FakeTunnelControl *)> tunnelMade) {
    Platform platform;
    platform.makeTunnelControl = [tunnelMade] {
        auto tunnel = std::make_unique<FakeTunnelControl>();
        if (tunnelMade)
            tunnelMade(tunnel.get());
        return std::unique_ptr<TunnelControl>(std::move(tunnel));
    };
    platform.makeTunnelCleanup = [](TunnelControl &) { return std::unique_ptr<TunnelCleanup>(new NoCleanup); };
    platform.makeAdapterStats = [] { return std::unique_ptr<AdapterStats>(new IdleAdapter); };
    platform.makeConnectivityMonitor = [] { return std::unique_ptr<ConnectivityMonitor>(new SteadyConnectivity); };
    platform.backendBaseAddress = server.backendUrl();
    platform.websiteBaseAddress = server.websiteUrl();
    platform.geoIpServiceAddress = server.geoIpUrl();
    platform.ipEchoServiceAddress = server.echoUrl();
    return platform;
}

} // namespace corvanta::test
