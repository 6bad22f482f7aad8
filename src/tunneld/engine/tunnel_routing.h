#pragma once

#include "platform/linux/wg_config.h"
#include "platform/tunnel_control.h"
#include "tunneld/engine/rtnetlink.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvanta {

// How traffic finds the tunnel. Its routes go into a table of their own,
// which every packet without the tunnel's firewall mark consults after the
// main table's more specific routes (so the local network stays reachable).
// The tunnel's own packets to the peer carry the mark and follow the main
// table, whatever the network does meanwhile: they never loop into the
// tunnel.
struct TunnelRouting {
    // The tunnel's MTU where the path to the endpoint is not known.
    static constexpr int kMtu = 1420;
    // What the tunnel's packets need around them on the way to the endpoint:
    // the outer IP header, UDP and WireGuard's own header and tag.
    static constexpr int kOverheadV4 = 60;
    static constexpr int kOverheadV6 = 80;
    // The least MTU a tunnel is given (whole IPv4 packets up to this size
    // every host must take), and the largest.
    static constexpr int kMinimumMtu = int(TunnelPolicy::kMinimumMtu);
    static constexpr int kMaximumMtu = int(TunnelPolicy::kMaximumMtu);
    // Below this a link carries no IPv6 at all.
    static constexpr int kMinimumIpv6Mtu = 1280;

    // The tunnel's MTU where the way to an endpoint of that family takes
    // packets of `pathMtu` bytes (0: not known).
    static int mtuFor(int pathMtu, bool ipv6Endpoint);

    // The allowed IPs that get a route: IPv6 ones only where `ipv6` (the
    // network has IPv6 at all).
    static QList<WgPrefix> routes(const WgConfig &config, bool ipv6);
    // A family's two rules, in the order they are added: packets without the
    // mark to `table`, and the main table ahead of it for everything but its
    // default route.
    static QList<RoutingRule> rules(bool ipv6, int table, int fwMark);
    // With the local network allowed: a family's local networks to the main
    // table, and those of the tunnel's `dnsServers` that lie in them to
    // `table`, added after rules() so that they come first.
    static QList<RoutingRule> localNetworkRules(bool ipv6, const QList<QHostAddress> &dnsServers, int table);
    // The names of the two rules in the journal, and back.
    static QString ruleName(const RoutingRule &rule);
    static std::optional<RoutingRule> ruleNamed(const QString &name, bool ipv6, int table, int fwMark);
    // "IPv4 route 0.0.0.0/1 table 51820", as the steps name it.
    static QString routeText(const WgPrefix &destination, int table);
};

// Answers from the peer arrive unmarked; reverse-path filtering has to take
// the mark into account or it drops them.
inline const QString kSrcValidMark = QStringLiteral("net/ipv4/conf/all/src_valid_mark");
inline const QString kIpv6Disabled = QStringLiteral("net/ipv6/conf/all/disable_ipv6");

// A network setting below /proc/sys (such as kSrcValidMark) of the named
// network namespace, empty for the caller's; no value when it cannot be read.
std::optional<QString> readNetworkSetting(const QString &netns, const QString &key);
// Sets it; false when it could not be written.
bool writeNetworkSetting(const QString &netns, const QString &key, const QString &value);

// "10.66.0.2/32" as a prefix; no value when it is not one.
std::optional<WgPrefix> prefixFromText(const QString &text);

} // namespace corvanta
