#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvanta {

// An address with its prefix length, as in 10.66.0.2/32 or ::/0.
struct WgPrefix {
    QHostAddress address;
    int length = 0;

    bool isIpv6() const { return address.protocol() == QAbstractSocket::IPv6Protocol; }
    bool isDefaultRoute() const { return length == 0; }
    bool contains(const QHostAddress &other) const { return other.isInSubnet(address, length); }
    // The same prefix with its host bits cleared, as a route takes it
    // (10.66.0.0/16 for 10.66.0.2/16).
    WgPrefix masked() const;
    // "10.66.0.2/32"
    QString text() const;
};

// The tunnel configuration the client hands to the tunnel control, checked
// and taken apart. Built only by parseWgConfig or by the tunnel service's
// check of its caller's settings, so every value in here is known to be well
// formed: none can smuggle a line break, an option or a second command into
// the tools it is handed to.
struct WgConfig {
    QString privateKey;               // 32 bytes, base64
    QList<WgPrefix> addresses;        // Address, at least one
    QList<QHostAddress> dnsServers;   // DNS entries that are addresses
    QStringList ignoredDnsEntries;    // DNS entries that are not (such as "null")
    QString peerPublicKey;            // 32 bytes, base64
    QList<WgPrefix> allowedIps;       // AllowedIPs, at least one
    int persistentKeepalive = 0;      // seconds, 0 = off
    QString endpointHost;             // address or host name, without brackets
    quint16 endpointPort = 0;

    // The endpoint as `wg` takes it: host:port, an IPv6 address in brackets.
    QString endpointText() const;
    // The endpoint's host as an address, when it is one.
    std::optional<QHostAddress> endpointAddress() const;

    // The part that `wg setconf` understands (no Address and DNS lines),
    // with the firewall mark of the tunnel's own packets when it is not 0.
    QByteArray wgSetconfText(int fwMark = 0) const;
};

// Parses the configuration text:
//
//     [Interface]
//     PrivateKey = ...
//     Address = 10.66.0.2/32
//     DNS = 10.66.0.1
//
//     [Peer]
//     PublicKey = ...
//     AllowedIPs = 0.0.0.0/1, 128.0.0.0/1
//     PersistentKeepalive = 25
//     Endpoint = 203.0.113.7:51820
//
// Raises Error with a readable text (that never carries a key) when the text
// is not of this form: an unknown or repeated key or section, a control
// character inside a line, an empty or malformed key, address or endpoint.
WgConfig parseWgConfig(const QString &text);

} // namespace corvanta
