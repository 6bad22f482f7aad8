/*
 * Works out the routes and policy rules that lead traffic into the tunnel, and reads or writes
 * kernel network settings within a chosen namespace. The rules come as a pair for one address
 * family; each has a short name from which the same rule can be built again.
 */
#include "platform/linux/tunnel_routing.h"

#include "platform/linux/network_namespace.h"

#include <QFile>

#include <linux/rtnetlink.h>

namespace corvanta {

QList<WgPrefix> TunnelRouting::routes(const WgConfig &config, bool ipv6) {
    QList<WgPrefix> routes;
    for (const WgPrefix &prefix : config.allowedIps) {
        if (!prefix.isIpv6() || ipv6)
            routes << prefix;
    }
    return routes;
}

// The first rule sends packets without the mark to the tunnel's table; the tunnel's own encrypted
// packets carry the mark and so do not loop back into it. The second has to be consulted before it
// to have an effect.
QList<RoutingRule> TunnelRouting::rules(bool ipv6, int table, int fwMark) {
    RoutingRule unmarked;
    unmarked.ipv6 = ipv6;
    unmarked.table = table;
    unmarked.fwMark = fwMark;
    unmarked.invertMark = true;
    RoutingRule mainFirst;
    mainFirst.ipv6 = ipv6;
    mainFirst.table = RT_TABLE_MAIN;
    mainFirst.suppressPrefixLength = 0;
    return {unmarked, mainFirst};
}

QString TunnelRouting::ruleName(const RoutingRule &rule) {
    return rule.invertMark ? QStringLiteral("notFwmark") : QStringLiteral("suppressMain");
}

std::optional<RoutingRule> TunnelRouting::ruleNamed(const QString &name, bool ipv6, int table, int fwMark) {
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
    // QFile buffers, so a value the kernel refuses may show only at the flush.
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
