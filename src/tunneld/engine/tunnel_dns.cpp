#include "tunneld/engine/tunnel_dns.h"

#include "tunneld/engine/linux_commands.h"
#include "tunneld/engine/resolv_conf_file.h"
#include "tunneld/engine/resolved_dns.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace corvanta {
namespace {

// Whether two namespace files name one namespace; no value when either
// cannot be looked at (a sandbox hides other users' processes).
std::optional<bool> sameNamespace(const QByteArray &one, const QByteArray &other) {
    struct stat first {};
    struct stat second {};
    if (::stat(one.constData(), &first) != 0 || ::stat(other.constData(), &second) != 0)
        return std::nullopt;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

QCoro::Task<DnsWay> chooseDnsWay(int interfaceIndex, QString netns) {
    // resolved knows links of its own namespace only, so a link it knows by
    // our index is ours. An index is unique within a namespace only: where
    // resolved's namespace can be seen, it has to be ours as well.
    if (interfaceIndex > 0 && co_await resolvedKnowsLink(interfaceIndex)) {
        const uint pid = co_await resolvedProcessId();
        const QByteArray ours = netns.isEmpty() ? QByteArray("/proc/thread-self/ns/net") : "/run/netns/" + QFile::encodeName(netns);
        const auto same = pid > 0 ? sameNamespace(ours, "/proc/" + QByteArray::number(pid) + "/ns/net") : std::nullopt;
        if (same.value_or(true))
            co_return DnsWay::resolved;
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("resolvconf")).isEmpty())
        co_return DnsWay::resolvconf;
    if (netns.isEmpty() && ResolvConfFile::usable())
        co_return DnsWay::file;
    co_return DnsWay::redirect;
}

QString dnsWayName(DnsWay way) {
    switch (way) {
    case DnsWay::none:
        return QStringLiteral("none (the tunnel brings no DNS servers)");
    case DnsWay::resolved:
        return QStringLiteral("systemd-resolved");
    case DnsWay::resolvconf:
        return QStringLiteral("resolvconf");
    case DnsWay::file:
        return ResolvConfFile::kPath;
    case DnsWay::redirect:
        return QStringLiteral("redirection by the firewall table");
    }
    return QString();
}

QString resolvconfEntry(const QString &interfaceName) {
    QFile order(QStringLiteral("/etc/resolvconf/interface-order"));
    if (order.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : order.readAll().split('\n')) {
            if (line.trimmed().startsWith("tun"))
                return QStringLiteral("tun.") + interfaceName;
        }
    }
    return interfaceName;
}

QCoro::Task<QString> addResolvconfEntry(QString netns, QString entry, QList<QHostAddress> servers) {
    QByteArray text;
    for (const QHostAddress &server : servers)
        text += "nameserver " + server.toString().toLatin1() + '\n';
    const QStringList command{QStringLiteral("resolvconf"), QStringLiteral("-a"), entry, QStringLiteral("-m"), QStringLiteral("0"),
                              QStringLiteral("-x")};
    ProcessResult result;
    try {
        result = co_await runWithInput(commandInNamespace(netns, command), text);
    } catch (const Error &error) {
        co_return error.message();
    }
    if (result.exitCode != 0)
        co_return command.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + (result.standardError.trimmed().isEmpty() ? QStringLiteral("exit code ") + QString::number(result.exitCode)
                                                        : result.standardError.trimmed());
    co_return QString();
}

QCoro::Task<> removeResolvconfEntry(QString netns, QString entry) {
    const QStringList command{QStringLiteral("resolvconf"), QStringLiteral("-d"), entry, QStringLiteral("-f")};
    try {
        co_await runWithInput(commandInNamespace(netns, command), QByteArray());
    } catch (const Error &) {
        // resolvconf is gone: so is its entry.
    }
}

} // namespace corvanta
