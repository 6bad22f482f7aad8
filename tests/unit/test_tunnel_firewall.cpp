// The tunnel's firewall table as text: what the block lets through for each
// kind of start, and that nftables takes every one of them (in a network
// namespace of its own, where root may make one).
#include "platform/linux/tunnel_firewall.h"
#include "support/netns_lab.h"

#include <QtTest>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// The common starting point: kill switch on, an IPv4 endpoint, and no services, DNS servers or
// local network. Each caller gets its own copy and changes just what its case is about. The mark
// and the endpoint's port are both 51820 here, so a case that must tell them apart has to change
// one.
TunnelFirewall tunnelBlock() {
    TunnelFirewall firewall;
    firewall.interfaceName = QStringLiteral("corvanta0");
    firewall.fwMark = 51820;
    firewall.killSwitch = true;
    firewall.endpoint = QHostAddress(QStringLiteral("203.0.113.7"));
    firewall.endpointPort = 51820;
    return firewall;
}

// Written with the tabs and line break of the table, so that they can be joined with neighbouring
// lines to check positions too.
const QString kLocalV4 = QStringLiteral("\t\tip daddr { 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16, 169.254.0.0/16, 224.0.0.0/24 } accept\n");
const QString kLocalV6 = QStringLiteral("\t\tip6 daddr { fe80::/10, ff02::/16 } accept\n");

} // namespace

// Needed for TunnelFirewall to serve as a column type in rulesPerStart_data() and to be fetched
// from it.
Q_DECLARE_METATYPE(corvanta::TunnelFirewall)

class TestTunnelFirewall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole table for a start with the kill switch, the client's
    // services and nothing else.
    void tunnelBlockInFull() {
        TunnelFirewall firewall = tunnelBlock();
        // The second service is on the loopback address. It gets no line of its own in the
        // expected text, because the rule for "lo" already lets it through.
        firewall.services = {{QHostAddress(QStringLiteral("198.51.100.4")), 443}, {QHostAddress(QStringLiteral("127.0.0.1")), 18080}};
        // Compared as a whole because order counts: nftables takes the first verdict that ends the
        // chain, so every accept must stand before "counter drop". The table is declared before it
        // is deleted, since deleting one that does not exist would fail the load. The endpoint
        // needs mark, address and port together. No DNS chain appears, as no DNS server is set.
        QCOMPARE(firewall.ruleset(),
                 QStringLiteral("table inet corvanta\n"
                                "delete table inet corvanta\n"
                                "table inet corvanta {\n"
                                "\tchain killswitch {\n"
                                "\t\ttype filter hook output priority filter; policy drop;\n"
                                "\t\toifname \"lo\" accept\n"
                                "\t\toifname \"corvanta0\" accept\n"
                                "\t\tmeta mark 51820 ip daddr 203.0.113.7 udp dport 51820 accept\n"
                                "\t\tmeta nfproto ipv4 udp sport 68 udp dport 67 accept\n"
                                "\t\tmeta nfproto ipv6 udp sport 546 udp dport 547 accept\n"
                                "\t\tip6 daddr { fe80::/10, ff02::/16 } icmpv6 type { nd-router-solicit, nd-router-advert, nd-neighbor-solicit, "
                                "nd-neighbor-advert, nd-redirect, mld-listener-query, mld-listener-report, mld-listener-done, mld2-listener-report } accept\n"
                                "\t\ticmpv6 type { nd-neighbor-solicit, nd-neighbor-advert } ip6 hoplimit 255 accept\n"
                                "\t\tip daddr 198.51.100.4 tcp dport 443 accept\n"
                                "\t\tcounter drop\n"
                                "\t}\n"
                                "\tchain killswitch_forward {\n"
                                "\t\ttype filter hook forward priority filter; policy drop;\n"
                                "\t\toifname \"corvanta0\" accept\n"
                                "\t\tiifname \"corvanta0\" ct state established,related accept\n"
                                "\t\tcounter drop\n"
                                "\t}\n"
                                "}\n"));
    }

    // Each kind of start: lines that must be in the table and lines that
    // must not.
    void rulesPerStart_data() {
        // A row holds the settings, the pieces of text the table must contain and those it must
        // not. Either list may be empty.
        QTest::addColumn<TunnelFirewall>("firewall");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        TunnelFirewall v6Endpoint = tunnelBlock();
        v6Endpoint.endpoint = QHostAddress(QStringLiteral("2001:db8::7"));
        // Differs from the mark, which stays 51820, so the expected line shows which number goes
        // where.
        v6Endpoint.endpointPort = 4500;
        // The second absent line would let marked packets go to any address. The mark must not be
        // enough without the endpoint.
        QTest::newRow("IPv6 endpoint") << v6Endpoint << QStringList{QStringLiteral("\t\tmeta mark 51820 ip6 daddr 2001:db8::7 udp dport 4500 accept\n")}
                                       << QStringList{QStringLiteral("ip daddr 203.0.113.7"), QStringLiteral("\t\tmeta mark 51820 accept\n")};

        TunnelFirewall services = tunnelBlock();
        // One service for each address family and one on loopback, which again must get no rule.
        // "udp dport 8443" is absent because services are opened for TCP alone.
        services.services = {{QHostAddress(QStringLiteral("192.0.2.10")), 8443},
                             {QHostAddress(QStringLiteral("2001:db8::10")), 443},
                             {QHostAddress(QStringLiteral("::1")), 18081}};
        QTest::newRow("services, both families") << services
                                                 << QStringList{QStringLiteral("\t\tip daddr 192.0.2.10 tcp dport 8443 accept\n"),
                                                                QStringLiteral("\t\tip6 daddr 2001:db8::10 tcp dport 443 accept\n")}
                                                 << QStringList{QStringLiteral("::1 tcp"), QStringLiteral("udp dport 8443")};

        TunnelFirewall local = tunnelBlock();
        local.allowLocalNetwork = true;
        // The pieces are joined on purpose to check places as well as presence. In the output
        // chain the local ranges come last before the drop, and in the forward chain they follow
        // the rule for established connections.
        QTest::newRow("local network allowed") << local << QStringList{QStringLiteral("accept\n") + kLocalV4 + kLocalV6 + QStringLiteral("\t\tcounter drop\n\t}\n\tchain killswitch_forward"),
                                                                       QStringLiteral("established,related accept\n") + kLocalV4 + kLocalV6}
                                               << QStringList{};
        QTest::newRow("local network not allowed") << tunnelBlock() << QStringList{} << QStringList{kLocalV4, kLocalV6};

        // The block without a tunnel: the row expects no interface name, no mark and no DNS chain,
        // and a forward chain that drops everything. Loopback and the services stay open.
        TunnelFirewall alone = tunnelBlock().blockAlone();
        alone.services = {{QHostAddress(QStringLiteral("192.0.2.10")), 443}};
        QTest::newRow("block alone") << alone
                                     << QStringList{QStringLiteral("\t\toifname \"lo\" accept\n"), QStringLiteral("\t\tip daddr 192.0.2.10 tcp dport 443 accept\n"),
                                                    QStringLiteral("\tchain killswitch_forward {\n\t\ttype filter hook forward priority filter; policy drop;\n\t\tcounter drop\n")}
                                     << QStringList{QStringLiteral("corvanta0"), QStringLiteral("meta mark"), QStringLiteral("chain dns")};

        // Built from the defaults and not from tunnelBlock(), so the kill switch stays off and the
        // table must hold no chain with a drop policy.
        TunnelFirewall redirect;
        redirect.interfaceName = QStringLiteral("corvanta0");
        redirect.dnsServers = {QHostAddress(QStringLiteral("10.66.0.1"))};
        // There is one IPv4 server, yet a dns6 chain is expected as well.
        QTest::newRow("DNS redirection without the kill switch")
            << redirect << QStringList{QStringLiteral("dnat ip to 10.66.0.1\n"), QStringLiteral("\tchain dns6 {\n")}
            << QStringList{QStringLiteral("chain killswitch"), QStringLiteral("policy drop")};
    }
    void rulesPerStart() {
        QFETCH(TunnelFirewall, firewall);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QString text = firewall.ruleset();
        // Every table starts with the removal text, so loading one replaces whatever an earlier
        // start left behind instead of adding to it.
        QVERIFY(text.startsWith(TunnelFirewall::removal()));
        // Each entry is matched as plain text, tabs and line breaks included. On failure the whole
        // table is printed with the entry.
        for (const QString &line : present)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
        for (const QString &line : absent)
            QVERIFY2(!text.contains(line), qPrintable(line + QStringLiteral(" in:\n") + text));

        // nftables takes it as it is, in a namespace thrown away afterwards.
        if (::geteuid() != 0)
            QSKIP("loading the table needs root");
        // The rules go in through standard input, which "-f -" makes nft read. unshare --net gives
        // that one process its own network namespace, so the machine's own firewall is not
        // touched. Without root a row is skipped only at this point, after its text has been
        // checked.
        const ToolResult loaded = runTool({QStringLiteral("unshare"), QStringLiteral("--net"), QStringLiteral("nft"), QStringLiteral("-f"), QStringLiteral("-")},
                                          text.toUtf8());
        // Prints nft's complaint together with the table, as nft refers to positions in that text.
        QVERIFY2(loaded.ok(), qPrintable(loaded.standardError + text));
    }
};

QTEST_GUILESS_MAIN(TestTunnelFirewall)
#include "test_tunnel_firewall.moc"
