/*
 * Works out the MTU, routes and policy rules of a tunnel as plain values, and reads and writes
 * single settings below /proc/sys. The two rule builders return lists whose order matters, because
 * a rule added later is consulted earlier. ruleName() reduces a rule to a short text, and
 * ruleNamed() rebuilds it from that text plus family, table and mark, so a change to the builders
 * or the names has to keep both directions in step. Nothing is remembered between calls.
 */
#include "tunneld/engine/tunnel_routing.h"

#include "tunneld/engine/network_namespace.h"
#include "tunneld/engine/tunnel_firewall.h"

#include <QFile>

#include <linux/rtnetlink.h>

namespace corvanta {

// A path of 1500 bytes gives 1440 over IPv4 and 1420 over IPv6 before the bounds apply, so the
// fallback kMtu fits such a path in either family.
int TunnelRouting::mtuFor(int pathMtu, bool ipv6Endpoint) {
    if (pathMtu <= 0)
        return kMtu;
    return qBound(kMinimumMtu, pathMtu - (ipv6Endpoint ? kOverheadV6 : kOverheadV4), kMaximumMtu);
}

QList<WgPrefix> TunnelRouting::routes(const WgConfig &config, bool ipv6) {
    QList<WgPrefix> routes;
    for (const WgPrefix &prefix : config.allowedIps) {
        if (!prefix.isIpv6() || ipv6)
            routes << prefix;
    }
    return routes;
}

QList<RoutingRule> TunnelRouting::rules(bool ipv6, int table, int fwMark) {
    RoutingRule unmarked;
    unmarked.ipv6 = ipv6;
    unmarked.table = table;
    unmarked.fwMark = fwMark;
    // Matches packets that do not carry the mark; the tunnel's own marked packets skip this rule
    // and cannot loop back into it.
    unmarked.invertMark = true;
    RoutingRule mainFirst;
    mainFirst.ipv6 = ipv6;
    mainFirst.table = RT_TABLE_MAIN;
    // Discards a match of prefix length 0: a main-table default route is ignored and the lookup
    // moves on to the tunnel's table, while a /24 there still wins.
    mainFirst.suppressPrefixLength = 0;
    return {unmarked, mainFirst};
}

QList<RoutingRule> TunnelRouting::localNetworkRules(bool ipv6, const QList<QHostAddress> &dnsServers, int table) {
    QList<RoutingRule> rules;
    const QStringList &networks = ipv6 ? TunnelFirewall::kLocalNetworksV6 : TunnelFirewall::kLocalNetworksV4;
    for (const QString &network : networks) {
        RoutingRule rule;
        rule.ipv6 = ipv6;
        rule.table = RT_TABLE_MAIN;
        rule.destination = prefixFromText(network);
        rules << rule;
    }
    for (const QHostAddress &server : dnsServers) {
        if ((server.protocol() == QAbstractSocket::IPv6Protocol) != ipv6)
            continue;
        // Only a server inside a local network needs its own rule, since the rules above would
        // send it to the main table. One match is enough, so overlapping networks add no
        // duplicate.
        for (const QString &network : networks) {
            if (server.isInSubnet(QHostAddress::parseSubnet(network))) {
                RoutingRule rule;
                rule.ipv6 = ipv6;
                rule.table = table;
                rule.destination = WgPrefix{server, ipv6 ? 128 : 32};
                rules << rule;
                break;
            }
        }
    }
    return rules;
}

QString TunnelRouting::ruleName(const RoutingRule &rule) {
    if (rule.destination)
        return QStringLiteral("to ") + rule.destination->text();
    // Every rule without a destination or an inverted mark gets the second name, so pass only
    // rules built here.
    return rule.invertMark ? QStringLiteral("notFwmark") : QStringLiteral("suppressMain");
}

std::optional<RoutingRule> TunnelRouting::ruleNamed(const QString &name, bool ipv6, int table, int fwMark) {
    if (name.startsWith(QLatin1String("to "))) {
        const auto destination = prefixFromText(name.mid(3));
        if (!destination || destination->isIpv6() != ipv6)
            return std::nullopt;
        RoutingRule rule;
        rule.ipv6 = ipv6;
        rule.table = table;
        rule.destination = destination;
        return rule;
    }
    // For "suppressMain" the rebuilt rule points to the main table, whatever `table` says.
    for (const RoutingRule &rule : rules(ipv6, table, fwMark)) {
        if (ruleName(rule) == name)
            return rule;
    }
    return std::nullopt;
}

QString TunnelRouting::routeText(const WgPrefix &destination, int table) {
    return (destination.isIpv6() ? QStringLiteral("IPv6 route ") : QStringLiteral("IPv4 route "))
           + (destination.isDefaultRoute() ? QStringLiteral("default") : destination.text()) + QStringLiteral(" table ")
           + QString::number(table);
}

std::optional<QString> readNetworkSetting(const QString &netns, const QString &key) {
    // A file under /proc/sys/net belongs to the namespace it was opened in.
    QFile file(QStringLiteral("/proc/sys/") + key);
    {
        NetnsScope scope(netns);
        if (!scope.error().isEmpty() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
    }
    return QString::fromLatin1(file.readAll()).trimmed();
}

bool writeNetworkSetting(const QString &netns, const QString &key, const QString &value) {
    QFile file(QStringLiteral("/proc/sys/") + key);
    {
        NetnsScope scope(netns);
        if (!scope.error().isEmpty() || !file.open(QIODevice::WriteOnly))
            return false;
    }
    const QByteArray text = value.toLatin1() + '\n';
    // QFile buffers the write, so a value the kernel refuses may only show in flush().
    return file.write(text) == text.size() && file.flush();
}

std::optional<WgPrefix> prefixFromText(const QString &text) {
    const auto [address, length] = QHostAddress::parseSubnet(text);
    if (address.isNull() || length < 0)
        return std::nullopt;
    // parseSubnet masks the address; the prefix keeps it whole.
    return WgPrefix{QHostAddress(text.section(QLatin1Char('/'), 0, 0)), length};
}

} // namespace corvanta
