#pragma once

#include <QString>

#include <chrono>

namespace corvanta::tunnel_service {

// How the client and the tunnel service (corvanta-tunneld) find each other on
// the system bus. The installed D-Bus policy, activation file, systemd unit
// and polkit actions repeat these names (dist/linux/).
inline const QString kBusName = QStringLiteral("com.corvanta.corvantavpn.Tunnel");
inline const QString kObjectPath = QStringLiteral("/com/corvanta/corvantavpn/Tunnel");
inline const QString kInterface = QStringLiteral("com.corvanta.corvantavpn.Tunnel");
// The polkit action every request is authorised for.
inline const QString kManageAction = QStringLiteral("com.corvanta.corvantavpn.manage-tunnel");
// The action a request needs instead while the tunnel was activated by
// another user: ending or replacing someone else's tunnel takes an
// administrator.
inline const QString kManageOtherUserAction = QStringLiteral("com.corvanta.corvantavpn.manage-tunnel-other-user");
// The action SetBlockAtStartup needs: a setting of the whole machine that
// outlasts the session, so always an administrator's.
inline const QString kSetBlockAtStartupAction = QStringLiteral("com.corvanta.corvantavpn.set-block-at-startup");
// The program's name, as the user sees it in messages and `ps`.
inline const QString kProgramName = QStringLiteral("corvanta-tunneld");

// Methods of the interface:
//   Activate(a{sv} settings)   brings the tunnel up (replacing one that is up)
//   Deactivate()               takes it down and lifts the kill switch's block
//   SetBlockAtStartup(b on)    whether the machine blocks traffic from boot
//   ExcludeProcess(h pidfd)    moves the caller's process (a descriptor of
//                              pidfd_open) among those that bypass the tunnel
//   ExcludedProcesses() -> a(us)  the caller's processes that bypass it (all
//                              for root), alive: id and name
inline const QString kActivate = QStringLiteral("Activate");
inline const QString kDeactivate = QStringLiteral("Deactivate");
inline const QString kSetBlockAtStartup = QStringLiteral("SetBlockAtStartup");
inline const QString kExcludeProcess = QStringLiteral("ExcludeProcess");
inline const QString kExcludedProcesses = QStringLiteral("ExcludedProcesses");
//   Inspect() -> a{sv}         what the tunnel has in place now, for the user
//                              to see: read-only, no key, no authorisation
inline const QString kInspect = QStringLiteral("Inspect");
// Inspect's answer. Stage (s), InterfaceName (s), Blocked (b) as the
// properties; Firewall (s: "off", "blocked", "connected"), FirewallTable (b:
// the table is in the kernel), KillSwitch (b), AllowLocalNetwork (b), Routes
// and Rules (as, in words), DNS (s: "resolved", "resolvconf", "file",
// "redirect", "" for none), DnsServers (as), MTU (u), Version (s, the
// service's), WireGuard (s: "kernel module 1.0.0", "wireguard-go 0.0.2023").
inline const QString kInspectFirewall = QStringLiteral("Firewall");
inline const QString kInspectFirewallTable = QStringLiteral("FirewallTable");
inline const QString kInspectRoutes = QStringLiteral("Routes");
inline const QString kInspectRules = QStringLiteral("Rules");
inline const QString kInspectDnsServers = QStringLiteral("DnsServers");
inline const QString kInspectVersion = QStringLiteral("Version");
inline const QString kInspectWireGuard = QStringLiteral("WireGuard");
//   LatestHandshake() -> x     when the tunnel's peer last completed a
//                              handshake, in seconds since the epoch; 0 for
//                              none yet or no tunnel. Read-only, for any caller
inline const QString kLatestHandshake = QStringLiteral("LatestHandshake");
//   Ping(as addresses) -> a(sx)  the round trip to each address (at most
//                              kMaxPingAddresses, single hosts' unicast
//                              addresses), in their order: the address and
//                              microseconds, kPingNoReply without an answer
//                              within a second, kPingNotProbed when the
//                              service's pace left no room this time (ask
//                              again). Answers within a few seconds; for any
//                              caller, without polkit, one call at a time,
//                              refused while a tunnel is up or blocked
inline const QString kPing = QStringLiteral("Ping");
constexpr int kMaxPingAddresses = 64;
constexpr qint64 kPingNoReply = -1;
constexpr qint64 kPingNotProbed = -2;
// Properties: Stage (s, "connected", ..., "" before any), InterfaceName (s),
// Blocked (b), BlockAtStartup (b). Signals: StageChanged(s), BlockedChanged(b).
inline const QString kStageProperty = QStringLiteral("Stage");
inline const QString kInterfaceNameProperty = QStringLiteral("InterfaceName");
inline const QString kBlockedProperty = QStringLiteral("Blocked");
inline const QString kBlockAtStartupProperty = QStringLiteral("BlockAtStartup");
inline const QString kStageChangedSignal = QStringLiteral("StageChanged");
inline const QString kBlockedChangedSignal = QStringLiteral("BlockedChanged");

// The settings of Activate, with their D-Bus types. Only PrivateKey, Address,
// PeerPublicKey, Endpoint and AllowedIPs are required.
inline const QString kPrivateKey = QStringLiteral("PrivateKey");               // s, 32 bytes in base64
inline const QString kAddress = QStringLiteral("Address");                     // as, host prefixes (/32, /128)
inline const QString kDns = QStringLiteral("DNS");                             // as, addresses
inline const QString kPeerPublicKey = QStringLiteral("PeerPublicKey");         // s, 32 bytes in base64
inline const QString kEndpoint = QStringLiteral("Endpoint");                   // s, host:port ([v6]:port)
inline const QString kAllowedIps = QStringLiteral("AllowedIPs");               // as, prefixes
inline const QString kPersistentKeepalive = QStringLiteral("PersistentKeepalive"); // u, seconds
inline const QString kKillSwitch = QStringLiteral("KillSwitch");               // b
inline const QString kAllowLocalNetwork = QStringLiteral("AllowLocalNetwork"); // b
inline const QString kServiceAddresses = QStringLiteral("ServiceAddresses");   // as, full URLs
inline const QString kMtu = QStringLiteral("MTU");                             // u, bytes, 576 to 9000; 0: from the path

// The error a call gets when the service could not do what was asked; its
// message says why.
inline const QString kFailedError = QStringLiteral("com.corvanta.corvantavpn.Tunnel.Error.Failed");

// The most a request may carry, in bytes of its arguments as sent; a larger
// one is refused before anything of it is unpacked or kept.
constexpr int kMaxArgumentBytes = 16 * 1024;

// How long a request may wait for its authorisation (an administrator's
// password included) before the check is called off.
constexpr std::chrono::seconds kAuthorisationDeadline{30};

// A request may wait for its authorisation, then for the tunnel.
constexpr int kCallTimeoutMs = 120000;

} // namespace corvanta::tunnel_service
