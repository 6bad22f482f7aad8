#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>

namespace corvanta {

// How the tunnel's DNS servers reach the machine's resolver.
enum class DnsWay {
    none,       // the tunnel brings no DNS servers
    resolved,   // systemd-resolved, for the tunnel's link, over D-Bus
    resolvconf, // resolvconf, as an entry of its own
    file,       // neither: the machine's resolv.conf names the tunnel's servers
    redirect,   // a file that is not ours to write: the firewall table sends DNS queries to the tunnel's server
};

// "systemd-resolved", as the log names the way.
QString dnsWayName(DnsWay way);

// Chooses the way for the tunnel's link (`interfaceIndex` in the network
// namespace `netns`, empty for the caller's): systemd-resolved when it
// manages that link, resolvconf where it is installed, the resolver file
// itself where it can be written and serves the tunnel's namespace (only
// the caller's: a named namespace has the machine's file, not its own),
// redirection otherwise. Needs no capability beyond network administration and reads
// nothing of other processes that a sandbox forbids.
QCoro::Task<DnsWay> chooseDnsWay(int interfaceIndex, QString netns);

// The name resolvconf knows the tunnel's entry by: with the interface order
// of Debian's resolvconf, "tun." in front ranks it among VPN interfaces.
QString resolvconfEntry(const QString &interfaceName);

// Hands the servers to resolvconf (on its standard input) as the entry
// `entry`. Yields "" on success, otherwise why not.
QCoro::Task<QString> addResolvconfEntry(QString netns, QString entry, QList<QHostAddress> servers);
// Takes the entry back; harmless when there is none.
QCoro::Task<> removeResolvconfEntry(QString netns, QString entry);

} // namespace corvanta
