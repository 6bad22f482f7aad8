#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace corvanta {

// An address and a TCP or UDP port.
using AddressPort = std::pair<QHostAddress, quint16>;

// The tunnel's own nftables table, "inet corvanta". It holds up to two
// things, each only when asked for:
//  - the kill switch (the block): a packet leaves the machine, or is
//    forwarded by it, only through loopback or the tunnel interface; besides
//    those only what keeps the machine on its network (DHCPv4, DHCPv6,
//    IPv6 router and neighbour discovery and MLD on the link), the tunnel's
//    own encrypted UDP to its endpoint (known by its firewall mark), the
//    client's own services (TCP to their addresses and ports) and, when
//    allowed, the local network. Everything else, IPv6 included, is dropped.
//    Without an interface name it is the block alone, as held while no
//    tunnel runs;
//  - DNS redirection: queries (UDP and TCP port 53) to any other server are
//    sent to the tunnel's DNS server instead. IPv6 queries are refused when
//    the tunnel has no IPv6 DNS server, so that resolvers fall back to IPv4.
// No other table is ever touched. The ruleset replaces the table as one
// transaction: a block in place is never lifted in between.
struct TunnelFirewall {
    static inline const QString kFamily = QStringLiteral("inet");
    static inline const QString kTable = QStringLiteral("corvanta");
    // What "Allow local network" lets through, and keeps out of the tunnel's routes.
    static const QStringList kLocalNetworksV4;
    static const QStringList kLocalNetworksV6;

    // The tunnel interface; empty: no tunnel, the block alone.
    QString interfaceName;
    int fwMark = 0;
    bool killSwitch = false;
    // The tunnel's encrypted packets go to this address and UDP port only.
    QHostAddress endpoint;
    quint16 endpointPort = 0;
    // The client's own services: TCP to these pass the block. Loopback
    // addresses need no rule and get none.
    QList<AddressPort> services;
    bool allowLocalNetwork = false;
    // Empty: no redirection.
    QList<QHostAddress> dnsServers;

    bool isEmpty() const { return !killSwitch && dnsServers.isEmpty(); }
    // The ruleset for nftables: it replaces the table as one transaction.
    QString ruleset() const;
    // The same block without the tunnel: what is held once the tunnel is gone.
    TunnelFirewall blockAlone() const;
    // Removes the table, and succeeds when there is none.
    static QString removal();
};

} // namespace corvanta
