#include "platform/linux/tunnel_firewall.h"

namespace corvanta {

const QStringList TunnelFirewall::kLocalNetworksV4{QStringLiteral("10.0.0.0/8"), QStringLiteral("172.16.0.0/12"), QStringLiteral("192.168.0.0/16"),
                                                   QStringLiteral("169.254.0.0/16"), QStringLiteral("224.0.0.0/24")};
const QStringList TunnelFirewall::kLocalNetworksV6{QStringLiteral("fe80::/10"), QStringLiteral("ff02::/16")};

namespace {

QString tableName() {
    return TunnelFirewall::kFamily + QLatin1Char(' ') + TunnelFirewall::kTable;
}

QString set(const QStringList &items) {
    return QStringLiteral("{ ") + items.join(QStringLiteral(", ")) + QStringLiteral(" }");
}

QString addressMatch(const QHostAddress &address) {
    return (address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("ip6 daddr ") : QStringLiteral("ip daddr "))
           + address.toString();
}

// What may leave outside the tunnel in either chain when the local network is allowed.
QString localNetworkRules() {
    return QStringLiteral("\t\tip daddr %1 accept\n\t\tip6 daddr %2 accept\n")
        .arg(set(TunnelFirewall::kLocalNetworksV4), set(TunnelFirewall::kLocalNetworksV6));
}

} // namespace

QString TunnelFirewall::removal() {
    // Declaring the table first makes the delete succeed when there is none.
    return QStringLiteral("table ") + tableName() + QStringLiteral("\ndelete table ") + tableName() + QLatin1Char('\n');
}

TunnelFirewall TunnelFirewall::blockAlone() const {
    TunnelFirewall block;
    block.fwMark = fwMark;
    block.killSwitch = killSwitch;
    block.services = services;
    block.allowLocalNetwork = allowLocalNetwork;
    return block;
}

QString TunnelFirewall::ruleset() const {
    const QString dev = QLatin1Char('"') + interfaceName + QLatin1Char('"');
    // Delete and declare again inside one transaction: nothing is ever
    // without the block in between.
    QString text = removal() + QStringLiteral("table ") + tableName() + QStringLiteral(" {\n");
    if (killSwitch) {
        text += QStringLiteral("\tchain killswitch {\n"
                               "\t\ttype filter hook output priority filter; policy drop;\n"
                               "\t\toifname \"lo\" accept\n");
        if (!interfaceName.isEmpty())
            text += QStringLiteral("\t\toifname %1 accept\n").arg(dev);
        if (!interfaceName.isEmpty() && !endpoint.isNull() && endpointPort != 0)
            text += QStringLiteral("\t\tmeta mark %1 %2 udp dport %3 accept\n").arg(fwMark).arg(addressMatch(endpoint)).arg(endpointPort);
        // Leases are renewed, and the router and the neighbours on the link
        // are found; none of this goes beyond the link.
        text += QStringLiteral("\t\tmeta nfproto ipv4 udp sport 68 udp dport 67 accept\n"
                               "\t\tmeta nfproto ipv6 udp sport 546 udp dport 547 accept\n"
                               "\t\tip6 daddr { fe80::/10, ff02::/16 } icmpv6 type { nd-router-solicit, nd-router-advert, nd-neighbor-solicit, "
                               "nd-neighbor-advert, nd-redirect, mld-listener-query, mld-listener-report, mld-listener-done, "
                               "mld2-listener-report } accept\n"
                               // Neighbour unreachability detection asks a neighbour's own
                               // address; a hop limit of 255 is all a receiver takes for it.
                               "\t\ticmpv6 type { nd-neighbor-solicit, nd-neighbor-advert } ip6 hoplimit 255 accept\n");
        for (const auto &[address, port] : services) {
            if (!address.isLoopback() && !address.isNull() && port != 0)
                text += QStringLiteral("\t\t%1 tcp dport %2 accept\n").arg(addressMatch(address)).arg(port);
        }
        if (allowLocalNetwork)
            text += localNetworkRules();
        text += QStringLiteral("\t\tcounter drop\n"
                               "\t}\n");
        // Forwarded traffic (containers, virtual machines) leaves through the
        // tunnel or not at all; the answers come back through it.
        text += QStringLiteral("\tchain killswitch_forward {\n"
                               "\t\ttype filter hook forward priority filter; policy drop;\n");
        if (!interfaceName.isEmpty()) {
            text += QStringLiteral("\t\toifname %1 accept\n"
                                   "\t\tiifname %1 ct state established,related accept\n")
                        .arg(dev);
        }
        if (allowLocalNetwork)
            text += localNetworkRules();
        text += QStringLiteral("\t\tcounter drop\n"
                               "\t}\n");
    }
    if (!dnsServers.isEmpty()) {
        QString v4, v6;
        for (const QHostAddress &server : dnsServers) {
            if (server.protocol() == QAbstractSocket::IPv4Protocol && v4.isEmpty())
                v4 = server.toString();
            else if (server.protocol() == QAbstractSocket::IPv6Protocol && v6.isEmpty())
                v6 = server.toString();
        }
        text += QStringLiteral("\tchain dns {\n"
                               "\t\ttype nat hook output priority -100; policy accept;\n");
        if (!v4.isEmpty())
            text += QStringLiteral("\t\tip daddr != { 127.0.0.0/8, %1 } meta l4proto { tcp, udp } th dport 53 counter dnat ip to %1\n").arg(v4);
        if (!v6.isEmpty())
            text += QStringLiteral("\t\tip6 daddr != { ::1, %1 } meta l4proto { tcp, udp } th dport 53 counter dnat ip6 to %1\n").arg(v6);
        text += QStringLiteral("\t}\n");
        // A redirected query keeps the source address of the way it was
        // first meant to go; the tunnel takes only its own address.
        text += QStringLiteral("\tchain dnsnat {\n"
                               "\t\ttype nat hook postrouting priority srcnat; policy accept;\n"
                               "\t\toifname %1 ct status dnat meta l4proto { tcp, udp } th dport 53 masquerade\n"
                               "\t}\n")
                    .arg(dev);
        if (v6.isEmpty()) {
            text += QStringLiteral("\tchain dns6 {\n"
                                   "\t\ttype filter hook output priority filter; policy accept;\n"
                                   "\t\tip6 daddr != ::1 meta l4proto { tcp, udp } th dport 53 counter reject\n"
                                   "\t}\n");
        }
    }
    text += QStringLiteral("}\n");
    return text;
}

} // namespace corvanta
