#include "platform/linux/tunnel_firewall.h"

namespace corvanta {

QString TunnelFirewall::ruleset() const {
    const QString table = kFamily + QLatin1Char(' ') + kTable;
    const QString dev = QLatin1Char('"') + interfaceName + QLatin1Char('"');
    // Declaring the table first makes the delete succeed when there is none.
    QString text = QStringLiteral("table ") + table + QStringLiteral("\ndelete table ") + table + QStringLiteral("\ntable ") + table
                   + QStringLiteral(" {\n");
    if (killSwitch) {
        text += QStringLiteral("\tchain killswitch {\n"
                               "\t\ttype filter hook output priority filter; policy drop;\n"
                               "\t\toifname \"lo\" accept\n"
                               "\t\toifname %1 accept\n"
                               "\t\tmeta mark %2 accept\n"
                               // Neighbour discovery stays on the link and finds the router.
                               "\t\ticmpv6 type { nd-router-solicit, nd-neighbor-solicit, nd-neighbor-advert } ip6 hoplimit 255 accept\n"
                               "\t\tcounter drop\n"
                               "\t}\n")
                    .arg(dev)
                    .arg(fwMark);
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
