#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

namespace corvanta {

// An address and a TCP or UDP port.
using AddressPort = std::pair<QHostAddress, quint16>;

// What the kill switch's block lets through beside the tunnel.
struct FirewallExceptions {
    // The local network (private ranges, link-local, local multicast) in
    // and out.
    bool allowLocalNetwork = false;
    // The client's own services: TCP to these addresses and ports, from
    // root's sockets and those of `serviceUid`. Loopback addresses need no
    // rule and get none.
    QList<AddressPort> services;
    // The user who activated the tunnel, whose client asks the services.
    std::optional<uint> serviceUid;
    // Packets carrying this firewall mark (0: none), which the sockets of
    // the apps that bypass the tunnel get, go out as if no tunnel were
    // there: past the block, and with DNS to any server.
    int bypassMark = 0;

    bool operator==(const FirewallExceptions &) const = default;
};

// The one input of the tunnel's firewall: what it is asked to do.
namespace firewall {

// Nothing of ours: the table goes.
struct Off {
    bool operator==(const Off &) const = default;
};

// The block alone, held while no tunnel runs: a packet leaves only through
// loopback or as one of the exceptions; DNS goes nowhere.
struct Blocked {
    FirewallExceptions exceptions;
    bool operator==(const Blocked &) const = default;
};

// A tunnel is up.
struct Connected {
    QString interfaceName;
    int fwMark = 0;
    // The tunnel's encrypted packets go to this address and UDP port only.
    QHostAddress endpoint;
    quint16 endpointPort = 0;
    // Traffic outside the tunnel is blocked, but for the exceptions.
    bool killSwitch = false;
    FirewallExceptions exceptions;
    // The tunnel's resolvers: DNS (UDP and TCP 53, TCP 853) goes to these
    // alone while the tunnel is up (given under the kill switch, or where
    // DNS is redirected). Empty: DNS is left as it is.
    QList<QHostAddress> dnsServers;
    // Queries to any other server are sent to the first resolver of their
    // family instead; IPv6 ones are refused when the tunnel has none.
    bool redirectDns = false;
    bool operator==(const Connected &) const = default;
};

} // namespace firewall

using FirewallPolicy = std::variant<firewall::Off, firewall::Blocked, firewall::Connected>;

// The tunnel's own nftables table, "inet corvanta", as libnftables' JSON
// commands built from typed values: no text of a caller ever becomes rule
// text, and every address enters a rule as its parsed form rendered again.
// With the kill switch (Blocked, or Connected with killSwitch) the table
// holds the block: a packet leaves the machine, is forwarded by it or comes
// in only through loopback or the tunnel interface; beside those only what
// keeps the machine on its network (DHCPv4 to the broadcast address, DHCPv6
// to its servers' multicast address, their replies, IPv6 router and
// neighbour discovery and MLD on the link), the tunnel's own encrypted UDP
// to and from its endpoint (known by its firewall mark on the way out), the
// client's own services and, when allowed, the local network. Everything
// else, IPv6 included, is dropped. No other table is ever touched. The
// commands replace the table as one transaction: a block in place is never
// lifted in between.
struct TunnelFirewall {
    static inline const QString kFamily = QStringLiteral("inet");
    static inline const QString kTable = QStringLiteral("corvanta");
    // What "Allow local network" lets through, and keeps out of the tunnel's routes.
    static const QStringList kLocalNetworksV4;
    static const QStringList kLocalNetworksV6;

    // Whether the policy needs a table at all.
    static bool needsTable(const FirewallPolicy &policy);
    // The commands ({"nftables": [...]}) that put the policy in place,
    // replacing the table in one transaction; for Off, the removal.
    static QJsonObject commands(const FirewallPolicy &policy);
    // The commands that turn the table `from` put in place into the one
    // `to` puts in place by additions alone (new chains, and rules put at
    // the head of existing chains), with the same verdict for every packet
    // as commands(to). A transaction without deletions is not held up by
    // the kernel's grace period. None where additions alone cannot get
    // there (a chain or rule to go, one that changes, or an accept that
    // would overtake a drop or reject); then commands(to) replaces the table.
    static std::optional<QJsonObject> upgrade(const FirewallPolicy &from, const FirewallPolicy &to);
    // Removes the table, and succeeds when there is none.
    static QJsonObject removal();
    // Lists the table: succeeds only when it is there.
    static QJsonObject listing();
    // The block alone that is held once the tunnel of `policy` is gone;
    // nothing for a policy without the kill switch.
    static std::optional<firewall::Blocked> blockAlone(const FirewallPolicy &policy);
    // One line that says what the policy does, for the log.
    static QString describe(const FirewallPolicy &policy);

    // The address as it may enter a rule: rendered again from its bytes,
    // without a scope. None for a null address or one that carries a zone.
    static std::optional<QHostAddress> plainAddress(const QHostAddress &address);
};

} // namespace corvanta
