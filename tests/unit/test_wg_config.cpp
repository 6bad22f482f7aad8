/*
 * Checks how the client's WireGuard configuration text is parsed, what is written back for `wg
 * setconf`, and which interface names are accepted. configText() builds the text from separate
 * values and goodText() fills it with valid ones, so that a test can change a single part. The
 * text goes through parseWgConfig(), which either yields a WgConfig whose fields are compared or
 * throws an Error whose message is compared word for word. The messages name line numbers, so the
 * layout of configText() and the expected reasons must change together.
 */
#include "core/errors.h"
#include "platform/linux/wg_config.h"
#include "tunneld/engine/wg_interface.h"

#include <QTest>

using namespace corvanta;

namespace {

// Well-formed keys (32 bytes each); not real ones.
const QString kPrivate = QStringLiteral("cGxhaW4tdGVzdC1wcml2YXRlLWtleS0zMi1ieXRlcyE=");
// Differs from kPrivate, so a parser that mixed up the two keys would fail the comparisons.
const QString kPublic = QStringLiteral("cGxhaW4tdGVzdC1wdWJsaWMta2V5LS0zMi1ieXRlcyE=");

// The text exactly as the client builds it.
QString configText(const QString &privateKey, const QString &address, const QString &dns, const QString &publicKey,
                   const QString &allowedIps, const QString &keepalive, const QString &endpoint) {
    // Values are pasted in unescaped, so a line break inside one adds a line. Undisturbed, the
    // lines are: 1 [Interface], 2 PrivateKey, 3 Address, 4 DNS, 5 empty, 6 [Peer], 7 PublicKey, 8
    // AllowedIPs, 9 PersistentKeepalive, 10 Endpoint, 11 blanks only. The parser must accept that
    // last line of blanks.
    return QStringLiteral("[Interface]\nPrivateKey = ") + privateKey + QStringLiteral("\nAddress = ") + address
           + QStringLiteral("\nDNS = ") + dns + QStringLiteral("\n\n[Peer]\nPublicKey = ") + publicKey
           + QStringLiteral("\nAllowedIPs = ") + allowedIps + QStringLiteral("\nPersistentKeepalive = ") + keepalive
           + QStringLiteral("\nEndpoint = ") + endpoint + QStringLiteral("\n        ");
}

// Only the allowed addresses can be varied, as they are what differs between the kill switch being
// on and off.
QString goodText(const QString &allowedIps = QStringLiteral("0.0.0.0/1, 128.0.0.0/1")) {
    return configText(kPrivate, QStringLiteral("10.66.0.2/32"), QStringLiteral("10.66.0.1"), kPublic, allowedIps,
                      QStringLiteral("25"), QStringLiteral("203.0.113.7:51820"));
}

// Keeps the order of the list, so comparisons also check that prefixes stay in the order of the
// text.
QStringList texts(const QList<WgPrefix> &prefixes) {
    QStringList out;
    for (const auto &p : prefixes)
        out << p.text();
    return out;
}

} // namespace

class TestWgConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two /1 routes together cover every IPv4 address, 0 to 127 and 128 to 255 in the first
    // number, yet neither may count as a default route.
    void killSwitchOffGivesTwoHalfRoutes() {
        const WgConfig config = parseWgConfig(goodText());
        QCOMPARE(config.privateKey, kPrivate);
        QCOMPARE(config.peerPublicKey, kPublic);
        QCOMPARE(texts(config.addresses), QStringList{QStringLiteral("10.66.0.2/32")});
        QCOMPARE(config.dnsServers, QList<QHostAddress>{QHostAddress(QStringLiteral("10.66.0.1"))});
        QCOMPARE(texts(config.allowedIps), (QStringList{QStringLiteral("0.0.0.0/1"), QStringLiteral("128.0.0.0/1")}));
        QVERIFY(!config.allowedIps[0].isDefaultRoute());
        QCOMPARE(config.persistentKeepalive, 25);
        QCOMPARE(config.endpointText(), QStringLiteral("203.0.113.7:51820"));
        QCOMPARE(config.endpointAddress(), std::optional<QHostAddress>(QHostAddress(QStringLiteral("203.0.113.7"))));
    }

    // Both prefixes have length 0, so isDefaultRoute() is true for each and only isIpv6() tells
    // them apart.
    void killSwitchOnGivesBothDefaultRoutes() {
        const WgConfig config = parseWgConfig(goodText(QStringLiteral("0.0.0.0/0, ::/0")));
        QCOMPARE(texts(config.allowedIps), (QStringList{QStringLiteral("0.0.0.0/0"), QStringLiteral("::/0")}));
        QVERIFY(config.allowedIps[0].isDefaultRoute() && !config.allowedIps[0].isIpv6());
        QVERIFY(config.allowedIps[1].isDefaultRoute() && config.allowedIps[1].isIpv6());
    }

    // `wg setconf` gets the keys and the peer only: it does not know Address and DNS.
    void setconfTextLeavesOutAddressAndDns() {
        const QByteArray text = parseWgConfig(goodText()).wgSetconfText();
        // Compared byte for byte. Endpoint comes before PersistentKeepalive here but after it in
        // the input, so the text is written from the parsed fields and not copied from the source
        // lines.
        QCOMPARE(text, QByteArray("[Interface]\nPrivateKey = ") + kPrivate.toLatin1()
                           + "\n\n[Peer]\nPublicKey = " + kPublic.toLatin1()
                           + "\nAllowedIPs = 0.0.0.0/1, 128.0.0.0/1\nEndpoint = 203.0.113.7:51820\n"
                             "PersistentKeepalive = 25\n");
    }

    // Each row replaces the value of one line in goodText(). Lists are expected with a single
    // blank between entries, whatever separated them in the input.
    void valuesAreNormalised_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address without prefix") << "Address" << "10.66.0.2" << "10.66.0.2/32";
        QTest::newRow("two addresses") << "Address" << "10.66.0.2/24,fd00::2/64" << "10.66.0.2/24 fd00::2/64";
        QTest::newRow("route host bits cleared") << "AllowedIPs" << "10.66.0.5/24" << "10.66.0.0/24";
        QTest::newRow("ipv6 route") << "AllowedIPs" << "fd00::7/64" << "fd00::/64";
        QTest::newRow("endpoint ipv6") << "Endpoint" << "[fd00::1]:51820" << "[fd00::1]:51820";
        QTest::newRow("endpoint host name") << "Endpoint" << "vpn.example.test:443" << "vpn.example.test:443";
        QTest::newRow("dns two servers") << "DNS" << "10.66.0.1, fd00::1" << "10.66.0.1 fd00::1";
        QTest::newRow("dns empty") << "DNS" << "" << "";
        // The word null is dropped like an empty value, giving an empty server list and not an
        // error.
        QTest::newRow("dns null is left out") << "DNS" << "null" << "";
        QTest::newRow("keepalive empty is off") << "PersistentKeepalive" << "" << "0";
    }
    void valuesAreNormalised() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QString text = goodText();
        // With (?m) the ^ and $ match at each line, so exactly the named line is replaced. If a
        // field name matched nothing, the good text would be parsed unchanged. A backslash before
        // a digit in a row's value would be taken as a reference to a capture.
        const QRegularExpression line(QStringLiteral("(?m)^") + field + QStringLiteral(" = .*$"));
        text.replace(line, field + QStringLiteral(" = ") + value);
        const WgConfig config = parseWgConfig(text);
        QString actual;
        if (field == QLatin1String("Address"))
            actual = texts(config.addresses).join(QLatin1Char(' '));
        else if (field == QLatin1String("AllowedIPs"))
            actual = texts(config.allowedIps).join(QLatin1Char(' '));
        else if (field == QLatin1String("Endpoint"))
            actual = config.endpointText();
        else if (field == QLatin1String("PersistentKeepalive"))
            actual = QString::number(config.persistentKeepalive);
        else {
            // Any field without a branch of its own ends here and is compared with the DNS
            // servers, so a row for a new field needs a new branch above.
            QStringList dns;
            for (const auto &a : config.dnsServers)
                dns << a.toString();
            actual = dns.join(QLatin1Char(' '));
        }
        QCOMPARE(actual, expected);
    }

    // Values go to `ip` and `wg` as arguments and into the file `wg` reads: a
    // value that could add a line, an option or another key is refused, and
    // the reason never repeats the private key.
    void malformedTextIsRefused_data() {
        // The reason is the message without its fixed opening, which malformedTextIsRefused() puts
        // in front.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        // Valid values for the arguments a row does not test, so that only the broken one can
        // cause the refusal.
        const QString a = QStringLiteral("10.66.0.2/32"), d = QStringLiteral("10.66.0.1"),
                      x = QStringLiteral("0.0.0.0/1, 128.0.0.0/1"), k = QStringLiteral("25"),
                      e = QStringLiteral("203.0.113.7:51820");
        QTest::newRow("empty private key") << configText("", a, d, kPublic, x, k, e) << "PrivateKey is empty";
        // Swapping the last of the 44 characters keeps the length right, so a check of the length
        // alone would let this key through.
        QTest::newRow("private key not base64") << configText(kPrivate.left(43) + "!", a, d, kPublic, x, k, e)
                                                << "PrivateKey is not a WireGuard key";
        QTest::newRow("line break in private key")
            << configText(kPrivate + "\nPostUp = touch /tmp/x", a, d, kPublic, x, k, e) << "line 3 holds an unknown key in [Interface]";
        // The slipped-in DNS line comes before the real one. Refusing the repeat means that
        // neither the first nor the last can quietly win.
        QTest::newRow("line break in address") << configText(kPrivate, a + "\nDNS = 1.1.1.1", d, kPublic, x, k, e)
                                               << "DNS appears twice";
        QTest::newRow("second peer in endpoint")
            << configText(kPrivate, a, d, kPublic, x, k, e + "\n[Peer]\nPublicKey = " + kPublic) << "the section [Peer] appears twice";
        // The carriage return sits at the end of the value, where trimming would hide it; it has
        // to be refused, not stripped.
        QTest::newRow("carriage return") << configText(kPrivate, a + "\r", d, kPublic, x, k, e) << "line 3 holds a control character";
        QTest::newRow("nul in dns") << configText(kPrivate, a, d + QChar(0), kPublic, x, k, e) << "line 4 holds a control character";
        // U+2028 is a separator and not a control character in Unicode's own classes, so a check
        // for control characters alone would miss it.
        QTest::newRow("unicode line separator") << configText(kPrivate, a, d, kPublic, x + QChar(0x2028), k, e)
                                                << "line 8 holds a control character";
        QTest::newRow("bare line") << configText(kPrivate, a, d, kPublic, x, k, e + "\nrm -rf") << "line 11 is not of the form Key = Value";
        QTest::newRow("empty address") << configText(kPrivate, "", d, kPublic, x, k, e) << "Address is empty";
        QTest::newRow("address as option") << configText(kPrivate, "-6", d, kPublic, x, k, e)
                                           << "Address holds an entry that is not an address with a prefix length: -6";
        QTest::newRow("short address") << configText(kPrivate, "1", d, kPublic, x, k, e)
                                       << "Address holds an entry that is not an address with a prefix length: 1";
        QTest::newRow("prefix too long") << configText(kPrivate, a, d, kPublic, "10.0.0.0/33", k, e)
                                         << "AllowedIPs holds an entry that is not an address with a prefix length: 10.0.0.0/33";
        // Leading zeros are refused, never read as octal (10.066.0.2 would be 10.54.0.2).
        QTest::newRow("address with a leading zero") << configText(kPrivate, "10.066.0.2/32", d, kPublic, x, k, e)
                                                     << "Address holds an entry that is not an address with a prefix length: 10.066.0.2/32";
        QTest::newRow("endpoint with a leading zero") << configText(kPrivate, a, d, kPublic, x, k, "010.0.0.1:51820")
                                                      << "Endpoint holds a malformed IPv4 address: 010.0.0.1:51820";
        QTest::newRow("route with a leading zero") << configText(kPrivate, a, d, kPublic, "10.0.0.0/08", k, e)
                                                   << "AllowedIPs holds an entry that is not an address with a prefix length: 10.0.0.0/08";
        QTest::newRow("empty public key") << configText(kPrivate, a, d, "", x, k, e) << "PublicKey is empty";
        QTest::newRow("no port") << configText(kPrivate, a, d, kPublic, x, k, "203.0.113.7") << "Endpoint is not of the form host:port: 203.0.113.7";
        // Port 0 is refused with the same reason as a missing port, so the lowest usable port is
        // 1.
        QTest::newRow("port zero") << configText(kPrivate, a, d, kPublic, x, k, "203.0.113.7:0") << "Endpoint is not of the form host:port: 203.0.113.7:0";
        QTest::newRow("host as option") << configText(kPrivate, a, d, kPublic, x, k, "-f:51820") << "Endpoint holds a malformed host name: -f:51820";
        QTest::newRow("empty endpoint") << configText(kPrivate, a, d, kPublic, x, k, "") << "Endpoint is empty";
        QTest::newRow("keepalive text") << configText(kPrivate, a, d, kPublic, x, "soon", e) << "PersistentKeepalive is not a number of seconds: soon";
        // Written out by hand because configText() cannot leave out the [Peer] section.
        QTest::newRow("no peer") << QStringLiteral("[Interface]\nPrivateKey = ") + kPrivate + "\nAddress = " + a << "the section [Peer] is missing";
        QTest::newRow("key before section") << "PrivateKey = " + kPrivate + "\n" + goodText() << "line 1 comes before the first section";
        // Both sections are missing here, and [Interface] is the one reported.
        QTest::newRow("empty text") << QString() << "the section [Interface] is missing";
    }
    void malformedTextIsRefused() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        try {
            parseWgConfig(text);
            // QFAIL records the failure and returns; it throws no Error, so the catch below does
            // not mistake it for a refusal.
            QFAIL("accepted");
        } catch (const Error &error) {
            QCOMPARE(error.message(), QStringLiteral("Tunnel configuration refused: ") + reason);
            // Looks for the first 12 characters because the row with the "!" holds only 43
            // characters of the key: a message repeating that value would not contain the whole of
            // kPrivate. A shortened echo is caught as well.
            QVERIFY(!error.message().contains(kPrivate.left(12)));
        }
    }

    // Interface names go to `ip` and name wireguard-go's control socket.
    void interfaceNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("default") << "corvanta0" << true;
        QTest::newRow("all allowed signs") << "a_b=c+d.e-f" << true;
        // Linux keeps an interface name in 16 bytes including the closing zero, so 15 characters
        // fit and 16 do not.
        QTest::newRow("fifteen") << "abcdefghijklmno" << true;
        QTest::newRow("sixteen") << "abcdefghijklmnop" << false;
        QTest::newRow("empty") << "" << false;
        // A dot is allowed inside a name, but "." and ".." alone are directories once the name
        // becomes part of a path, and a slash would likewise point to another place.
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "wg/0" << false;
        QTest::newRow("blank") << "wg 0" << false;
        QTest::newRow("colon") << "wg:0" << false;
    }
    void interfaceNames() {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(WgInterface::isValidName(name), valid);
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWgConfig)
#include "test_wg_config.moc"
