#include "tunneld/engine/tunnel_firewall.h"

namespace corvanta {

const QStringList TunnelFirewall::kLocalNetworksV4{QStringLiteral("10.0.0.0/8"), QStringLiteral("172.16.0.0/12"), QStringLiteral("192.168.0.0/16"),
                                                   QStringLiteral("169.254.0.0/16"), QStringLiteral("224.0.0.0/24")};
const QStringList TunnelFirewall::kLocalNetworksV6{QStringLiteral("fe80::/10"), QStringLiteral("fc00::/7"), QStringLiteral("ff02::/16")};

namespace {

using namespace firewall;

// The chains' priorities: nat before filter on the way out, and the check
// of DNS before the block.
constexpr int kFilterPriority = 0;
constexpr int kDnsOnlyPriority = -10;
constexpr int kNatOutputPriority = -100;
constexpr int kSourceNatPriority = 100;
constexpr int kDnsPort = 53;
constexpr int kDnsOverTlsPort = 853;

QJsonObject tableObject() {
    return {{QStringLiteral("family"), TunnelFirewall::kFamily}, {QStringLiteral("name"), TunnelFirewall::kTable}};
}

QJsonObject command(const char *verb, const char *kind, const QJsonObject &object) {
    return {{QLatin1String(verb), QJsonObject{{QLatin1String(kind), object}}}};
}

QJsonValue null() {
    return QJsonValue(QJsonValue::Null);
}

QJsonObject verdict(const char *name) {
    return {{QLatin1String(name), null()}};
}

QJsonObject counter() {
    return {{QStringLiteral("counter"), null()}};
}

QJsonObject meta(const char *key) {
    return {{QStringLiteral("meta"), QJsonObject{{QStringLiteral("key"), QLatin1String(key)}}}};
}

QJsonObject ct(const char *key) {
    return {{QStringLiteral("ct"), QJsonObject{{QStringLiteral("key"), QLatin1String(key)}}}};
}

QJsonObject payload(const char *protocol, const char *field) {
    return {{QStringLiteral("payload"), QJsonObject{{QStringLiteral("protocol"), QLatin1String(protocol)}, {QStringLiteral("field"), QLatin1String(field)}}}};
}

QJsonObject match(const QJsonObject &left, const QJsonValue &right, const char *op = "==") {
    return {{QStringLiteral("match"), QJsonObject{{QStringLiteral("op"), QLatin1String(op)}, {QStringLiteral("left"), left}, {QStringLiteral("right"), right}}}};
}

QJsonObject setOf(const QJsonArray &items) {
    return {{QStringLiteral("set"), items}};
}

QJsonArray names(std::initializer_list<const char *> items) {
    QJsonArray list;
    for (const char *item : items)
        list.append(QLatin1String(item));
    return list;
}

bool isIpv6(const QHostAddress &address) {
    return address.protocol() == QAbstractSocket::IPv6Protocol;
}

const char *family(const QHostAddress &address) {
    return isIpv6(address) ? "ip6" : "ip";
}

// A prefix of the fixed tables above, as its address and length.
QJsonObject prefix(const QString &network) {
    const auto [address, length] = QHostAddress::parseSubnet(network);
    return {{QStringLiteral("prefix"), QJsonObject{{QStringLiteral("addr"), address.toString()}, {QStringLiteral("len"), length}}}};
}

QJsonObject prefixes(const QStringList &networks) {
    QJsonArray items;
    for (const QString &network : networks)
        items.append(prefix(network));
    return setOf(items);
}

// The addresses of one family, each rendered again from its parsed form.
QJsonArray addressesOf(const QList<QHostAddress> &addresses, bool ipv6) {
    QJsonArray items;
    for (const QHostAddress &address : addresses) {
        const auto plain = TunnelFirewall::plainAddress(address);
        if (plain && isIpv6(*plain) == ipv6 && !items.contains(plain->toString()))
            items.append(plain->toString());
    }
    return items;
}

QJsonObject tcpAndUdp() {
    return match(meta("l4proto"), setOf(names({"tcp", "udp"})));
}

// The commands of one table, chain by chain.
class Ruleset {
public:
    Ruleset() {
        // Declaring the table first makes the delete succeed when there is
        // none; declared again, it starts empty, in the same transaction.
        commands_.append(command("add", "table", tableObject()));
        commands_.append(command("delete", "table", tableObject()));
        commands_.append(command("add", "table", tableObject()));
    }

    void chain(const QString &name, const char *type, const char *hook, int priority, const char *policy) {
        const QJsonObject object{{QStringLiteral("family"), TunnelFirewall::kFamily}, {QStringLiteral("table"), TunnelFirewall::kTable},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("type"), QLatin1String(type)},
                                 {QStringLiteral("hook"), QLatin1String(hook)},
                                 {QStringLiteral("prio"), priority},
                                 {QStringLiteral("policy"), QLatin1String(policy)}};
        commands_.append(command("add", "chain", object));
        chain_ = name;
    }

    // A rule at the end of the chain declared last.
    void rule(const QJsonArray &expressions) {
        const QJsonObject object{{QStringLiteral("family"), TunnelFirewall::kFamily},
                                 {QStringLiteral("table"), TunnelFirewall::kTable},
                                 {QStringLiteral("chain"), chain_},
                                 {QStringLiteral("expr"), expressions}};
        commands_.append(command("add", "rule", object));
    }

    QJsonObject document() const { return {{QStringLiteral("nftables"), commands_}}; }

private:
    QJsonArray commands_;
    QString chain_;
};

// The tunnel a Connected policy has; none for the block alone.
struct TunnelSide {
    QString interfaceName;
    int fwMark = 0;
    std::optional<QHostAddress> endpoint;
    quint16 endpointPort = 0;
};

void localNetworkRules(Ruleset &rules, const char *direction) {
    rules.rule({match(payload("ip", direction), prefixes(TunnelFirewall::kLocalNetworksV4)), verdict("accept")});
    rules.rule({match(payload("ip6", direction), prefixes(TunnelFirewall::kLocalNetworksV6)), verdict("accept")});
}

// Leases are renewed, and the router and the neighbours on the link are
// found; none of this goes beyond the link.
void linkRulesOut(Ruleset &rules) {
    // Without the lease's server known here, DHCPv4 goes to the broadcast
    // address only; a client falls back to it when a renewal goes unanswered.
    rules.rule({match(payload("ip", "daddr"), QStringLiteral("255.255.255.255")), match(payload("udp", "sport"), 68),
                match(payload("udp", "dport"), 67), verdict("accept")});
    // All DHCPv6 relay agents and servers on the link.
    rules.rule({match(payload("ip6", "daddr"), QStringLiteral("ff02::1:2")), match(payload("udp", "sport"), 546),
                match(payload("udp", "dport"), 547), verdict("accept")});
    rules.rule({match(payload("ip6", "daddr"), prefixes({QStringLiteral("fe80::/10"), QStringLiteral("ff02::/16")})),
                match(payload("icmpv6", "type"),
                      setOf(names({"nd-router-solicit", "nd-router-advert", "nd-neighbor-solicit", "nd-neighbor-advert", "nd-redirect",
                                   "mld-listener-query", "mld-listener-report", "mld-listener-done", "mld2-listener-report"}))),
                verdict("accept")});
    // Neighbour unreachability detection asks a neighbour's own address; a
    // hop limit of 255 is all a receiver takes for it.
    rules.rule({match(payload("icmpv6", "type"), setOf(names({"nd-neighbor-solicit", "nd-neighbor-advert"}))),
                match(payload("ip6", "hoplimit"), 255), verdict("accept")});
}

void linkRulesIn(Ruleset &rules) {
    rules.rule({match(payload("udp", "sport"), 67), match(payload("udp", "dport"), 68), match(meta("nfproto"), QStringLiteral("ipv4")),
                verdict("accept")});
    rules.rule({match(payload("udp", "sport"), 547), match(payload("udp", "dport"), 546), match(meta("nfproto"), QStringLiteral("ipv6")),
                verdict("accept")});
    rules.rule({match(payload("ip6", "saddr"), prefix(QStringLiteral("fe80::/10"))),
                match(payload("icmpv6", "type"),
                      setOf(names({"nd-router-advert", "nd-neighbor-solicit", "nd-neighbor-advert", "nd-redirect", "mld-listener-query"}))),
                verdict("accept")});
    rules.rule({match(payload("icmpv6", "type"), setOf(names({"nd-neighbor-solicit", "nd-neighbor-advert"}))),
                match(payload("ip6", "hoplimit"), 255), verdict("accept")});
}

// The packets of the apps that bypass the tunnel leave as they would without
// it; their answers come back as any connection's.
void bypassRule(Ruleset &rules, int mark) {
    if (mark != 0)
        rules.rule({match(meta("mark"), mark), verdict("accept")});
}

// The block: what leaves, is forwarded or comes in outside the tunnel.
void blockChains(Ruleset &rules, const std::optional<TunnelSide> &tunnel, const FirewallExceptions &exceptions,
                 const QList<QHostAddress> &redirectedTo) {
    rules.chain(QStringLiteral("killswitch"), "filter", "output", kFilterPriority, "drop");
    rules.rule({match(meta("oifname"), QStringLiteral("lo")), verdict("accept")});
    bypassRule(rules, exceptions.bypassMark);
    if (tunnel) {
        rules.rule({match(meta("oifname"), tunnel->interfaceName), verdict("accept")});
        if (tunnel->endpoint && tunnel->endpointPort != 0)
            rules.rule({match(meta("mark"), tunnel->fwMark), match(payload(family(*tunnel->endpoint), "daddr"), tunnel->endpoint->toString()),
                        match(payload("udp", "dport"), tunnel->endpointPort), verdict("accept")});
        // A query redirected to the tunnel's resolver is routed into the
        // tunnel, but this chain still sees the interface chosen before.
        for (const bool v6 : {false, true}) {
            const QJsonArray servers = addressesOf(redirectedTo, v6);
            if (servers.isEmpty())
                continue;
            rules.rule({match(ct("status"), QStringLiteral("dnat"), "in"), match(payload(v6 ? "ip6" : "ip", "daddr"), setOf(servers)), tcpAndUdp(),
                        match(payload("th", "dport"), kDnsPort), verdict("accept")});
        }
    }
    linkRulesOut(rules);
    // Only root and the user who asked for the tunnel reach the services.
    QJsonArray uids{0};
    if (exceptions.serviceUid && *exceptions.serviceUid != 0)
        uids.append(qint64(*exceptions.serviceUid));
    for (const auto &[address, port] : exceptions.services) {
        const auto plain = TunnelFirewall::plainAddress(address);
        if (!plain || plain->isLoopback() || port == 0)
            continue;
        rules.rule({match(payload(family(*plain), "daddr"), plain->toString()), match(payload("tcp", "dport"), port), match(meta("skuid"), setOf(uids)),
                    verdict("accept")});
    }
    if (exceptions.allowLocalNetwork)
        localNetworkRules(rules, "daddr");
    rules.rule({counter(), verdict("drop")});

    // Forwarded traffic (containers, virtual machines) leaves through the
    // tunnel or not at all; the answers come back through it.
    rules.chain(QStringLiteral("killswitch_forward"), "filter", "forward", kFilterPriority, "drop");
    if (tunnel) {
        rules.rule({match(meta("oifname"), tunnel->interfaceName), verdict("accept")});
        rules.rule({match(meta("iifname"), tunnel->interfaceName), match(ct("state"), names({"established", "related"}), "in"), verdict("accept")});
    }
    if (exceptions.allowLocalNetwork)
        localNetworkRules(rules, "daddr");
    rules.rule({counter(), verdict("drop")});

    // Nothing comes in from outside the tunnel that was not asked for.
    rules.chain(QStringLiteral("killswitch_input"), "filter", "input", kFilterPriority, "drop");
    rules.rule({match(meta("iifname"), QStringLiteral("lo")), verdict("accept")});
    if (tunnel)
        rules.rule({match(meta("iifname"), tunnel->interfaceName), verdict("accept")});
    rules.rule({match(ct("state"), names({"established", "related"}), "in"), verdict("accept")});
    if (tunnel && tunnel->endpoint && tunnel->endpointPort != 0)
        rules.rule({match(payload(family(*tunnel->endpoint), "saddr"), tunnel->endpoint->toString()), match(payload("udp", "sport"), tunnel->endpointPort),
                    verdict("accept")});
    linkRulesIn(rules);
    if (exceptions.allowLocalNetwork)
        localNetworkRules(rules, "saddr");
    rules.rule({counter(), verdict("drop")});
}

// DNS to the tunnel's resolvers alone (none for the block alone); a query
// to any other server, the local network's included, is refused at once so
// that resolvers move on. A base chain of its own: its refusal is final
// whatever the block's chain would accept.
void dnsOnlyChain(Ruleset &rules, const QList<QHostAddress> &servers, int bypassMark) {
    rules.chain(QStringLiteral("tunnel_resolvers"), "filter", "output", kDnsOnlyPriority, "accept");
    rules.rule({match(meta("oifname"), QStringLiteral("lo")), verdict("accept")});
    bypassRule(rules, bypassMark);
    for (const bool v6 : {false, true}) {
        const QJsonArray addresses = addressesOf(servers, v6);
        if (!addresses.isEmpty())
            rules.rule({match(payload(v6 ? "ip6" : "ip", "daddr"), setOf(addresses)), verdict("accept")});
    }
    rules.rule({tcpAndUdp(), match(payload("th", "dport"), kDnsPort), counter(), verdict("reject")});
    rules.rule({match(payload("tcp", "dport"), kDnsOverTlsPort), counter(), verdict("reject")});
}

// Queries (UDP and TCP port 53) to any other server go to the tunnel's
// resolver of their family instead.
void redirectChains(Ruleset &rules, const QString &interfaceName, const QList<QHostAddress> &servers, int bypassMark) {
    rules.chain(QStringLiteral("dns"), "nat", "output", kNatOutputPriority, "accept");
    // The apps that bypass the tunnel ask the server they meant to.
    bypassRule(rules, bypassMark);
    for (const bool v6 : {false, true}) {
        const QJsonArray addresses = addressesOf(servers, v6);
        if (addresses.isEmpty())
            continue;
        const QString first = addresses.first().toString();
        // Loopback (a local stub resolver) and the resolver itself are left alone.
        const QJsonArray skipped{v6 ? QJsonValue(QStringLiteral("::1")) : QJsonValue(prefix(QStringLiteral("127.0.0.0/8"))), first};
        rules.rule({match(payload(v6 ? "ip6" : "ip", "daddr"), setOf(skipped), "!="), tcpAndUdp(), match(payload("th", "dport"), kDnsPort), counter(),
                    QJsonObject{{QStringLiteral("dnat"), QJsonObject{{QStringLiteral("family"), QLatin1String(v6 ? "ip6" : "ip")},
                                                                      {QStringLiteral("addr"), first}}}}});
    }
    // A redirected query keeps the source address of the way it was first
    // meant to go; the tunnel takes only its own address.
    rules.chain(QStringLiteral("dnsnat"), "nat", "postrouting", kSourceNatPriority, "accept");
    rules.rule({match(meta("oifname"), interfaceName), match(ct("status"), QStringLiteral("dnat"), "in"), tcpAndUdp(),
                match(payload("th", "dport"), kDnsPort), QJsonObject{{QStringLiteral("masquerade"), null()}}});
}

} // namespace

std::optional<QHostAddress> TunnelFirewall::plainAddress(const QHostAddress &address) {
    if (!address.scopeId().isEmpty())
        return std::nullopt;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return QHostAddress(address.toIPv4Address());
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return QHostAddress(address.toIPv6Address());
    return std::nullopt;
}

bool TunnelFirewall::needsTable(const FirewallPolicy &policy) {
    if (std::holds_alternative<Off>(policy))
        return false;
    if (const auto *connected = std::get_if<Connected>(&policy))
        return connected->killSwitch || !connected->dnsServers.isEmpty();
    return true;
}

QJsonObject TunnelFirewall::removal() {
    return {{QStringLiteral("nftables"), QJsonArray{command("add", "table", tableObject()), command("delete", "table", tableObject())}}};
}

QJsonObject TunnelFirewall::listing() {
    return {{QStringLiteral("nftables"), QJsonArray{command("list", "table", tableObject())}}};
}

std::optional<Blocked> TunnelFirewall::blockAlone(const FirewallPolicy &policy) {
    if (const auto *blocked = std::get_if<Blocked>(&policy))
        return *blocked;
    if (const auto *connected = std::get_if<Connected>(&policy); connected && connected->killSwitch)
        return Blocked{connected->exceptions};
    return std::nullopt;
}

QJsonObject TunnelFirewall::commands(const FirewallPolicy &policy) {
    if (!needsTable(policy))
        return removal();
    Ruleset rules;
    if (const auto *blocked = std::get_if<Blocked>(&policy)) {
        blockChains(rules, std::nullopt, blocked->exceptions, {});
        dnsOnlyChain(rules, {}, blocked->exceptions.bypassMark);
        return rules.document();
    }
    const Connected &connected = std::get<Connected>(policy);
    TunnelSide tunnel{connected.interfaceName, connected.fwMark, plainAddress(connected.endpoint), connected.endpointPort};
    const bool redirect = connected.redirectDns && !connected.dnsServers.isEmpty();
    if (connected.killSwitch)
        blockChains(rules, tunnel, connected.exceptions, redirect ? connected.dnsServers : QList<QHostAddress>{});
    if (!connected.dnsServers.isEmpty())
        dnsOnlyChain(rules, connected.dnsServers, connected.exceptions.bypassMark);
    if (redirect)
        redirectChains(rules, connected.interfaceName, connected.dnsServers, connected.exceptions.bypassMark);
    return rules.document();
}

namespace {

// A chain of a table's commands and its rules, in their order.
struct ChainRules {
    QJsonObject chain;
    QList<QJsonObject> rules;
};

// The chains of commands() as built above: the table's three commands, then
// each chain followed by its rules. None for anything else.
std::optional<QList<ChainRules>> chainsOf(const QJsonObject &commands) {
    const QJsonArray list = commands.value(QStringLiteral("nftables")).toArray();
    QList<ChainRules> chains;
    for (qsizetype i = 3; i < list.size(); ++i) {
        const QJsonObject add = list.at(i).toObject().value(QStringLiteral("add")).toObject();
        if (add.contains(QStringLiteral("chain")))
            chains.append({add.value(QStringLiteral("chain")).toObject(), {}});
        else if (add.contains(QStringLiteral("rule")) && !chains.isEmpty())
            chains.last().rules.append(add.value(QStringLiteral("rule")).toObject());
        else
            return std::nullopt;
    }
    return chains;
}

// Whether the rule ends in accept: such rules give the same verdict in any
// order among themselves.
bool accepts(const QJsonObject &rule) {
    const QJsonArray expressions = rule.value(QStringLiteral("expr")).toArray();
    return !expressions.isEmpty() && expressions.last().toObject() == verdict("accept");
}

const ChainRules *findChain(const QList<ChainRules> &chains, const QJsonValue &name) {
    for (const ChainRules &chain : chains)
        if (chain.chain.value(QStringLiteral("name")) == name)
            return &chain;
    return nullptr;
}

} // namespace

std::optional<QJsonObject> TunnelFirewall::upgrade(const FirewallPolicy &from, const FirewallPolicy &to) {
    if (!needsTable(from) || !needsTable(to))
        return std::nullopt;
    const auto before = chainsOf(commands(from));
    const auto after = chainsOf(commands(to));
    if (!before || !after)
        return std::nullopt;
    for (const ChainRules &chain : *before)
        if (!findChain(*after, chain.chain.value(QStringLiteral("name"))))
            return std::nullopt;
    QJsonArray additions;
    for (const ChainRules &chain : *after) {
        const ChainRules *old = findChain(*before, chain.chain.value(QStringLiteral("name")));
        if (!old) {
            additions.append(command("add", "chain", chain.chain));
            for (const QJsonObject &rule : chain.rules)
                additions.append(command("add", "rule", rule));
            continue;
        }
        if (old->chain != chain.chain)
            return std::nullopt;
        // The old rules must stand in the new chain in their order; the new
        // ones go to its head, which keeps every verdict only where they
        // accept and no rule of the old ones before them does otherwise.
        QList<QJsonObject> added;
        qsizetype matched = 0;
        bool onlyAcceptsSoFar = true;
        for (const QJsonObject &rule : chain.rules) {
            if (matched < old->rules.size() && rule == old->rules.at(matched)) {
                onlyAcceptsSoFar = onlyAcceptsSoFar && accepts(rule);
                ++matched;
                continue;
            }
            if (!accepts(rule) || !onlyAcceptsSoFar)
                return std::nullopt;
            added.append(rule);
        }
        if (matched != old->rules.size())
            return std::nullopt;
        // Each insert goes to the head: the last first keeps their order.
        for (auto rule = added.crbegin(); rule != added.crend(); ++rule)
            additions.append(command("insert", "rule", *rule));
    }
    return QJsonObject{{QStringLiteral("nftables"), additions}};
}

QString TunnelFirewall::describe(const FirewallPolicy &policy) {
    const auto exceptionsText = [](const FirewallExceptions &exceptions) {
        QStringList parts;
        parts << QStringLiteral("%1 service address(es)").arg(exceptions.services.size());
        if (exceptions.allowLocalNetwork)
            parts << QStringLiteral("the local network");
        if (exceptions.bypassMark != 0)
            parts << QStringLiteral("the apps that bypass the VPN");
        return parts.join(QStringLiteral(", "));
    };
    if (std::holds_alternative<Off>(policy))
        return QStringLiteral("off");
    if (const auto *blocked = std::get_if<Blocked>(&policy))
        return QStringLiteral("blocked, except ") + exceptionsText(blocked->exceptions);
    const Connected &connected = std::get<Connected>(policy);
    QString text = QStringLiteral("the tunnel ") + connected.interfaceName;
    if (connected.killSwitch)
        text += QStringLiteral(", kill switch on, except ") + exceptionsText(connected.exceptions);
    if (!connected.dnsServers.isEmpty())
        text += QStringLiteral(", DNS to the tunnel's %1 resolver(s) only").arg(connected.dnsServers.size());
    if (connected.redirectDns)
        text += QStringLiteral(", other DNS redirected");
    return text;
}

} // namespace corvanta
