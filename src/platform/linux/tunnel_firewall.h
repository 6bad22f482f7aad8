#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

namespace corvanta {

// The tunnel's own nftables table, "inet corvanta". It holds up to two
// things, each only when asked for:
//  - the kill switch: every packet that leaves the machine goes through
//    loopback, the tunnel interface, or is the tunnel's own encrypted UDP
//    (known by its firewall mark); everything else, IPv6 included, is dropped;
//  - DNS redirection: queries (UDP and TCP port 53) to any other server are
//    sent to the tunnel's DNS server instead. IPv6 queries are refused when
//    the tunnel has no IPv6 DNS server, so that resolvers fall back to IPv4.
// No other table is ever touched.
struct TunnelFirewall {
    static inline const QString kFamily = QStringLiteral("inet");
    static inline const QString kTable = QStringLiteral("corvanta");

    QString interfaceName;
    int fwMark = 0;
    bool killSwitch = false;
    // Empty: no redirection.
    QList<QHostAddress> dnsServers;

    bool isEmpty() const { return !killSwitch && dnsServers.isEmpty(); }
    // The ruleset for `nft -f -`: it replaces the table as one transaction.
    QString ruleset() const;
};

} // namespace corvanta
