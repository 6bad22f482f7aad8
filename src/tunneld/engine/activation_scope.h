#pragma once

#include "platform/linux/wg_config.h"
#include "platform/tunnel_control.h"

#include <QHostAddress>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace corvanta {

// What an activation of the tunnel service asks for, once checked.
struct Activation {
    // The endpoint's host may still be a host name (see needsResolving).
    WgConfig config;
    bool killSwitch = false;
    TunnelPolicy policy;

    // The endpoint is a host name, to be resolved before the tunnel (and its
    // block) goes in.
    bool needsResolving() const { return !config.endpointAddress().has_value(); }
};

// Keeps what a caller of the tunnel service may ask for within what a tunnel
// needs. The settings are those of the service's Activate (see
// tunnel_service_bus.h); every value is hostile until it passes here:
//  - PrivateKey, PeerPublicKey: 32 bytes in base64;
//  - Address: one host address per family (/32 for IPv4, /128 for IPv6),
//    unicast in the global scope (private ranges count) and not already an
//    address of this machine: a wider prefix would add routes, and another
//    interface's address would capture the machine's own connections;
//  - AllowedIPs: prefixes, none inside loopback, link-local or multicast,
//    nor the unspecified address itself (wider ones such as 0.0.0.0/0 or
//    0.0.0.0/1 stay possible);
//  - DNS and a numeric Endpoint: addresses, none loopback, link-local,
//    multicast or unspecified; Endpoint as host:port, the host may be a name;
//  - ServiceAddresses: http or https URLs whose host is a plain address or
//    a host name;
//  - no IPv6 zone (a scope such as "%eth0") in any address;
//  - at most kMaxEntries entries in each list, no unknown setting.
// A refusal names the setting and the entry's position, never its value.
class ActivationScope {
public:
    static constexpr int kMaxEntries = 16;

    // `machineAddresses`: the addresses of the machine's interfaces, apart
    // from the tunnel's own (a reconnect keeps its address).
    explicit ActivationScope(QList<QHostAddress> machineAddresses = {});

    // Raises Error when anything is out of scope.
    Activation check(const QVariantMap &settings) const;

    // Of the addresses a host name resolved to, the first that an Endpoint
    // may be; none when none may.
    static std::optional<QHostAddress> usableEndpoint(const QList<QHostAddress> &resolved);

private:
    QList<QHostAddress> machineAddresses_;
};

} // namespace corvanta
