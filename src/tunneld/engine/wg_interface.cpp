#include "tunneld/engine/wg_interface.h"

#include "core/log.h"
#include "tunneld/engine/mtu_probe.h"
#include "tunneld/engine/network_namespace.h"
#include "tunneld/engine/nft_ruleset.h"
#include "tunneld/engine/resolv_conf_file.h"
#include "tunneld/engine/resolved_dns.h"
#include "tunneld/engine/rtnetlink.h"
#include "tunneld/engine/tunnel_firewall.h"
#include "tunneld/engine/tunnel_routing.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvanta {
namespace {

// What a caller is told when the firewall fails; nftables' own text goes to
// the log.
const QString kFirewallFailed = QStringLiteral("Could not install the tunnel's firewall table");
const QString kBlockFailed = QStringLiteral("Traffic outside the tunnel could not be blocked");

const QLoggingCategory &lcFirewall() {
    static const QLoggingCategory category("corvanta.firewall");
    return category;
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString family(bool ipv6) {
    return ipv6 ? QStringLiteral("IPv6") : QStringLiteral("IPv4");
}

QString tableName() {
    return TunnelFirewall::kFamily + QLatin1Char(' ') + TunnelFirewall::kTable;
}

JournalEntry firewallEntry() {
    return {JournalEntry::Kind::firewall, tableName()};
}

// The record of a block held without a tunnel.
TunnelJournal::Record heldBlock(const firewall::Blocked &block) {
    TunnelJournal::Record held;
    held.entries << firewallEntry();
    held.killSwitch = true;
    held.held = true;
    held.block = block;
    return held;
}

bool hasEntry(const TunnelJournal::Record &record, JournalEntry::Kind kind) {
    return std::any_of(record.entries.cbegin(), record.entries.cend(), [kind](const JournalEntry &entry) { return entry.kind == kind; });
}

// What a tunnel of ours may have made, for a journal that cannot be read:
// undoing the entries removes all of it.
QList<JournalEntry> everythingOfOurs(const QString &name, const QString &savedResolvConf) {
    QList<JournalEntry> entries{firewallEntry(), {JournalEntry::Kind::resolvconf, name},
                                {JournalEntry::Kind::resolvconf, QStringLiteral("tun.") + name}};
    for (const QString &prefix : {QStringLiteral("::/0"), QStringLiteral("::/1"), QStringLiteral("8000::/1")})
        entries << JournalEntry{JournalEntry::Kind::unreachableRoute, prefix, WgInterface::kFwMark};
    JournalEntry resolvFile{JournalEntry::Kind::resolvFile, ResolvConfFile::kPath};
    resolvFile.restore = savedResolvConf;
    entries << resolvFile;
    for (const bool v6 : {false, true}) {
        QList<RoutingRule> rules = TunnelRouting::rules(v6, WgInterface::kFwMark, WgInterface::kFwMark);
        rules += TunnelRouting::localNetworkRules(v6, {}, WgInterface::kFwMark);
        for (const RoutingRule &rule : std::as_const(rules)) {
            JournalEntry entry{JournalEntry::Kind::rule, TunnelRouting::ruleName(rule), rule.table};
            entry.ipv6 = v6;
            entries << entry;
        }
    }
    return entries;
}

// What is applied to put `ruleset` (which replaces our table) in place. A
// transaction that deletes anything, even a table declared in it a moment
// before, waits for the kernel's grace period (tens of milliseconds on a busy
// machine); one that only adds does not. So a table that is not there yet is
// only added.
QJsonObject tableChange(QJsonObject commands, bool tableExists) {
    if (tableExists)
        return commands;
    const QJsonArray removal = TunnelFirewall::removal().value(QStringLiteral("nftables")).toArray();
    QJsonArray list = commands.value(QStringLiteral("nftables")).toArray();
    if (list.size() <= removal.size() || list.first() != removal.at(0) || list.at(1) != removal.at(1))
        return commands;
    list.removeFirst();
    list.removeFirst();
    commands.insert(QStringLiteral("nftables"), list);
    return commands;
}

} // namespace

WgInterface::WgInterface(ProcessRunner &runner, LinuxTunnelOptions options)
    : runner_(runner), options_(std::move(options)), journal_(journalPath(), options_.interfaceName),
      device_(options_.interfaceName, options_.networkNamespace, {options_.wireguardGoProgram, options_.wireguardGoUnit}) {}

WgInterface::~WgInterface() = default;

bool WgInterface::isValidName(const QString &name) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_=+.-]{1,15}$"));
    return form.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

QString WgInterface::defaultRuntimeDirectory() {
    if (::geteuid() == 0)
        return QStringLiteral("/run/corvanta");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/corvanta");
    return QDir::tempPath() + QStringLiteral("/corvanta-") + QString::number(::geteuid());
}

QString WgInterface::runtimeDirectory() const {
    return options_.runtimeDirectory.isEmpty() ? defaultRuntimeDirectory() : options_.runtimeDirectory;
}

QString WgInterface::configFilePath() const {
    return runtimeDirectory() + QLatin1Char('/') + name() + QStringLiteral(".conf");
}

QString WgInterface::savedResolvConfPath() const {
    return runtimeDirectory() + QLatin1Char('/') + name() + QStringLiteral(".resolv.conf");
}

QString WgInterface::journalPath() const {
    return runtimeDirectory() + QLatin1Char('/') + name() + QStringLiteral(".journal");
}

QString WgInterface::controlSocketPath() const {
    return device_.controlSocketPath();
}

bool WgInterface::hasNetAdmin() {
    // Capabilities belong to a thread; this is the calling one's.
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return ::geteuid() == 0;
    constexpr int capNetAdmin = 12;
    // (A file under /proc has no size: read it whole rather than to its "end".)
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caps & (1ULL << capNetAdmin));
        }
    }
    return false;
}

QCoro::Task<bool> WgInterface::exists() const {
    Rtnetlink netlink(options_.networkNamespace);
    co_return netlink.link(name()).has_value();
}

void WgInterface::prepareRuntimeDirectory() const {
    const QByteArray dir = QFile::encodeName(runtimeDirectory());
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        throw Error(QStringLiteral("Could not create the folder ") + runtimeDirectory() + QStringLiteral(": ") + systemError(errno));
    struct stat info {};
    if (::lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        throw Error(QStringLiteral("The folder ") + runtimeDirectory() + QStringLiteral(" is not a private folder of this user"));
    if ((info.st_mode & 0777) != 0700 && ::chmod(dir.constData(), 0700) != 0)
        throw Error(QStringLiteral("Could not make the folder ") + runtimeDirectory() + QStringLiteral(" private: ") + systemError(errno));
}

bool WgInterface::hasJournal() const {
    return journal_.exists();
}

bool WgInterface::journalKillSwitch() const {
    const auto record = journal_.read();
    return record && record->killSwitch;
}

bool WgInterface::journalHeld() const {
    const auto record = journal_.read();
    return record && record->held;
}

std::optional<FirewallExceptions> WgInterface::journalExceptions() const {
    const auto record = journal_.read();
    if (!record || !record->block)
        return std::nullopt;
    return record->block->exceptions;
}

QString WgInterface::applyFirewall(const QJsonObject &commands) const {
    NetnsScope scope(options_.networkNamespace);
    if (!scope.error().isEmpty())
        return scope.error();
    return applyNftCommands(commands);
}

void WgInterface::applyFirewallOrThrow(const QJsonObject &commands, const QString &what) const {
    const QString error = applyFirewall(commands);
    if (error.isEmpty())
        return;
    // nftables may quote what it read (a file's lines, for one): the caller
    // is told only what failed.
    log::debug(lcFirewall(), what + QStringLiteral(": ") + error);
    throw Error(what);
}

bool WgInterface::firewallTableExists() const {
    return applyFirewall(TunnelFirewall::listing()).isEmpty();
}

QCoro::Task<> WgInterface::holdBlock(firewall::Blocked block) {
    prepareRuntimeDirectory();
    const TunnelJournal::Record held = heldBlock(block);
    journal_.begin(held);
    log::debug(lcFirewall(), QStringLiteral("Firewall: ") + TunnelFirewall::describe(block));
    applyFirewallOrThrow(TunnelFirewall::commands(block), kBlockFailed);
    co_return;
}

QCoro::Task<QString> WgInterface::restoreHeldBlock() {
    const auto record = journal_.read();
    if (!record || !record->held || !record->block)
        co_return QStringLiteral("no block is held");
    co_return applyFirewall(TunnelFirewall::commands(*record->block));
}

void WgInterface::before(const QString &step, const QString &what) const {
    if (!options_.stepHook)
        return;
    try {
        options_.stepHook(step, false);
    } catch (const Error &error) {
        throw Error(what + QStringLiteral(" (") + step + QStringLiteral("): ") + error.message());
    }
}

void WgInterface::made(const QString &step, const QString &what, int error) const {
    if (error != 0)
        throw Error(what + QStringLiteral(" (") + step + QStringLiteral("): ") + systemError(error));
    if (options_.stepHook)
        options_.stepHook(step, true);
}

QCoro::Task<> WgInterface::bringUp(WgConfig config) {
    if (!hasNetAdmin())
        throw Error(QStringLiteral("Bringing the tunnel up needs administrator rights (CAP_NET_ADMIN): run the client as root"));
    prepareRuntimeDirectory();
    // A block held until now stays in the journal until the new table
    // replaces it.
    const auto previous = journal_.read();
    journal_.begin(previous && previous->held && previous->block ? heldBlock(*previous->block) : TunnelJournal::Record{});
    std::exception_ptr failure;
    try {
        co_await bringUpSteps(config);
        journal_.markComplete();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A block in force, the new one or one held before, stays.
        co_await tearDown(/*keepBlock=*/true);
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> WgInterface::bringUpSteps(const WgConfig &config) {
    const QString dev = name();
    const QString netns = options_.networkNamespace;
    Rtnetlink netlink(netns);

    // Which families get routes: IPv6 ones only where this network has IPv6 at all.
    bool ipv6 = false;
    for (const WgPrefix &prefix : config.allowedIps)
        ipv6 = ipv6 || prefix.isIpv6();
    ipv6 = ipv6 && readNetworkSetting(netns, kIpv6Disabled) == QStringLiteral("0");
    const QList<WgPrefix> routes = TunnelRouting::routes(config, ipv6);
    if (!config.ignoredDnsEntries.isEmpty())
        log::debug(QStringLiteral("DNS entries that are not addresses are ignored: ") + config.ignoredDnsEntries.join(QStringLiteral(", ")));

    const int mtu = chooseMtu(config, netlink);
    mtu_ = 0;
    linkIndex_ = 0;
    probeTarget_.reset();
    const std::optional<firewall::Blocked> firstBlock = blockFirst(config);

    // The interface: the kernel's WireGuard where there is one, wireguard-go
    // otherwise. Nothing leaves through it before it has a peer.
    const QString created = QStringLiteral("interface ") + dev;
    journal_.record({JournalEntry::Kind::link, dev});
    before(created, QStringLiteral("Could not create the tunnel interface"));
    if (co_await device_.create(netlink) == WgDevice::Kind::userspace)
        journal_.record({JournalEntry::Kind::daemon, dev});
    const auto link = netlink.link(dev);
    made(created, QStringLiteral("Could not create the tunnel interface"), link ? 0 : ENODEV);

    // The firewall table comes before the keys, so that with the kill switch
    // not one packet leaves outside the tunnel from the first handshake on;
    // it grows out of the block put in first, or replaces a block held until
    // now, in one transaction. Which way DNS goes decides whether the table
    // redirects DNS queries.
    const DnsWay dns = config.dnsServers.isEmpty() ? DnsWay::none : co_await chooseDnsWay(link->index, netns);
    log::debug(QStringLiteral("DNS of the tunnel through ") + dnsWayName(dns));
    dns_ = dns;
    dnsServers_ = config.dnsServers;
    co_await installFirewall(config, dns, firstBlock);

    // Keys, peer and the firewall mark of the tunnel's own packets; the mark
    // is in place before the first packet to the peer.
    const QString keys = QStringLiteral("keys and peer");
    journal_.record(JournalEntry(JournalEntry::Kind::fwMark, QString(), kFwMark));
    before(keys, QStringLiteral("Could not load the tunnel's keys and peer"));
    co_await device_.configure(config, kFwMark);
    made(keys, QString(), 0);

    // Addresses and link.
    for (const WgPrefix &address : config.addresses) {
        if (address.isIpv6() && mtu < TunnelRouting::kMinimumIpv6Mtu) {
            log::debug(QStringLiteral("The tunnel carries no IPv6: its MTU is below 1280 bytes"));
            continue;
        }
        const QString step = family(address.isIpv6()) + QStringLiteral(" address ") + address.text();
        const QString what = QStringLiteral("Could not give the tunnel its address");
        journal_.record({JournalEntry::Kind::address, address.text()});
        before(step, what);
        made(step, what, netlink.addAddress(link->index, address));
    }
    const QString up = QStringLiteral("link up mtu %1").arg(mtu);
    journal_.record({JournalEntry::Kind::linkUp, dev, mtu});
    before(up, QStringLiteral("Could not bring the tunnel interface up"));
    made(up, QStringLiteral("Could not bring the tunnel interface up"), netlink.setUp(link->index, mtu));
    mtu_ = mtu;
    linkIndex_ = link->index;
    // The probe asks a DNS server that lies inside the tunnel (usually the
    // server's own tunnel address).
    for (const QHostAddress &server : config.dnsServers) {
        const bool inside = std::any_of(routes.cbegin(), routes.cend(), [&](const WgPrefix &prefix) { return prefix.contains(server); });
        if (inside && !probeTarget_)
            probeTarget_ = server;
    }

    // Routes into the tunnel's own table, and the rules that lead there.
    const QString routeWhat = QStringLiteral("Could not route traffic into the tunnel");
    for (const bool v6 : {false, true}) {
        QList<WgPrefix> ours;
        for (const WgPrefix &prefix : routes) {
            if (prefix.isIpv6() == v6)
                ours << prefix;
        }
        if (ours.isEmpty())
            continue;
        for (const WgPrefix &prefix : ours) {
            // An IPv6 route has an unreachable one behind it: the link's own
            // goes whenever its MTU falls below IPv6's 1280 bytes (fixed so,
            // or lowered by the probe), and IPv6 then must not find the
            // main table's way out.
            if (v6) {
                const QString step = TunnelRouting::routeText(prefix, kFwMark) + QStringLiteral(" unreachable");
                journal_.record({JournalEntry::Kind::unreachableRoute, prefix.text(), kFwMark});
                before(step, routeWhat);
                made(step, routeWhat, netlink.addUnreachableRoute(prefix, kFwMark));
                if (mtu < TunnelRouting::kMinimumIpv6Mtu)
                    continue;
            }
            const QString step = TunnelRouting::routeText(prefix, kFwMark);
            journal_.record({JournalEntry::Kind::route, prefix.text(), kFwMark});
            before(step, routeWhat);
            made(step, routeWhat, netlink.addRoute(link->index, prefix, kFwMark));
        }
        // With the local network allowed, it keeps the machine's own routes
        // (rules added later come first); the tunnel's DNS servers stay in
        // the tunnel even where they are local addresses.
        QList<std::pair<RoutingRule, QString>> rules;
        for (const RoutingRule &rule : TunnelRouting::rules(v6, kFwMark, kFwMark))
            rules.append({rule, routeWhat});
        if (block_.exceptions.allowLocalNetwork) {
            for (const RoutingRule &rule : TunnelRouting::localNetworkRules(v6, config.dnsServers, kFwMark))
                rules.append({rule, QStringLiteral("Could not keep the local network outside the tunnel")});
        }
        for (const auto &[rule, what] : std::as_const(rules)) {
            JournalEntry entry{JournalEntry::Kind::rule, TunnelRouting::ruleName(rule), rule.table};
            entry.ipv6 = v6;
            journal_.record(entry);
            before(rule.text(), what);
            made(rule.text(), what, netlink.addRule(rule));
        }
        if (!v6 && readNetworkSetting(netns, kSrcValidMark) == QStringLiteral("0")) {
            const QString step = QStringLiteral("net.ipv4.conf.all.src_valid_mark=1");
            const QString what = QStringLiteral("Could not let reverse-path filtering see the firewall mark");
            JournalEntry entry{JournalEntry::Kind::sysctl, kSrcValidMark};
            entry.expect = QStringLiteral("1");
            entry.restore = QStringLiteral("0");
            journal_.record(entry);
            before(step, what);
            made(step, what, writeNetworkSetting(netns, kSrcValidMark, entry.expect) ? 0 : EACCES);
        }
    }

    // DNS through systemd-resolved, resolvconf or the resolver file; the
    // redirection is part of the firewall table above.
    co_await setDns(config, dns, link->index);
}

QCoro::Task<> WgInterface::setDns(const WgConfig &config, DnsWay dns, int index) {
    const QString what = QStringLiteral("Could not set the tunnel's DNS servers");
    if (dns == DnsWay::resolved) {
        const QString step = QStringLiteral("DNS through systemd-resolved");
        journal_.record({JournalEntry::Kind::resolved, name(), index});
        before(step, what);
        const QString error = co_await setLinkDns(index, config.dnsServers);
        if (!error.isEmpty())
            throw Error(what + QStringLiteral(" through systemd-resolved: ") + error);
        made(step, what, 0);
    } else if (dns == DnsWay::resolvconf) {
        const QString entry = resolvconfEntry(name());
        const QString step = QStringLiteral("DNS through resolvconf");
        journal_.record({JournalEntry::Kind::resolvconf, entry});
        before(step, what);
        const QString error = co_await addResolvconfEntry(options_.networkNamespace, entry, config.dnsServers);
        if (!error.isEmpty())
            throw Error(what + QStringLiteral(" (") + error + QLatin1Char(')'));
        made(step, what, 0);
    } else if (dns == DnsWay::file) {
        const QString step = QStringLiteral("DNS through ") + ResolvConfFile::kPath;
        JournalEntry entry{JournalEntry::Kind::resolvFile, ResolvConfFile::kPath};
        entry.restore = savedResolvConfPath();
        for (const QHostAddress &server : config.dnsServers)
            entry.expect += (entry.expect.isEmpty() ? QString() : QStringLiteral(" ")) + server.toString();
        journal_.record(entry);
        before(step, what);
        // What a later firewall table needs, without the keys.
        config_ = config;
        config_.privateKey.clear();
        resolvConf_ = std::make_unique<ResolvConfFile>(entry.value, entry.restore);
        QObject::connect(resolvConf_.get(), &ResolvConfFile::lost, resolvConf_.get(), [this](const QString &why) { redirectDns(why); });
        const QString error = resolvConf_->take(config.dnsServers);
        if (!error.isEmpty())
            throw Error(what + QStringLiteral(" (") + error + QLatin1Char(')'));
        made(step, what, 0);
    }
}

void WgInterface::redirectDns(const QString &why) {
    log::debug(QStringLiteral("The tunnel's DNS servers cannot be written to ") + ResolvConfFile::kPath + QStringLiteral(" again (") + why
               + QStringLiteral("): DNS through ") + dnsWayName(DnsWay::redirect) + QStringLiteral(" from now on"));
    if (config_.dnsServers.isEmpty())
        return;
    dns_ = DnsWay::redirect;
    // Without the kill switch the table may be new: it goes at the end.
    if (!hasEntry(journal_.current(), JournalEntry::Kind::firewall))
        journal_.record(firewallEntry());
    const FirewallPolicy policy = firewallFor(config_, DnsWay::redirect);
    log::debug(lcFirewall(), QStringLiteral("Firewall: ") + TunnelFirewall::describe(policy));
    const QString error = applyFirewall(TunnelFirewall::commands(policy));
    if (!error.isEmpty())
        log::debug(lcFirewall(), QStringLiteral("Could not redirect DNS queries to the tunnel's servers: ") + error);
}

void WgInterface::resumeDns() {
    const auto record = journal_.read();
    if (resolvConf_ || !record)
        return;
    for (const JournalEntry &entry : record->entries) {
        if (entry.kind != JournalEntry::Kind::resolvFile)
            continue;
        resolvConf_ = std::make_unique<ResolvConfFile>(entry.value, entry.restore);
        if (resolvConf_->resume())
            continue;
        // Another program wrote its settings meanwhile: those are the
        // machine's now, and the tunnel's servers go back in.
        QList<QHostAddress> servers;
        for (const QString &text : entry.expect.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QHostAddress server(text);
            if (!server.isNull())
                servers << server;
        }
        const QString error = resolvConf_->take(servers);
        log::debug(error.isEmpty() ? QStringLiteral("Another program rewrote ") + entry.value
                                         + QStringLiteral(" meanwhile: the tunnel's DNS servers are written again")
                                   : error);
    }
}

int WgInterface::chooseMtu(const WgConfig &config, const Rtnetlink &netlink) const {
    if (fixedMtu_ > 0) {
        log::debug(QStringLiteral("The tunnel's MTU is %1, as set").arg(fixedMtu_));
        return fixedMtu_;
    }
    const auto endpoint = config.endpointAddress();
    // The tunnel's own packets carry the mark: their way is the main table's.
    const int path = endpoint ? netlink.pathMtu(*endpoint, kFwMark) : 0;
    const bool ipv6 = endpoint && endpoint->protocol() == QAbstractSocket::IPv6Protocol;
    const int mtu = TunnelRouting::mtuFor(path, ipv6);
    if (path > 0)
        log::debug(QStringLiteral("The tunnel's MTU is %1: the way to the endpoint takes %2 bytes, less %3 for WireGuard over %4")
                       .arg(mtu)
                       .arg(path)
                       .arg(ipv6 ? TunnelRouting::kOverheadV6 : TunnelRouting::kOverheadV4)
                       .arg(family(ipv6)));
    else
        log::debug(QStringLiteral("The tunnel's MTU is %1: no route to the endpoint tells more").arg(mtu));
    return mtu;
}

QCoro::Task<> WgInterface::probeMtu() {
    if (fixedMtu_ > 0 || mtu_ <= 0)
        co_return;
    if (!probeTarget_) {
        log::debug(QStringLiteral("The tunnel's MTU stays %1: no DNS server inside the tunnel to probe the way with").arg(mtu_));
        co_return;
    }
    const int index = linkIndex_;
    const int before = mtu_;
    const bool ipv6 = probeTarget_->protocol() == QAbstractSocket::IPv6Protocol;
    const int floor = ipv6 ? TunnelRouting::kMinimumIpv6Mtu : TunnelRouting::kMinimumMtu;
    if (before <= floor)
        co_return;
    const MtuProbeResult result = co_await probePathMtu(options_.networkNamespace, *probeTarget_, before, floor);
    // The tunnel may have gone, or been replaced, while the probe waited.
    Rtnetlink netlink(options_.networkNamespace);
    const auto link = netlink.link(name());
    if (!link || link->index != index || linkIndex_ != index || mtu_ != before)
        co_return;
    if (result.mtu <= 0) {
        log::debug(QStringLiteral("The tunnel's MTU stays %1: %2").arg(before).arg(result.why));
        co_return;
    }
    if (result.mtu >= before) {
        log::debug(QStringLiteral("The tunnel's MTU stays %1: packets of that size cross the tunnel").arg(before));
        co_return;
    }
    const int error = netlink.setUp(index, result.mtu);
    if (error != 0) {
        log::debug(QStringLiteral("Could not lower the tunnel's MTU to %1: %2").arg(result.mtu).arg(systemError(error)));
        co_return;
    }
    mtu_ = result.mtu;
    log::debug(QStringLiteral("The tunnel's MTU is lowered to %1: larger packets did not come back through the tunnel").arg(result.mtu)
               + (result.mtu < TunnelRouting::kMinimumIpv6Mtu ? QStringLiteral(" (too small for IPv6, which is refused now)") : QString()));
}

FirewallPolicy WgInterface::firewallFor(const WgConfig &config, DnsWay dns) const {
    firewall::Connected connected;
    connected.interfaceName = name();
    connected.fwMark = kFwMark;
    connected.killSwitch = block_.killSwitch;
    connected.exceptions = block_.exceptions;
    // The tunnel's own packets go to the endpoint's address and port only;
    // a host name was resolved before the block went in.
    if (const auto endpoint = config.endpointAddress()) {
        connected.endpoint = *endpoint;
        connected.endpointPort = config.endpointPort;
    }
    // While the tunnel is up, however DNS is set and whether or not the kill
    // switch is on, queries go to the tunnel's resolvers alone: a resolver
    // on the local network ("Allow local network" keeps its range out of the
    // tunnel) never sees one.
    if (dns != DnsWay::none)
        connected.dnsServers = config.dnsServers;
    connected.redirectDns = dns == DnsWay::redirect;
    return connected;
}

std::optional<firewall::Blocked> WgInterface::blockFirst(const WgConfig &config) {
    if (!block_.killSwitch)
        return std::nullopt;
    // Under the kill switch the block goes in before anything else: from
    // here on not one packet leaves outside the tunnel, whatever becomes of
    // this process. The tunnel's table later grows out of it in one
    // transaction.
    const auto block = TunnelFirewall::blockAlone(firewallFor(config, DnsWay::none));
    journal_.setBlock(true, false, block);
    if (!hasEntry(journal_.current(), JournalEntry::Kind::firewall))
        journal_.record(firewallEntry());
    applyFirewallOrThrow(tableChange(TunnelFirewall::commands(*block), firewallTableExists()), kBlockFailed);
    return block;
}

QCoro::Task<> WgInterface::installFirewall(const WgConfig &config, DnsWay dns, std::optional<firewall::Blocked> inPlace) {
    const FirewallPolicy policy = firewallFor(config, dns);
    const QString step = QStringLiteral("firewall table ") + tableName();
    const TunnelJournal::Record current = journal_.current();
    const bool recorded = hasEntry(current, JournalEntry::Kind::firewall);
    if (!TunnelFirewall::needsTable(policy)) {
        if (recorded) {
            // A held block ends where a tunnel without the kill switch begins.
            before(step, kFirewallFailed);
            applyFirewallOrThrow(TunnelFirewall::removal(), kFirewallFailed);
            journal_.forget(JournalEntry::Kind::firewall);
            journal_.setBlock(false, false, std::nullopt);
            made(step, kFirewallFailed, 0);
        }
        co_return;
    }
    // The block alone is kept beside it, for when the tunnel goes (written
    // down already when it went in first).
    const auto alone = TunnelFirewall::blockAlone(policy);
    if (current.killSwitch != block_.killSwitch || current.held || current.block != alone)
        journal_.setBlock(block_.killSwitch, false, alone);
    if (!recorded)
        journal_.record(firewallEntry());
    before(step, kFirewallFailed);
    log::debug(lcFirewall(), QStringLiteral("Firewall: ") + TunnelFirewall::describe(policy));
    // Where the table is the block put in first, the tunnel's rules are only
    // added to it: a transaction that deletes nothing does not wait for the
    // kernel's grace period. Should the table have changed meanwhile, it is
    // replaced as anywhere else.
    const auto additions = inPlace ? TunnelFirewall::upgrade(*inPlace, policy) : std::nullopt;
    bool added = additions.has_value();
    if (additions && !additions->value(QStringLiteral("nftables")).toArray().isEmpty()) {
        const QString error = applyFirewall(*additions);
        added = error.isEmpty();
        if (!added)
            log::debug(lcFirewall(), QStringLiteral("The block put in first could not take the tunnel's rules, the table is replaced: ") + error);
    }
    if (!added)
        applyFirewallOrThrow(tableChange(TunnelFirewall::commands(policy), firewallTableExists()), kFirewallFailed);
    made(step, kFirewallFailed, 0);
}

QCoro::Task<bool> WgInterface::entryInPlace(const JournalEntry &entry, Rtnetlink &netlink, int index) {
    switch (entry.kind) {
    case JournalEntry::Kind::firewall:
        co_return firewallTableExists();
    case JournalEntry::Kind::link:
        co_return index > 0;
    case JournalEntry::Kind::daemon:
        co_return socketOwner(controlSocketPath()) > 0;
    case JournalEntry::Kind::fwMark:
        co_return co_await device_.fwMark() == entry.number;
    case JournalEntry::Kind::address: {
        const auto address = prefixFromText(entry.value);
        // Below IPv6's least MTU the link keeps no IPv6 address.
        const auto link = netlink.link(name());
        if (address && address->isIpv6() && link && link->mtu < TunnelRouting::kMinimumIpv6Mtu)
            co_return true;
        co_return address && netlink.hasAddress(index, *address);
    }
    case JournalEntry::Kind::linkUp: {
        const auto link = netlink.link(name());
        co_return link && link->up;
    }
    case JournalEntry::Kind::route: {
        const auto destination = prefixFromText(entry.value);
        // Below IPv6's least MTU the link has no IPv6 routes; the
        // unreachable ones stand in.
        const auto link = netlink.link(name());
        if (destination && destination->isIpv6() && link && link->mtu < TunnelRouting::kMinimumIpv6Mtu)
            co_return true;
        co_return destination && netlink.hasRoute(index, *destination, entry.number);
    }
    case JournalEntry::Kind::unreachableRoute: {
        const auto destination = prefixFromText(entry.value);
        co_return destination && netlink.hasUnreachableRoute(*destination, entry.number);
    }
    case JournalEntry::Kind::rule: {
        const auto rule = TunnelRouting::ruleNamed(entry.value, entry.ipv6, entry.number, kFwMark);
        co_return rule && netlink.hasRule(*rule);
    }
    case JournalEntry::Kind::sysctl:
        co_return readNetworkSetting(options_.networkNamespace, entry.value) == entry.expect;
    case JournalEntry::Kind::resolved:
    case JournalEntry::Kind::resolvconf:
    case JournalEntry::Kind::resolvFile:
        co_return true;
    case JournalEntry::Kind::unknown:
        break;
    }
    co_return false;
}

QCoro::Task<bool> WgInterface::isComplete() {
    const auto record = journal_.read();
    if (!record || !record->complete)
        co_return false;
    Rtnetlink netlink(options_.networkNamespace);
    const auto link = netlink.link(name());
    const int index = link ? link->index : 0;
    for (const JournalEntry &entry : record->entries) {
        if (!co_await entryInPlace(entry, netlink, index))
            co_return false;
    }
    co_return true;
}

QCoro::Task<> WgInterface::undo(const JournalEntry &entry, Rtnetlink &netlink) {
    switch (entry.kind) {
    case JournalEntry::Kind::route: {
        const auto link = netlink.link(name());
        const auto destination = prefixFromText(entry.value);
        if (link && destination)
            netlink.deleteRoute(link->index, *destination, entry.number);
        break;
    }
    case JournalEntry::Kind::unreachableRoute:
        if (const auto destination = prefixFromText(entry.value))
            netlink.deleteUnreachableRoute(*destination, entry.number);
        break;
    case JournalEntry::Kind::rule:
        if (const auto rule = TunnelRouting::ruleNamed(entry.value, entry.ipv6, entry.number, kFwMark)) {
            // A rule added twice (by a run killed and started again) goes whole.
            for (int i = 0; i < 8 && netlink.deleteRule(*rule) == 0; ++i) {
            }
        }
        break;
    case JournalEntry::Kind::sysctl:
        if (!entry.restore.isEmpty())
            writeNetworkSetting(options_.networkNamespace, entry.value, entry.restore);
        break;
    case JournalEntry::Kind::resolved:
        co_await revertLink(entry.number);
        break;
    case JournalEntry::Kind::resolvconf:
        co_await removeResolvconfEntry(options_.networkNamespace, entry.value);
        break;
    case JournalEntry::Kind::resolvFile: {
        const QString error = resolvConf_ ? resolvConf_->restore() : ResolvConfFile::restore(entry.value, entry.restore);
        resolvConf_.reset();
        if (!error.isEmpty())
            log::debug(QStringLiteral("Could not restore the machine's DNS settings: ") + error);
        break;
    }
    case JournalEntry::Kind::firewall: // in tearDown, which tells its errors
    case JournalEntry::Kind::link:     // deleted last, below
    case JournalEntry::Kind::daemon: // ends with its interface
    case JournalEntry::Kind::fwMark:
    case JournalEntry::Kind::address:
    case JournalEntry::Kind::linkUp:
    case JournalEntry::Kind::unknown:
        break;
    }
}

QCoro::Task<ProcessResult> WgInterface::tearDown(bool keepBlock) {
    QStringList done;
    QStringList problems;
    TunnelJournal::Record record = journal_.current();
    const bool keep = keepBlock && (record.killSwitch || record.held) && record.block
                      && (record.hasUnknown || hasEntry(record, JournalEntry::Kind::firewall));
    if (keep) {
        // The tunnel's table becomes the block alone in one transaction;
        // where that fails, the tunnel's own block stays as it is.
        const QString error = applyFirewall(TunnelFirewall::commands(*record.block));
        if (error.isEmpty()) {
            done << QStringLiteral("firewall table ") + tableName() + QStringLiteral(": the block alone");
        } else {
            log::debug(lcFirewall(), QStringLiteral("Could not reduce the firewall table to the block: ") + error);
            problems << QStringLiteral("Could not reduce the firewall table to the block");
        }
    }
    std::optional<Rtnetlink> netlink;
    try {
        netlink.emplace(options_.networkNamespace);
    } catch (const Error &error) {
        problems << error.message();
    }
    if (record.hasUnknown) {
        // A journal this version cannot read: everything that a tunnel of
        // ours may have made goes.
        log::debug(QStringLiteral("The tunnel's journal is of another version: everything of ours is removed"));
        record.entries = everythingOfOurs(name(), savedResolvConfPath());
    }
    if (netlink) {
        for (auto entry = record.entries.crbegin(); entry != record.entries.crend(); ++entry) {
            if (entry->kind == JournalEntry::Kind::firewall) {
                if (keep)
                    continue;
                const QString error = applyFirewall(TunnelFirewall::removal());
                if (error.isEmpty()) {
                    done << QStringLiteral("firewall table ") + tableName() + QStringLiteral(" deleted");
                } else {
                    log::debug(lcFirewall(), QStringLiteral("Could not remove the firewall table: ") + error);
                    problems << QStringLiteral("Could not remove the firewall table");
                }
                continue;
            }
            co_await undo(*entry, *netlink);
        }
        if (const auto link = netlink->link(name())) {
            if (options_.stepHook)
                options_.stepHook(QStringLiteral("remove interface ") + name(), false);
            const int error = netlink->deleteLink(link->index);
            if (error == 0)
                done << QStringLiteral("interface ") + name() + QStringLiteral(" deleted");
            else
                problems << QStringLiteral("Could not delete the interface ") + name() + QStringLiteral(": ") + systemError(error);
        }
    }
    // wireguard-go ends by itself once its interface is gone, and takes its
    // control socket with it.
    const bool hadSocket = QFile::exists(controlSocketPath());
    if (co_await device_.awaitDaemonEnd()) {
        if (hadSocket)
            done << QStringLiteral("wireguard-go ") + name() + QStringLiteral(" ended");
    } else {
        problems << QStringLiteral("wireguard-go ") + name() + QStringLiteral(" did not end");
    }

    if (QFile::exists(configFilePath()) && !QFile::remove(configFilePath()))
        problems << QStringLiteral("Could not remove ") + configFilePath();
    if (keep) {
        // Only the block is left; a later process finds it held.
        try {
            journal_.begin(heldBlock(*record.block));
        } catch (const Error &error) {
            problems << error.message();
        }
    } else if (!journal_.remove()) {
        problems << QStringLiteral("Could not remove ") + journalPath();
    }
    if (netlink && netlink->link(name()))
        problems << QStringLiteral("The interface ") + name() + QStringLiteral(" is still there");

    ProcessResult result;
    result.exitCode = problems.isEmpty() ? 0 : 1;
    result.standardOutput = done.join(QLatin1Char('\n'));
    result.standardError = problems.join(QLatin1Char('\n'));
    co_return result;
}

QCoro::Task<std::optional<qint64>> WgInterface::latestHandshake() {
    co_return co_await device_.latestHandshake();
}

int WgInterface::localInterfaceIndex() const {
    if (!options_.networkNamespace.isEmpty())
        return 0;
    return int(::if_nametoindex(name().toLocal8Bit().constData()));
}

int WgInterface::daemonProcessFd() {
    return device_.daemonProcessFd();
}

QCoro::Task<ProcessResult> WgInterface::stopDaemon() {
    ProcessResult result = co_await device_.stopDaemon();
    if (result.exitCode != 0 || socketOwner(controlSocketPath()) <= 0)
        co_return result;
    // A wireguard-go that put itself in the background listens on a socket
    // that the process which started it opened: it ends with its interface.
    Rtnetlink netlink(options_.networkNamespace);
    if (const auto link = netlink.link(name()))
        netlink.deleteLink(link->index);
    if (co_await device_.awaitDaemonEnd()) {
        result.standardOutput = QStringLiteral("interface ") + name() + QStringLiteral(" deleted");
    } else {
        result.exitCode = 1;
        result.standardError = QStringLiteral("wireguard-go ") + name() + QStringLiteral(" did not end");
    }
    co_return result;
}

} // namespace corvanta
