// The tunnel's firewall as nftables' JSON commands: what the block lets
// through for each policy, that nftables takes every one of them (in a
// network namespace of its own, where root may make one), that nothing but
// the service's own table and chains is touched, and that an address enters
// a rule only in its plain form.
#include "support/firewall_commands_check.h"
#include "support/netns_lab.h"
#include "tunneld/engine/tunnel_firewall.h"

#include <QJsonDocument>
#include <QtTest>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Given to the commands check as the tunnel's interface, and expected in the rules as the oifname
// to let through.
const QString kTunnel = QStringLiteral("corvanta0");

// The common starting point: kill switch on, an IPv4 endpoint, no resolvers and no exceptions.
// Each test changes its own copy. The number 51820 is both mark and port here, and nftables lists
// the mark in hexadecimal, as 0x0000ca6c.
firewall::Connected tunnelBlock() {
    firewall::Connected connected;
    connected.interfaceName = kTunnel;
    connected.fwMark = 51820;
    connected.killSwitch = true;
    connected.endpoint = QHostAddress(QStringLiteral("203.0.113.7"));
    connected.endpointPort = 51820;
    return connected;
}

// One service per case: IPv4, IPv6 and loopback. The loopback one must leave no rule of its own,
// which the first row of rulesPerPolicy checks by the absence of its address and port.
FirewallExceptions services() {
    FirewallExceptions exceptions;
    exceptions.services = {{QHostAddress(QStringLiteral("192.0.2.10")), 8443},
                           {QHostAddress(QStringLiteral("2001:db8::10")), 443},
                           {QHostAddress(QStringLiteral("127.0.0.1")), 18081}};
    // In the rules this user appears beside root, as "meta skuid { 0, 1000 }".
    exceptions.serviceUid = 1000;
    return exceptions;
}

// Every address a policy names, for the check of what stands in its rules.
QList<QHostAddress> addressesOf(const FirewallPolicy &policy) {
    QList<QHostAddress> addresses;
    const auto add = [&](const FirewallExceptions &exceptions) {
        for (const auto &service : exceptions.services)
            addresses << service.first;
    };
    // At most one of the two branches applies, since the policy holds one kind at a time. Off
    // matches neither and gives an empty list.
    if (const auto *blocked = std::get_if<firewall::Blocked>(&policy))
        add(blocked->exceptions);
    if (const auto *connected = std::get_if<firewall::Connected>(&policy)) {
        add(connected->exceptions);
        // The resolvers count as named addresses too, because they appear in the DNS rules and as
        // the target of the redirection.
        addresses << connected->endpoint << connected->dnsServers;
    }
    return addresses;
}

// The table as nftables lists it after taking the commands, in a network
// namespace thrown away afterwards; empty when it refused them.
QString loaded(const QJsonObject &commands, QString *error) {
    // The shell reads the commands from standard input and lists the table only if nft accepted
    // them. The namespace is fresh, so the listing holds nothing but what these commands made, and
    // it is gone once the shell exits. Needs root.
    const ToolResult result = runTool({QStringLiteral("unshare"), QStringLiteral("--net"), QStringLiteral("sh"), QStringLiteral("-c"),
                                       QStringLiteral("nft -j -f - && nft list table inet corvanta")},
                                      QJsonDocument(commands).toJson(QJsonDocument::Compact));
    *error = result.standardError;
    // The error text is filled in either way, so callers test for an empty table and not for an
    // empty error.
    return result.ok() ? result.standardOutput : QString();
}

// The table's lines as nftables lists them, in no order: rules that only
// accept may stand in any order without changing a verdict.
QStringList sortedLines(const QString &table) {
    // Indentation is trimmed, but duplicates are kept, so a rule listed twice on one side alone
    // still makes the comparison fail. Which chain a rule stands in is no longer visible after
    // sorting.
    QStringList lines = table.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.sort();
    return lines;
}

} // namespace

// The test tables store the policy by its meta type, so it has to be declared before the first
// addColumn or QFETCH of it, and outside any namespace.
Q_DECLARE_METATYPE(corvanta::FirewallPolicy)

class TestTunnelFirewall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each kind of policy: lines that must be in the table as nftables lists
    // it, and lines that must not.
    void rulesPerPolicy_data() {
        // The strings are searched for as parts of nftables' own listing, so they must follow its
        // spelling, such as "priority filter - 10", and not the JSON that was sent.
        QTest::addColumn<FirewallPolicy>("policy");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        firewall::Connected plain = tunnelBlock();
        plain.exceptions = services();
        // Under a dropping policy an address lease could not be renewed, so the DHCP requests for
        // IPv4 (68 to 67) and IPv6 (546 to 547) must be let out. Replies from the endpoint are
        // matched by its source address and port.
        QTest::newRow("kill switch, services of one user")
            << FirewallPolicy(plain)
            << QStringList{QStringLiteral("oifname \"corvanta0\" accept"), QStringLiteral("meta mark 0x0000ca6c ip daddr 203.0.113.7 udp dport 51820 accept"),
                           QStringLiteral("ip daddr 192.0.2.10 tcp dport 8443 meta skuid { 0, 1000 } accept"),
                           QStringLiteral("ip6 daddr 2001:db8::10 tcp dport 443 meta skuid { 0, 1000 } accept"),
                           QStringLiteral("ip daddr 255.255.255.255 udp sport 68 udp dport 67 accept"),
                           QStringLiteral("ip6 daddr ff02::1:2 udp sport 546 udp dport 547 accept"),
                           QStringLiteral("type filter hook input priority filter; policy drop;"),
                           QStringLiteral("ip saddr 203.0.113.7 udp sport 51820 accept"), QStringLiteral("ct state established,related accept")}
            << QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("tcp dport 18081"), QStringLiteral("192.168.0.0/16"), QStringLiteral("dnat"),
                           QStringLiteral("chain tunnel_resolvers")};

        // Replaces the endpoint of the common policy, so the old IPv4 address must be gone. No
        // services are named here, and so no rule may match on a user.
        firewall::Connected v6Endpoint = tunnelBlock();
        v6Endpoint.endpoint = QHostAddress(QStringLiteral("2001:db8::7"));
        v6Endpoint.endpointPort = 4500;
        QTest::newRow("IPv6 endpoint, services of root alone")
            << FirewallPolicy(v6Endpoint) << QStringList{QStringLiteral("ip6 daddr 2001:db8::7 udp dport 4500 accept")}
            << QStringList{QStringLiteral("203.0.113.7"), QStringLiteral("skuid")};

        // Resolvers without redirection: a chain ahead of the ordinary filter accepts the resolver
        // and rejects ports 53 and 853 to others. Nothing is rewritten, hence no dnat. The
        // counters read 0 because no traffic passes in the fresh namespace.
        firewall::Connected local = tunnelBlock();
        local.exceptions.allowLocalNetwork = true;
        local.dnsServers = {QHostAddress(QStringLiteral("10.66.0.1"))};
        QTest::newRow("local network allowed, DNS to the tunnel alone")
            << FirewallPolicy(local)
            << QStringList{QStringLiteral("ip daddr { 10.0.0.0/8, 169.254.0.0/16, 172.16.0.0/12, 192.168.0.0/16, 224.0.0.0/24 } accept"),
                           QStringLiteral("ip6 daddr { fc00::/7, fe80::/10, ff02::/16 } accept"),
                           QStringLiteral("ip saddr { 10.0.0.0/8, 169.254.0.0/16, 172.16.0.0/12, 192.168.0.0/16, 224.0.0.0/24 } accept"),
                           QStringLiteral("type filter hook output priority filter - 10; policy accept;"), QStringLiteral("ip daddr 10.66.0.1 accept"),
                           QStringLiteral("meta l4proto { tcp, udp } th dport 53 counter packets 0 bytes 0 reject"),
                           QStringLiteral("tcp dport 853 counter packets 0 bytes 0 reject")}
            << QStringList{QStringLiteral("dnat")};

        // With no tunnel there is no interface, mark or DNS chain to name. Port 53 is rejected
        // even though the local network is allowed, so a resolver on that network is not reachable
        // either.
        FirewallExceptions lan;
        lan.allowLocalNetwork = true;
        QTest::newRow("block alone: DNS goes nowhere")
            << FirewallPolicy(firewall::Blocked{lan})
            << QStringList{QStringLiteral("oifname \"lo\" accept"), QStringLiteral("chain killswitch_input"),
                           QStringLiteral("meta l4proto { tcp, udp } th dport 53 counter packets 0 bytes 0 reject")}
            << QStringList{kTunnel, QStringLiteral("meta mark"), QStringLiteral("chain dns"), QStringLiteral("ip daddr 10.66.0.1")};

        firewall::Connected redirect = tunnelBlock();
        redirect.dnsServers = {QHostAddress(QStringLiteral("10.66.0.1"))};
        redirect.redirectDns = true;
        QTest::newRow("DNS redirected under the kill switch")
            << FirewallPolicy(redirect)
            << QStringList{QStringLiteral("ip daddr != { 10.66.0.1, 127.0.0.0/8 } meta l4proto { tcp, udp } th dport 53 counter packets 0 bytes 0 dnat ip to 10.66.0.1"),
                           QStringLiteral("ct status dnat ip daddr 10.66.0.1 meta l4proto { tcp, udp } th dport 53 accept"),
                           QStringLiteral("oifname \"corvanta0\" ct status dnat meta l4proto { tcp, udp } th dport 53 masquerade")}
            << QStringList{QStringLiteral("dnat ip6")};

        // Starts from a copy of redirect, so the IPv6 resolver joins the IPv4 one and each family
        // gets its own target. Redirection does not depend on the kill switch, whose chain and
        // dropping policy must be absent.
        firewall::Connected redirect6 = redirect;
        redirect6.killSwitch = false;
        redirect6.dnsServers << QHostAddress(QStringLiteral("fd00:66::1"));
        QTest::newRow("DNS redirected in both families, no kill switch")
            << FirewallPolicy(redirect6)
            << QStringList{QStringLiteral("dnat ip6 to fd00:66::1"), QStringLiteral("ip6 daddr fd00:66::1 accept")}
            << QStringList{QStringLiteral("chain killswitch"), QStringLiteral("policy drop")};

        // The sockets of the apps that bypass the VPN carry the tunnel's own
        // mark: they pass the block, the check of DNS and its redirection.
        firewall::Connected bypass = redirect;
        // The expected strings span several lines, so they check order and not just presence: the
        // mark is accepted directly after loopback and, in the nat chain, as the first rule.
        // Placed after a reject or a dnat it would come too late for these apps.
        bypass.exceptions.bypassMark = 51820;
        QTest::newRow("apps bypassing the VPN, DNS redirected under the kill switch")
            << FirewallPolicy(bypass)
            << QStringList{QStringLiteral("oifname \"lo\" accept\n\t\tmeta mark 0x0000ca6c accept\n\t\toifname \"corvanta0\" accept"),
                           QStringLiteral("oifname \"lo\" accept\n\t\tmeta mark 0x0000ca6c accept\n\t\tip daddr 10.66.0.1 accept"),
                           QStringLiteral("type nat hook output priority -100; policy accept;\n\t\tmeta mark 0x0000ca6c accept\n")}
            << QStringList{};
        // There is no tunnel mark in this policy, so the mark in the rules can come only from
        // bypassMark. It must stand before the DNS reject, or the apps' own queries would be
        // refused.
        FirewallExceptions bypassAlone;
        bypassAlone.bypassMark = 51820;
        QTest::newRow("block alone, apps bypassing the VPN")
            << FirewallPolicy(firewall::Blocked{bypassAlone})
            << QStringList{QStringLiteral("oifname \"lo\" accept\n\t\tmeta mark 0x0000ca6c accept\n\t\tip daddr 255.255.255.255"),
                           QStringLiteral("oifname \"lo\" accept\n\t\tmeta mark 0x0000ca6c accept\n\t\tmeta l4proto { tcp, udp } th dport 53")}
            << QStringList{kTunnel, QStringLiteral("chain dns")};
    }
    void rulesPerPolicy() {
        QFETCH(FirewallPolicy, policy);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QJsonObject commands = TunnelFirewall::commands(policy);
        FirewallCommandsCheck check(kTunnel, addressesOf(policy));
        // This check of the JSON runs for any user. Without root the test is then skipped, and the
        // rows' own lines are not compared.
        QCOMPARE(check.problem(commands), QString());

        // nftables takes them, and lists what they say.
        if (::geteuid() != 0)
            QSKIP("loading the table needs root");
        QString error;
        const QString table = loaded(commands, &error);
        QVERIFY2(!table.isEmpty(), qPrintable(error));
        // Plain substring searches: an absent entry such as corvanta0 must not occur anywhere in
        // the listing, in no chain and no rule.
        for (const QString &line : present)
            QVERIFY2(table.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + table));
        for (const QString &line : absent)
            QVERIFY2(!table.contains(line), qPrintable(line + QStringLiteral(" in:\n") + table));
    }

    // From the block put in first to the tunnel's table by additions alone
    // where that keeps every verdict; where it cannot, none, and the table is
    // replaced instead.
    void upgradeByAdditions_data() {
        QTest::addColumn<FirewallPolicy>("from");
        QTest::addColumn<FirewallPolicy>("to");
        QTest::addColumn<bool>("additionsOnly");

        // The same services stand on both sides, so the block's rules all remain valid and the
        // tunnel's only have to join them.
        firewall::Connected resolvers = tunnelBlock();
        resolvers.exceptions = services();
        resolvers.dnsServers = {QHostAddress(QStringLiteral("10.66.0.1")), QHostAddress(QStringLiteral("fd00:66::1"))};
        QTest::newRow("kill switch, DNS to the tunnel alone")
            << FirewallPolicy(firewall::Blocked{services()}) << FirewallPolicy(resolvers) << true;

        // The block is built from redirect.exceptions itself, so the two cannot drift apart in
        // what they allow.
        firewall::Connected redirect = tunnelBlock();
        redirect.exceptions.allowLocalNetwork = true;
        redirect.dnsServers = {QHostAddress(QStringLiteral("10.66.0.1"))};
        redirect.redirectDns = true;
        QTest::newRow("kill switch, DNS redirected, local network")
            << FirewallPolicy(firewall::Blocked{redirect.exceptions}) << FirewallPolicy(redirect) << true;

        // The block already accepts the mark before its DNS reject, so nothing has to be inserted
        // ahead of existing rules for these apps.
        firewall::Connected bypass = redirect;
        bypass.exceptions.bypassMark = 51820;
        QTest::newRow("kill switch, DNS redirected, apps bypassing the VPN")
            << FirewallPolicy(firewall::Blocked{bypass.exceptions}) << FirewallPolicy(bypass) << true;

        // The block refuses all DNS; a tunnel without resolvers lets it through.
        QTest::newRow("a tunnel without resolvers")
            << FirewallPolicy(firewall::Blocked{}) << FirewallPolicy(tunnelBlock()) << false;
        // A block that let the local network through is more than the tunnel's table.
        FirewallExceptions lan;
        // Its accept rules for the local network would outlive any addition, so the narrower table
        // can be reached only by replacing the old one.
        lan.allowLocalNetwork = true;
        firewall::Connected narrower = resolvers;
        narrower.exceptions = {};
        QTest::newRow("a held block of other exceptions")
            << FirewallPolicy(firewall::Blocked{lan}) << FirewallPolicy(narrower) << false;
        // Additions cannot lift the block's dropping policy, which this tunnel must not have.
        firewall::Connected open = resolvers;
        open.killSwitch = false;
        QTest::newRow("a tunnel without the kill switch")
            << FirewallPolicy(firewall::Blocked{services()}) << FirewallPolicy(open) << false;
        QTest::newRow("a reconnect to another endpoint")
            << FirewallPolicy(resolvers) << FirewallPolicy([&] {
                   // Makes a changed copy in place. The accept rule for the old endpoint would
                   // have to go, which an addition cannot do.
                   firewall::Connected other = resolvers;
                   other.endpoint = QHostAddress(QStringLiteral("198.51.100.9"));
                   return other;
               }())
            << false;
    }
    void upgradeByAdditions() {
        QFETCH(FirewallPolicy, from);
        QFETCH(FirewallPolicy, to);
        QFETCH(bool, additionsOnly);
        const auto additions = TunnelFirewall::upgrade(from, to);
        // An empty result is the answer "not possible by additions", not an error, and the rows
        // marked false end here.
        QCOMPARE(additions.has_value(), additionsOnly);
        if (!additions)
            return;
        const QByteArray text = QJsonDocument(*additions).toJson(QJsonDocument::Compact);
        // Checked on the text, so a delete is found at whatever depth of the JSON it stands.
        QVERIFY2(!text.contains("\"delete\""), text.constData());
        // The additions may name addresses from either policy, so the check is given both lists.
        QList<QHostAddress> named = addressesOf(from);
        named << addressesOf(to);
        FirewallCommandsCheck check(kTunnel, named);
        QCOMPARE(check.problem(*additions), QString());

        // The block, then the additions, list the same rules as the tunnel's
        // table put in at once.
        if (::geteuid() != 0)
            QSKIP("loading the table needs root");
        // Two sets of commands must be loaded one after the other in the same namespace, and
        // standard input could carry just one of them, so they go through files.
        QTemporaryFile first, second;
        QVERIFY(first.open() && second.open());
        first.write(QJsonDocument(TunnelFirewall::commands(from)).toJson(QJsonDocument::Compact));
        second.write(text);
        // Without the flush nft could read a file whose contents are still in this process's
        // buffer.
        first.flush();
        second.flush();
        // For "sh -c" the arguments after the script begin at $0, so "$0" is the block and "$1"
        // the additions. The chain of && stops at the first refusal, which then shows as a failed
        // result.
        const ToolResult result = runTool({QStringLiteral("unshare"), QStringLiteral("--net"), QStringLiteral("sh"), QStringLiteral("-c"),
                                           QStringLiteral("nft -j -f \"$0\" && nft -j -f \"$1\" && nft list table inet corvanta"), first.fileName(),
                                           second.fileName()});
        QVERIFY2(result.ok(), qPrintable(result.standardError));
        QString error;
        const QString direct = loaded(TunnelFirewall::commands(to), &error);
        QVERIFY2(!direct.isEmpty(), qPrintable(error));
        // Rules added later may be listed further down than in a table built at once, so the lines
        // are compared without their order.
        QCOMPARE(sortedLines(result.standardOutput), sortedLines(direct));
    }

    // Off, and a tunnel without the kill switch or resolvers of its own,
    // need no table: the commands remove it, and succeed where there is none.
    void nothingToDoRemovesTheTable() {
        // tunnelBlock() has no resolvers, so turning off the kill switch leaves this tunnel
        // nothing to enforce.
        firewall::Connected bare = tunnelBlock();
        bare.killSwitch = false;
        for (const FirewallPolicy &policy : {FirewallPolicy(firewall::Off{}), FirewallPolicy(bare)}) {
            QVERIFY(!TunnelFirewall::needsTable(policy));
            // Equal to removal() itself, so applying such a policy also clears a table left from
            // an earlier one.
            QCOMPARE(TunnelFirewall::commands(policy), TunnelFirewall::removal());
        }
        if (::geteuid() != 0)
            QSKIP("loading the table needs root");
        // The new namespace has no such table, which is exactly the case where deleting it must
        // not fail.
        const ToolResult removed = runTool({QStringLiteral("unshare"), QStringLiteral("--net"), QStringLiteral("nft"), QStringLiteral("-j"),
                                            QStringLiteral("-f"), QStringLiteral("-")},
                                           QJsonDocument(TunnelFirewall::removal()).toJson(QJsonDocument::Compact));
        QVERIFY2(removed.ok(), qPrintable(removed.standardError));
    }

    // The check the fuzz target relies on sees what the firewall must never
    // write: another table, another command, an address nobody named.
    void checkCatchesForeignCommands_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("another table") << QByteArray("\"name\":\"corvanta\"") << QByteArray("\"name\":\"filter\"");
        // Only the opening is exchanged and its braces match in number, so the rest of the text
        // still closes them and stays valid JSON.
        QTest::newRow("flush") << QByteArray("{\"delete\":{\"table\"") << QByteArray("{\"flush\":{\"ruleset\"");
        QTest::newRow("an address not named") << QByteArray("203.0.113.7") << QByteArray("203.0.113.8");
        QTest::newRow("an address with a zone") << QByteArray("203.0.113.7") << QByteArray("fe80::1%eth0");
    }
    void checkCatchesForeignCommands() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        const firewall::Connected connected = tunnelBlock();
        QByteArray text = QJsonDocument(TunnelFirewall::commands(connected)).toJson(QJsonDocument::Compact);
        // Makes sure there is something to replace. If the wording of the commands changed, the
        // replacement would do nothing and the row would no longer test what its name says.
        QVERIFY(text.contains(from));
        text.replace(from, to);
        FirewallCommandsCheck check(kTunnel, addressesOf(connected));
        QVERIFY(!check.problem(QJsonDocument::fromJson(text).object()).isEmpty());
    }

    // An address enters a rule only in its plain form: one that carries a
    // zone gets no rule at all, one written unusually is written plainly.
    void addressesArePlain_data() {
        QTest::addColumn<QString>("address");
        // An empty string here means that the address may not enter any rule.
        QTest::addColumn<QString>("plain");
        QTest::newRow("IPv4") << QStringLiteral("192.0.2.10") << QStringLiteral("192.0.2.10");
        QTest::newRow("IPv6 in capitals with zeros") << QStringLiteral("2001:DB8:0:0::0010") << QStringLiteral("2001:db8::10");
        QTest::newRow("IPv6 with a zone") << QStringLiteral("fe80::1%eth0") << QString();
        // The zone carries a quote and a semicolon, text that would end a rule if it were ever
        // copied into one.
        QTest::newRow("IPv6 with a zone that ends the rule") << QStringLiteral("2001:db8::1%x\"; flush ruleset; #") << QString();
    }
    void addressesArePlain() {
        QFETCH(QString, address);
        QFETCH(QString, plain);
        QHostAddress parsed;
        parsed.setAddress(address);
        // Gives nothing for an address with a zone. For the others the text is rebuilt from the
        // parsed value, so 2001:DB8:0:0::0010 comes out as 2001:db8::10.
        const auto rendered = TunnelFirewall::plainAddress(parsed);
        QCOMPARE(rendered ? rendered->toString() : QString(), plain);

        firewall::Connected connected = tunnelBlock();
        // The same address goes into each place of the policy that takes one: endpoint, service,
        // resolver and, through redirectDns, the target of the rewriting.
        connected.endpoint = parsed;
        connected.exceptions.services = {{parsed, 443}};
        connected.dnsServers = {parsed};
        connected.redirectDns = true;
        const QJsonObject commands = TunnelFirewall::commands(connected);
        FirewallCommandsCheck check(kTunnel, {parsed});
        QCOMPARE(check.problem(commands), QString());
        const QByteArray text = QJsonDocument(commands).toJson(QJsonDocument::Compact);
        // A percent sign would mean that a zone came through, and "flush" that the text of the
        // last row did.
        QVERIFY2(!text.contains("flush") && !text.contains('%'), text.constData());
        // With a plain form the address must really turn up in the rules; otherwise dropping all
        // of them would pass too. Without one, the search is for what the rules would leave
        // behind: port 443 of the service, 51820 of the endpoint, and a dnat. A rule kept without
        // its address, open to any destination, would be caught by its port.
        if (!plain.isEmpty())
            QVERIFY(check.addressesSeen().contains(plain));
        else
            QVERIFY2(!text.contains("\"right\":443") && !text.contains("\"right\":51820") && !text.contains("{\"dnat\":"), text.constData());
    }
};

// No window is needed, so the tests also run where there is no display, including as root for the
// parts that load the table.
QTEST_GUILESS_MAIN(TestTunnelFirewall)
#include "test_tunnel_firewall.moc"
