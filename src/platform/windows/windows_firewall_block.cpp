/*
 * Builds the PowerShell text that sets up and lifts an outbound firewall block; nothing is run
 * here. In Windows Firewall a block rule wins over an ordinary allow rule, so exceptions cannot be
 * added as rules of their own: they are cut out of the blocked addresses instead. Each exception
 * becomes a range of numbers, the gaps between the sorted ranges become the blocked ranges, and
 * those go into the rules. The rules share one group name, by which both scripts find and remove
 * them.
 */
#include "platform/windows/windows_firewall_block.h"

#include <QPair>

#include <algorithm>

namespace corvanta {
namespace {

using Number = unsigned __int128;

const QString kCommandOption = QStringLiteral("-Command");
// The local networks, as the Linux block's "Allow local network" has them.
const QStringList kLocalNetworksV4{QStringLiteral("10.0.0.0/8"), QStringLiteral("172.16.0.0/12"), QStringLiteral("192.168.0.0/16"),
                                   QStringLiteral("169.254.0.0/16"), QStringLiteral("224.0.0.0/24")};
const QStringList kLocalNetworksV6{QStringLiteral("fe80::/10"), QStringLiteral("fc00::/7"), QStringLiteral("ff02::/16")};
const QString kLoopbackV4 = QStringLiteral("127.0.0.0/8");
const QString kLoopbackV6 = QStringLiteral("::1/128");

int bitsOf(QAbstractSocket::NetworkLayerProtocol family) {
    return family == QAbstractSocket::IPv4Protocol ? 32 : 128;
}

Number numberOf(const QHostAddress &address) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return address.toIPv4Address();
    // The first byte is the most significant, so numbers sort in the same order as addresses.
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    Number number = 0;
    for (int i = 0; i < 16; ++i)
        number = (number << 8) | bytes[i];
    return number;
}

QString textOf(Number number, QAbstractSocket::NetworkLayerProtocol family) {
    if (family == QAbstractSocket::IPv4Protocol)
        return QHostAddress(quint32(number)).toString();
    Q_IPV6ADDR bytes;
    for (int i = 15; i >= 0; --i) {
        bytes[i] = quint8(number & 0xff);
        number >>= 8;
    }
    return QHostAddress(bytes).toString();
}

// A prefix as the first and the last number it covers.
QPair<Number, Number> rangeOf(const QPair<QHostAddress, int> &prefix, int bits) {
    const int hostBits = bits - prefix.second;
    const Number hostMask = hostBits >= 128 ? ~Number(0) : (Number(1) << hostBits) - 1;
    const Number first = numberOf(prefix.first) & ~hostMask;
    return {first, first | hostMask};
}

} // namespace

QStringList WindowsFirewallBlock::blockedRanges(const Exceptions &exceptions, QAbstractSocket::NetworkLayerProtocol family) {
    const bool v4 = family == QAbstractSocket::IPv4Protocol;
    const int bits = bitsOf(family);
    QList<QPair<Number, Number>> open;
    const auto openPrefix = [&](const QString &text) {
        const QPair<QHostAddress, int> prefix = QHostAddress::parseSubnet(text);
        open << rangeOf(prefix, bits);
    };
    openPrefix(v4 ? kLoopbackV4 : kLoopbackV6);
    if (exceptions.localNetwork)
        for (const QString &network : v4 ? kLocalNetworksV4 : kLocalNetworksV6)
            openPrefix(network);
    // An address of the other family is skipped; a matching one becomes a range of just itself.
    for (const QHostAddress &address : exceptions.addresses)
        if (address.protocol() == family)
            open << rangeOf({address, bits}, bits);
    // The sweep below goes upwards once and needs the ranges ordered by their first number.
    std::sort(open.begin(), open.end());

    // What lies between the open ranges is blocked.
    const Number last = bits == 128 ? ~Number(0) : (Number(1) << bits) - 1;
    QStringList blocked;
    // The lowest address not yet known to be open or blocked.
    Number next = 0;
    bool done = false;
    for (const auto &[first, end] : std::as_const(open)) {
        if (first > next)
            blocked << textOf(next, family) + QLatin1Char('-') + textOf(first - 1, family);
        if (end >= next) {
            // Nothing is left above the last address, and adding one would wrap to zero for IPv6.
            if (end == last) {
                done = true;
                break;
            }
            next = end + 1;
        }
    }
    if (!done)
        blocked << textOf(next, family) + QLatin1Char('-') + textOf(last, family);
    return blocked;
}

QString WindowsFirewallBlock::blockScript(const Exceptions &exceptions) {
    // Every value is an address rendered from its parsed form, in single
    // quotes: nothing in it can end the script's strings.
    const auto list = [](const QStringList &items) {
        QStringList quoted;
        for (const QString &item : items)
            quoted << QLatin1Char('\'') + item + QLatin1Char('\'');
        return QStringLiteral("@(") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    const QStringList v4 = blockedRanges(exceptions, QAbstractSocket::IPv4Protocol);
    const QStringList v6 = blockedRanges(exceptions, QAbstractSocket::IPv6Protocol);
    const QString group = QLatin1Char('\'') + kGroup + QLatin1Char('\'');
    // The start shared by the four rules; each adds its protocol and addresses.
    const QString rule = QStringLiteral("New-NetFirewallRule -Group ") + group + QStringLiteral(" -DisplayName ") + group +
                         QStringLiteral(" -Direction Outbound -Action Block");
    // Earlier rules of the group go first, so a repeated block replaces them; finding none is no
    // error, while a failure to create a rule stops the script. The UDP rule leaves out local
    // ports 68 and 546, which DHCP clients use to obtain and renew addresses. The ICMP rules each
    // take only their own family's ranges.
    const QString script =
        QStringLiteral("$ErrorActionPreference = 'Stop'\n"
                       "Remove-NetFirewallRule -Group ") + group + QStringLiteral(" -ErrorAction SilentlyContinue\n"
                       "$v4 = ") + list(v4) + QStringLiteral("\n"
                       "$v6 = ") + list(v6) + QStringLiteral("\n") +
        rule + QStringLiteral(" -Protocol TCP -RemoteAddress ($v4 + $v6) | Out-Null\n") +
        rule + QStringLiteral(" -Protocol UDP -LocalPort '1-67','69-545','547-65535' -RemoteAddress ($v4 + $v6) | Out-Null\n") +
        rule + QStringLiteral(" -Protocol ICMPv4 -RemoteAddress $v4 | Out-Null\n") +
        rule + QStringLiteral(" -Protocol ICMPv6 -RemoteAddress $v6 | Out-Null\n");
    return script;
}

// Does nothing when the group has no rules, so it can be repeated.
QString WindowsFirewallBlock::liftScript() {
    return QStringLiteral("Remove-NetFirewallRule -Group '") + kGroup + QStringLiteral("' -ErrorAction SilentlyContinue");
}

// The script must come last, because PowerShell takes everything after -Command as its text.
// Profiles are not loaded and prompts are refused, so neither can alter or hold up the run.
QStringList WindowsFirewallBlock::arguments(const QString &script) {
    return {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"), kCommandOption, script};
}

} // namespace corvanta
