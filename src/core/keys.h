#pragma once

#include <QString>

// Store keys, named once.
namespace corvanta::keys {
// Session (protected: token and password)
inline const QString token = QString();
inline const QString username = QStringLiteral("username");
inline const QString password = QStringLiteral("password");
inline const QString email = QStringLiteral("email");
inline const QString phone = QStringLiteral("phone");
inline const QString plan = QStringLiteral("plan");
// Saved server record (PrivateKey is protected)
inline const QString hostIp = QStringLiteral("host_ip");
inline const QString hostName = QStringLiteral("host_name");
inline const QString hostCountry = QStringLiteral("host_country");
inline const QString hostState = QStringLiteral("host_state");
inline const QString privateKey = QStringLiteral("PrivateKey");
inline const QString publicKey = QStringLiteral("PublicKey");
inline const QString peerPublicKey = QStringLiteral("Peer_PublicKey");
inline const QString address = QStringLiteral("Address");
inline const QString dns = QStringLiteral("DNS");
inline const QString allowedIps = QStringLiteral("AllowedIPs");
inline const QString endpoint = QStringLiteral("Endpoint");
inline const QString persistentKeepalive = QStringLiteral("PersistentKeepalive");
inline const QString killSwitch = QStringLiteral("kill_switch");
// Connection settings, "yes" or "no" (absent counts as "no")
inline const QString connectAtStart = QStringLiteral("connect_at_start");
inline const QString allowLocalNetwork = QStringLiteral("allow_local_network");
inline const QString blockAtStartup = QStringLiteral("block_at_startup");
// The tunnel's MTU fixed by the user, in bytes ("1280"); absent or empty:
// found from the network
inline const QString tunnelMtu = QStringLiteral("tunnel_mtu");
// The Peer_PublicKey whose credential was last given back to the backend
inline const QString releasedPeerPublicKey = QStringLiteral("released_Peer_PublicKey");
// Server selection
inline const QString favoritesPrefix = QStringLiteral("favorites_");
// Apps that bypass the VPN, per account: desktop file ids under this prefix
// followed by the account's e-mail
inline const QString bypassAppsPrefix = QStringLiteral("bypass_apps_");
inline const QString isFirstTimeLoaded = QStringLiteral("isFirstTimeLoaded");
// Desktop notifications of the connection: "no" turns them off (on when absent)
inline const QString notifications = QStringLiteral("notifications");
// The language chosen on the Settings page ("de", "pt_BR"); absent: the desktop's
inline const QString language = QStringLiteral("language");
} // namespace corvanta::keys
