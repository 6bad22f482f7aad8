// What a tunnel of ours has in place, as a TunnelReport for the service's Inspect:
// from the journal (what was changed) and the kernel (whether the firewall
// table is there), never from anything a caller sent.
#include "tunneld/engine/linux_tunnel_control.h"
#include "tunneld/engine/tunnel_routing.h"
#include "tunneld/engine/wg_interface.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace corvanta {
namespace {

// The kernel module's version, as the module tells it; empty without one.
QString kernelModuleVersion() {
    QFile file(QStringLiteral("/sys/module/wireguard/version"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString version = QString::fromLatin1(file.read(64)).trimmed();
    // Only a version's letters: nothing else from the file goes any further.
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z.+~-]{1,32}$"));
    return plain.match(version).hasMatch() ? version : QString();
}

bool kernelHasWireGuard() {
    return QFile::exists(QStringLiteral("/sys/module/wireguard"));
}

// The version wireguard-go prints ("wireguard-go v0.0.20230223 ..."), the
// first word after its name that looks like one.
QString goVersion(const QString &output) {
    static const QRegularExpression version(QStringLiteral("\\bv?([0-9]+(?:\\.[0-9A-Za-z]+){1,4})\\b"));
    const QRegularExpressionMatch match = version.match(output.left(256));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString dnsToken(DnsWay way) {
    switch (way) {
    case DnsWay::none:
        return {};
    case DnsWay::resolved:
        return QStringLiteral("resolved");
    case DnsWay::resolvconf:
        return QStringLiteral("resolvconf");
    case DnsWay::file:
        return QStringLiteral("file");
    case DnsWay::redirect:
        return QStringLiteral("redirect");
    }
    return {};
}

} // namespace

QCoro::Task<TunnelReport> WgInterface::inspect() const {
    TunnelReport seen;
    const TunnelJournal::Record record = journal_.current();
    const auto has = [&record](JournalEntry::Kind kind) {
        return std::any_of(record.entries.cbegin(), record.entries.cend(), [kind](const JournalEntry &entry) { return entry.kind == kind; });
    };
    const bool tunnel = has(JournalEntry::Kind::link);
    seen.firewallTable = firewallTableExists();
    seen.firewallPolicy = !has(JournalEntry::Kind::firewall) ? QStringLiteral("off")
                          : record.held || !tunnel           ? QStringLiteral("blocked")
                                                             : QStringLiteral("connected");
    seen.killSwitch = record.killSwitch || record.held;
    seen.allowLocalNetwork = record.block ? record.block->exceptions.allowLocalNetwork : (tunnel && block_.exceptions.allowLocalNetwork);

    DnsWay dns = DnsWay::none;
    bool daemon = false;
    for (const JournalEntry &entry : record.entries) {
        switch (entry.kind) {
        case JournalEntry::Kind::route:
        case JournalEntry::Kind::unreachableRoute:
            if (const auto prefix = prefixFromText(entry.value)) {
                seen.routes << TunnelRouting::routeText(*prefix, entry.number)
                                   + (entry.kind == JournalEntry::Kind::unreachableRoute ? QStringLiteral(" unreachable") : QString());
            }
            break;
        case JournalEntry::Kind::rule:
            if (const auto rule = TunnelRouting::ruleNamed(entry.value, entry.ipv6, entry.number, kFwMark))
                seen.rules << rule->text();
            break;
        case JournalEntry::Kind::linkUp:
            seen.mtu = entry.number;
            break;
        case JournalEntry::Kind::daemon:
            daemon = true;
            break;
        case JournalEntry::Kind::resolved:
            dns = DnsWay::resolved;
            break;
        case JournalEntry::Kind::resolvconf:
            dns = DnsWay::resolvconf;
            break;
        case JournalEntry::Kind::resolvFile:
            dns = DnsWay::file;
            break;
        default:
            break;
        }
    }
    if (tunnel) {
        // What this process chose last knows of a redirection the journal
        // does not name; the probe may have lowered the MTU since.
        if (dns_ != DnsWay::none)
            dns = dns_;
        if (mtu_ > 0)
            seen.mtu = mtu_;
        seen.dns = dnsToken(dns);
        for (const QHostAddress &server : dnsServers_)
            seen.dnsServers << server.toString();
    }

    // The WireGuard of the tunnel that is up, or else the one a tunnel would get.
    const bool userspace = tunnel ? daemon : !kernelHasWireGuard();
    if (!userspace) {
        const QString version = kernelModuleVersion();
        seen.wireGuard = version.isEmpty() ? QStringLiteral("kernel module") : QStringLiteral("kernel module ") + version;
        co_return seen;
    }
    // Asked of the program once for the service's run, not at every look.
    static QHash<QString, QString> versions;
    const QString program = options_.wireguardGoProgram;
    QString version;
    if (const auto known = versions.constFind(program); known != versions.cend()) {
        version = *known;
    } else {
        bool answered = false;
        try {
            QStringList arguments;
            arguments << QStringLiteral("--version");
            QCoro::Task<ProcessResult> running = runner_.run(program, arguments, false);
            const ProcessResult result = co_await std::move(running);
            answered = true;
            if (result.exitCode == 0)
                version = goVersion(result.standardOutput + QLatin1Char(' ') + result.standardError);
        } catch (const std::exception &) {
            version.clear(); // not installed or not runnable: named without a version, asked again next time
        }
        if (answered)
            versions.insert(program, version);
    }
    seen.wireGuard = version.isEmpty() ? QStringLiteral("wireguard-go") : QStringLiteral("wireguard-go ") + version;
    co_return seen;
}

QCoro::Task<TunnelReport> LinuxTunnelControl::inspect() const {
    // Held here: a start may replace the interface meanwhile.
    const std::shared_ptr<WgInterface> iface = iface_;
    QCoro::Task<TunnelReport> reading = iface->inspect();
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<qint64>> LinuxTunnelControl::latestHandshake() {
    const std::shared_ptr<WgInterface> iface = iface_;
    QCoro::Task<std::optional<qint64>> reading = iface->latestHandshake();
    const std::optional<qint64> latest = co_await std::move(reading);
    co_return latest && *latest > 0 ? latest : std::nullopt;
}

} // namespace corvanta
