#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvanta {

// The kill switch's block while no tunnel carries traffic on Windows:
// outbound rules of Windows Defender Firewall in a group of our own, put in
// place and removed by PowerShell's NetSecurity commands. Only rules of that
// group are ever added or removed; nothing else of the user's firewall
// changes.
//
// Windows lets any block rule win over every allow rule, so the block is a
// set of block rules whose remote addresses are everything but what stays
// reachable: loopback, the exceptions (the tunnel's endpoint, the client's
// services) and, when allowed, the local networks. DHCP stays open by its
// client ports (68, and 546 for DHCPv6). TCP, UDP and ICMP are blocked;
// the rules are kept across restarts of the machine, as the firewall keeps
// every rule.
class WindowsFirewallBlock {
public:
    static inline const QString kGroup = QStringLiteral("Corvanta kill switch");
    static inline const QString kProgram = QStringLiteral("powershell");

    struct Exceptions {
        // Addresses that stay reachable outside the tunnel.
        QList<QHostAddress> addresses;
        bool localNetwork = false;
        bool operator==(const Exceptions &) const = default;
    };

    // The PowerShell script that replaces our group's rules by a block with
    // these exceptions.
    static QString blockScript(const Exceptions &exceptions);
    // The script that removes every rule of our group, and only those.
    static QString liftScript();
    // `powershell`'s arguments that run `script`.
    static QStringList arguments(const QString &script);

    // The remote address ranges blocked, as the firewall takes them
    // ("1.0.0.0-126.255.255.255"), IPv4 first, each family in order.
    static QStringList blockedRanges(const Exceptions &exceptions, QAbstractSocket::NetworkLayerProtocol family);
};

} // namespace corvanta
