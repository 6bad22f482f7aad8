// What a caller of the tunnel service may ask for: the settings of an
// activation are kept within what a tunnel needs, and a refusal names the
// setting, never the value.
#include "core/errors.h"
#include "platform/linux/tunnel_service_bus.h"
#include "tunneld/engine/activation_scope.h"

#include <QtTest>

using namespace corvanta;
namespace ts = corvanta::tunnel_service;

namespace {

// A key is 32 bytes in base64, which makes 44 characters with one padding sign at the end. The
// same form holds for the peer's key.
const QString kKey = QStringLiteral("YAnz5TF+lXXJte14tji3zlMNq+hd2rYUIgJBgB3fBmk=");
const QString kPeerKey = QStringLiteral("xTIBA5rboUvnH4htodjb6e697QjLERt1NAB4mZqp8Dg=");
// An address the machine has on one of its interfaces.
const QString kMachineAddress = QStringLiteral("192.168.7.7");

// A complete set that check accepts. Tests change or remove one setting of it, so a refusal can
// only come from that one change. MTU is left out, which shows that it is optional. Numbers are
// unsigned and switches are real booleans, because the type of a value is checked too.
QVariantMap goodSettings() {
    return {
        {ts::kPrivateKey, kKey},
        {ts::kAddress, QStringList{QStringLiteral("10.66.0.2/32")}},
        {ts::kDns, QStringList{QStringLiteral("10.66.0.1")}},
        {ts::kPeerPublicKey, kPeerKey},
        {ts::kEndpoint, QStringLiteral("203.0.113.7:51820")},
        {ts::kAllowedIps, QStringList{QStringLiteral("0.0.0.0/1"), QStringLiteral("128.0.0.0/1")}},
        {ts::kPersistentKeepalive, 25u},
        {ts::kKillSwitch, false},
        {ts::kAllowLocalNetwork, false},
        {ts::kServiceAddresses, QStringList{QStringLiteral("https://api.example.org/"), QStringLiteral("http://127.0.0.1:18081")}},
    };
}

QStringList many(int count) {
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << QStringLiteral("10.%1.0.0/16").arg(i);
    return entries;
}

} // namespace

// Checks ActivationScope from the caller's side: a map of settings goes in, and either a typed
// Activation comes out or an Error is thrown. The data-driven tests put one value into
// goodSettings, or take one out, and look at the result. scope covers what is accepted or refused
// and how the refusal reads, typedValues what an accepted value becomes, and requiredSettings what
// may not be missing. A new rule usually needs a row on both sides of its limit.
class TestActivationScope : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void goodSettingsMakeTheConfiguration() {
        const Activation activation = ActivationScope({QHostAddress(kMachineAddress)}).check(goodSettings());
        QCOMPARE(activation.config.privateKey, kKey);
        // The size is compared first: a failed QCOMPARE leaves the test, so first() is not reached
        // on an empty list.
        QCOMPARE(activation.config.addresses.size(), 1);
        QCOMPARE(activation.config.addresses.first().text(), QStringLiteral("10.66.0.2/32"));
        QCOMPARE(activation.config.dnsServers, QList<QHostAddress>{QHostAddress(QStringLiteral("10.66.0.1"))});
        QCOMPARE(activation.config.peerPublicKey, kPeerKey);
        QCOMPARE(activation.config.endpointText(), QStringLiteral("203.0.113.7:51820"));
        QCOMPARE(activation.config.allowedIps.size(), 2);
        QCOMPARE(activation.config.persistentKeepalive, 25);
        QVERIFY(!activation.killSwitch);
        // The endpoint is a literal address, so there is no name left to look up.
        QVERIFY(!activation.needsResolving());
        // The second address is a loopback one over plain http. It is accepted here, although
        // loopback is refused for the tunnel's address, resolvers and endpoint.
        QCOMPARE(activation.policy.serviceAddresses,
                 (QList<QUrl>{QUrl(QStringLiteral("https://api.example.org/")), QUrl(QStringLiteral("http://127.0.0.1:18081"))}));
    }

    // One row per value a caller might try; "" when it is within scope.
    void scope_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        // Holds only the beginning of the reason, without the sentence that precedes it in the
        // message. A row may therefore stop early, as "AllowedIPs entry 1 lies inside" does.
        QTest::addColumn<QString>("refusal");
        const auto list = [](std::initializer_list<const char *> entries) {
            QStringList values;
            for (const char *entry : entries)
                values << QString::fromLatin1(entry);
            return QVariant(values);
        };

        // One address of each family is the most a tunnel may have, each with the full length of
        // its family: 32 for IPv4, 128 for IPv6.
        QTest::newRow("IPv4 and IPv6 address") << ts::kAddress << list({"10.66.0.2/32", "fd00:66::2/128"}) << QString();
        QTest::newRow("address wider than a host") << ts::kAddress << list({"10.66.0.2/1"})
                                                   << QStringLiteral("Address entry 1 is not a host address");
        QTest::newRow("address without prefix") << ts::kAddress << list({"10.66.0.2"}) << QStringLiteral("Address entry 1 is not a host address");
        // Entries are counted from 1 in a refusal, and it is the later address of the same family
        // that is named.
        QTest::newRow("two IPv4 addresses") << ts::kAddress << list({"10.66.0.2/32", "10.66.0.3/32"})
                                            << QStringLiteral("Address entry 2 is a second address of its family");
        QTest::newRow("loopback address") << ts::kAddress << list({"127.0.0.2/32"}) << QStringLiteral("Address entry 1 is not a unicast address");
        // The first entry is good, so this row fails if only the first entry is looked at.
        QTest::newRow("link-local address") << ts::kAddress << list({"10.66.0.2/32", "fe80::2/128"})
                                            << QStringLiteral("Address entry 2 is not a unicast address");
        QTest::newRow("multicast address") << ts::kAddress << list({"239.1.1.1/32"}) << QStringLiteral("Address entry 1 is not a unicast address");
        // The same address as kMachineAddress, which scope() hands to the ActivationScope. The two
        // must stay equal, or this row would be accepted.
        QTest::newRow("machine's own address") << ts::kAddress << list({"192.168.7.7/32"})
                                               << QStringLiteral("Address entry 1 is already an address of this machine");
        // A leading zero reads as octal to some parsers: refused wherever an
        // address or a length is given.
        QTest::newRow("address with a leading zero") << ts::kAddress << list({"010.66.0.2/32"})
                                                     << QStringLiteral("Address entry 1 is not a host address");
        QTest::newRow("route length with a leading zero") << ts::kAllowedIps << list({"10.0.0.0/08"})
                                                           << QStringLiteral("AllowedIPs entry 1 is not an address with a prefix length");
        QTest::newRow("DNS with a leading zero") << ts::kDns << list({"10.66.0.01"}) << QStringLiteral("DNS entry 1 is not an address");
        QTest::newRow("endpoint with a leading zero") << ts::kEndpoint << QVariant(QStringLiteral("203.0.113.07:51820"))
                                                      << QStringLiteral("Endpoint holds a malformed address");
        // A required list that is present but empty is refused as well; requiredSettings covers
        // the case where the key is absent.
        QTest::newRow("no address") << ts::kAddress << list({}) << QStringLiteral("Address is empty");
        // QVariant would turn a single string into a list of one entry by itself, so this row
        // holds only while the type is checked before any conversion.
        QTest::newRow("address as text") << ts::kAddress << QVariant(QStringLiteral("10.66.0.2/32"))
                                         << QStringLiteral("Address is not an array of strings");

        QTest::newRow("default routes") << ts::kAllowedIps << list({"0.0.0.0/0", "::/0"}) << QString();
        QTest::newRow("loopback range") << ts::kAllowedIps << list({"0.0.0.0/1", "127.0.0.0/8"})
                                        << QStringLiteral("AllowedIPs entry 2 lies inside a loopback, link-local or multicast range");
        QTest::newRow("link-local host") << ts::kAllowedIps << list({"169.254.1.1/32"}) << QStringLiteral("AllowedIPs entry 1 lies inside");
        QTest::newRow("IPv6 multicast") << ts::kAllowedIps << list({"ff02::/16"}) << QStringLiteral("AllowedIPs entry 1 lies inside");
        QTest::newRow("unspecified") << ts::kAllowedIps << list({"0.0.0.0/32"}) << QStringLiteral("AllowedIPs entry 1 is the unspecified address");
        // The entry begins with a valid route, so the match must cover the whole text and not just
        // its start.
        QTest::newRow("a line break") << ts::kAllowedIps << list({"10.0.0.0/8\nPostUp = touch /tmp/owned"})
                                      << QStringLiteral("AllowedIPs entry 1 is not an address with a prefix length");
        // 17 and 16 entries stand on the two sides of the limit.
        QTest::newRow("too many routes") << ts::kAllowedIps << QVariant(many(17)) << QStringLiteral("AllowedIPs has more than 16 entries");
        QTest::newRow("as many routes as allowed") << ts::kAllowedIps << QVariant(many(16)) << QString();

        QTest::newRow("loopback DNS") << ts::kDns << list({"127.0.0.53"}) << QStringLiteral("DNS entry 1 is a loopback address");
        QTest::newRow("link-local DNS") << ts::kDns << list({"10.66.0.1", "fe80::1"}) << QStringLiteral("DNS entry 2 is a link-local address");
        QTest::newRow("unspecified DNS") << ts::kDns << list({"::"}) << QStringLiteral("DNS entry 1 is the unspecified address");
        QTest::newRow("IPv4 as IPv6 DNS") << ts::kDns << list({"::ffff:127.0.0.1"}) << QStringLiteral("DNS entry 1 is not an address");
        QTest::newRow("DNS name") << ts::kDns << list({"null"}) << QStringLiteral("DNS entry 1 is not an address");
        // Resolvers are optional: an empty list is accepted, unlike an empty Address.
        QTest::newRow("no DNS") << ts::kDns << list({}) << QString();

        // Only the form of a name can be judged here. The addresses it resolves to are judged
        // later, see resolvedEndpoint.
        QTest::newRow("host name endpoint") << ts::kEndpoint << QVariant(QStringLiteral("vpn.example.org:51820")) << QString();
        // The brackets part the colons of the address from the one before the port.
        QTest::newRow("IPv6 endpoint") << ts::kEndpoint << QVariant(QStringLiteral("[2001:db8::7]:51820")) << QString();
        QTest::newRow("loopback endpoint") << ts::kEndpoint << QVariant(QStringLiteral("127.0.0.1:51820"))
                                           << QStringLiteral("Endpoint is a loopback address");
        QTest::newRow("multicast endpoint") << ts::kEndpoint << QVariant(QStringLiteral("[ff02::1]:51820"))
                                            << QStringLiteral("Endpoint is a multicast or broadcast address");
        QTest::newRow("endpoint without port") << ts::kEndpoint << QVariant(QStringLiteral("203.0.113.7"))
                                               << QStringLiteral("Endpoint is not of the form host:port");
        // Port 0 is refused with the same words as a missing port.
        QTest::newRow("endpoint port 0") << ts::kEndpoint << QVariant(QStringLiteral("203.0.113.7:0"))
                                         << QStringLiteral("Endpoint is not of the form host:port");
        QTest::newRow("malformed endpoint name") << ts::kEndpoint << QVariant(QStringLiteral("-vpn.example.org:51820"))
                                                 << QStringLiteral("Endpoint holds a malformed host name");

        // Well-formed base64, but eight characters hold far fewer than 32 bytes, so it is the
        // decoded length that counts.
        QTest::newRow("short key") << ts::kPrivateKey << QVariant(QStringLiteral("c2hvcnQ=")) << QStringLiteral("PrivateKey is not a key of 32 bytes");
        QTest::newRow("peer key with a line") << ts::kPeerPublicKey << QVariant(kPeerKey + QStringLiteral("\nEndpoint = 1.2.3.4:1"))
                                              << QStringLiteral("PeerPublicKey is not a key of 32 bytes");
        // Cut to 16 bits, 70000 would become 4464 (70000 - 65536) and look valid, so the limit has
        // to be checked on the full number.
        QTest::newRow("keepalive too long") << ts::kPersistentKeepalive << QVariant(70000u)
                                            << QStringLiteral("PersistentKeepalive is more than 65535 seconds");
        QTest::newRow("fixed MTU") << ts::kMtu << QVariant(1280u) << QString();
        // 0 lies outside the range of 576 to 9000 but is accepted with a meaning of its own, so it
        // must be let through before the range is checked. The next two rows lie one byte outside
        // either end.
        QTest::newRow("MTU from the path") << ts::kMtu << QVariant(0u) << QString();
        QTest::newRow("MTU too small") << ts::kMtu << QVariant(575u) << QStringLiteral("MTU is not between 576 and 9000 bytes");
        QTest::newRow("MTU too large") << ts::kMtu << QVariant(9001u) << QStringLiteral("MTU is not between 576 and 9000 bytes");
        QTest::newRow("MTU as text") << ts::kMtu << QVariant(QStringLiteral("1280")) << QStringLiteral("MTU is not an unsigned 32-bit number");
        // Converted by QVariant, any text but an empty one, "0" or "false" counts as true, so
        // "yes" would switch it on. The type is checked instead.
        QTest::newRow("kill switch as text") << ts::kKillSwitch << QVariant(QStringLiteral("yes")) << QStringLiteral("KillSwitch is not a boolean");
        QTest::newRow("service not on the web") << ts::kServiceAddresses << list({"file:///etc/shadow"})
                                                << QStringLiteral("ServiceAddresses entry 1 is not an http or https address");
        // An IPv6 zone is text about an interface of this machine: refused
        // wherever an address is given, without a word of it in the refusal.
        QTest::newRow("service address with a zone") << ts::kServiceAddresses << list({"http://[2001:db8::1%25eth0]:8080/"})
                                                     << QStringLiteral("ServiceAddresses entry 1 carries an IPv6 zone");
        // In a URL %25 stands for the percent sign that starts a zone. Decoded, this zone holds a
        // quotation mark, semicolons and a hash sign. The expected text stops after the entry
        // number, so the row asks for a refusal of that entry and leaves its reason open.
        QTest::newRow("service address with a zone that ends a rule")
            << ts::kServiceAddresses << list({"https://api.example.org/", "http://[2001:db8::1%25x%22;flush%20ruleset;%23]/"})
            << QStringLiteral("ServiceAddresses entry 2 ");
        QTest::newRow("service address, link-local with a zone") << ts::kServiceAddresses << list({"http://[fe80::1%25lan0]/"})
                                                                 << QStringLiteral("ServiceAddresses entry 1 carries an IPv6 zone");
        QTest::newRow("service address, plain IPv6") << ts::kServiceAddresses << list({"http://[2001:db8::1]:8080/"}) << QString();
        QTest::newRow("service address, IPv4 dressed as IPv6") << ts::kServiceAddresses << list({"http://[::ffff:10.0.0.1]/"})
                                                   << QStringLiteral("ServiceAddresses entry 1 holds a malformed");
        // Outside a URL the zone follows a bare percent sign, so the rows from here on do not
        // write %25.
        QTest::newRow("endpoint with a zone") << ts::kEndpoint << QVariant(QStringLiteral("[2001:db8::7%eth0]:51820"))
                                              << QStringLiteral("Endpoint carries an IPv6 zone");
        QTest::newRow("DNS with a zone") << ts::kDns << list({"10.66.0.1", "2001:db8::53%eth0"}) << QStringLiteral("DNS entry 2 carries an IPv6 zone");
        QTest::newRow("address with a zone") << ts::kAddress << list({"fd00:66::2%wg0/128"}) << QStringLiteral("Address entry 1 carries an IPv6 zone");
        QTest::newRow("allowed IPs with a zone") << ts::kAllowedIps << list({"0.0.0.0/0", "2001:db8::%eth0/32"})
                                                 << QStringLiteral("AllowedIPs entry 2 carries an IPv6 zone");
        // This key is not in goodSettings, so scope() adds it to a set that is otherwise good. An
        // unknown setting is refused rather than passed over in silence, and its name may appear
        // in the message.
        QTest::newRow("unknown setting") << QStringLiteral("PostUp") << QVariant(QStringLiteral("touch /tmp/owned"))
                                         << QStringLiteral("the setting PostUp is not known");
    }
    void scope() {
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        QVariantMap settings = goodSettings();
        // insert replaces the good value under the same key, or adds the key when goodSettings
        // lacks it, as for MTU.
        settings.insert(setting, value);
        const ActivationScope scope({QHostAddress(kMachineAddress)});
        // Stays empty when check does not throw, which is how an accepted value is told from a
        // refused one below.
        QString error;
        try {
            scope.check(settings);
        } catch (const Error &e) {
            error = e.message();
        }
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
            return;
        }
        QVERIFY2(error.startsWith(QStringLiteral("The tunnel settings were refused: ") + refusal), qPrintable(error));
        // Nothing of the value comes back.
        const QStringList values = value.metaType().id() == QMetaType::QStringList ? value.toStringList() : QStringList{value.toString()};
        for (const QString &entry : values) {
            // Texts of up to three characters are passed over, since something as short as "::" or
            // "575" could stand in a message by chance. "9001" has four and is looked for.
            if (entry.size() > 3)
                QVERIFY2(!error.contains(entry), qPrintable(error));
        }
        // The loop above finds only an entry quoted whole. These pieces of the zones used in the
        // rows would also show a message that quotes just a part.
        for (const char *zone : {"eth0", "lan0", "wg0", "flush", "%"})
            QVERIFY2(!error.contains(QLatin1String(zone)), qPrintable(error));
    }

    // The configuration holds the checked values as they were given, in their
    // order; a route loses its host bits, an address is written plainly.
    void typedValues_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("configured");
        QTest::newRow("routes in their order")
            << ts::kAllowedIps << QVariant(QStringList{QStringLiteral("128.0.0.0/1"), QStringLiteral("::/0"), QStringLiteral("10.1.2.3/8")})
            << QStringLiteral("128.0.0.0/1, ::/0, 10.0.0.0/8");
        QTest::newRow("addresses of both families") << ts::kAddress
                                                    << QVariant(QStringList{QStringLiteral("fd00:66::2/128"), QStringLiteral("10.66.0.2/32")})
                                                    << QStringLiteral("fd00:66::2/128, 10.66.0.2/32");
        // The upper-case letters come back in lower case, because the text is made anew from the
        // parsed address.
        QTest::newRow("resolvers in their order") << ts::kDns << QVariant(QStringList{QStringLiteral("2001:DB8::53"), QStringLiteral("10.66.0.1")})
                                                  << QStringLiteral("2001:db8::53, 10.66.0.1");
        // The brackets go, the letters become lower case and the spare zero group is folded into
        // "::".
        QTest::newRow("IPv6 endpoint") << ts::kEndpoint << QVariant(QStringLiteral("[2001:DB8:0::7]:443")) << QStringLiteral("2001:db8::7 443");
        QTest::newRow("host name endpoint") << ts::kEndpoint << QVariant(QStringLiteral("vpn.example.org:65535"))
                                            << QStringLiteral("vpn.example.org 65535");
        // The largest value that is accepted; the refusal in scope_data speaks of more than 65535.
        QTest::newRow("longest keepalive") << ts::kPersistentKeepalive << QVariant(65535u) << QStringLiteral("65535");
        QTest::newRow("no keepalive") << ts::kPersistentKeepalive << QVariant(0u) << QStringLiteral("0");
    }
    void typedValues() {
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(QString, configured);
        QVariantMap settings = goodSettings();
        settings.insert(setting, value);
        // No machine addresses are given here, so no row can be refused for using one.
        const WgConfig config = ActivationScope().check(settings).config;
        const auto prefixes = [](const QList<WgPrefix> &list) {
            QStringList texts;
            for (const WgPrefix &prefix : list)
                texts << prefix.text();
            return texts.join(QStringLiteral(", "));
        };
        QString actual;
        if (setting == ts::kAllowedIps) {
            actual = prefixes(config.allowedIps);
        } else if (setting == ts::kAddress) {
            actual = prefixes(config.addresses);
        } else if (setting == ts::kDns) {
            QStringList texts;
            for (const QHostAddress &address : config.dnsServers)
                texts << address.toString();
            actual = texts.join(QStringLiteral(", "));
        } else if (setting == ts::kEndpoint) {
            // Host and port are joined by a blank, since a colon could not be told from those of
            // an IPv6 address.
            actual = config.endpointHost + QLatin1Char(' ') + QString::number(config.endpointPort);
        } else {
            // Whatever is not named above is compared as the keepalive, so a row for another
            // setting needs a branch of its own first.
            actual = QString::number(config.persistentKeepalive);
        }
        QCOMPARE(actual, configured);
        // An accepted resolver must end up in dnsServers, not among the entries set aside.
        QVERIFY(config.ignoredDnsEntries.isEmpty());
    }

    void requiredSettings_data() {
        QTest::addColumn<QString>("setting");
        // The settings without which check throws. The other keys of goodSettings, such as the
        // resolvers and the keepalive, are not claimed to be required.
        for (const QString &key : {ts::kPrivateKey, ts::kAddress, ts::kPeerPublicKey, ts::kEndpoint, ts::kAllowedIps})
            QTest::newRow(qPrintable(key)) << key;
    }
    void requiredSettings() {
        QFETCH(QString, setting);
        QVariantMap settings = goodSettings();
        settings.remove(setting);
        QVERIFY_THROWS_EXCEPTION(Error, ActivationScope().check(settings));
    }

    // A host name endpoint is resolved by the service: the first address it
    // may have is taken.
    void resolvedEndpoint() {
        // Two addresses that may not be used, loopback and link-local, come before two that may.
        // The IPv6 one is expected because it comes first of those, so the order of the list
        // decides and IPv4 is not preferred.
        const QList<QHostAddress> resolved{QHostAddress(QStringLiteral("127.0.1.1")), QHostAddress(QStringLiteral("fe80::7")),
                                           QHostAddress(QStringLiteral("2001:db8::7")), QHostAddress(QStringLiteral("203.0.113.7"))};
        // With value_or an empty result is compared as a null address, so the test fails with a
        // message instead of reading an optional without a value.
        QCOMPARE(ActivationScope::usableEndpoint(resolved).value_or(QHostAddress()), QHostAddress(QStringLiteral("2001:db8::7")));
        // mid(0, 2) leaves just the loopback and the link-local address, and the result must then
        // be empty rather than a fallback to one of them.
        QVERIFY(!ActivationScope::usableEndpoint(resolved.mid(0, 2)).has_value());
    }
};

// Runs on a QCoreApplication, so the tests need no display. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestActivationScope)
#include "test_activation_scope.moc"
