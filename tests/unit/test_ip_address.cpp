// The one address reader: dotted quads in decimal only, IPv6 without a zone,
// prefixes with a plain decimal length.
#include "core/ip_address.h"

#include <QTest>

using namespace corvanta;

// Both tests are table-driven: Qt Test runs each one once per row of the slot with the same name
// plus _data. An empty "read" column stands for a refusal, so one table can hold accepted and
// refused texts.
class TestIpAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // the address read, "" when refused
        QTest::newRow("plain") << "10.66.0.2" << "10.66.0.2";
        QTest::newRow("zeros") << "0.0.0.0" << "0.0.0.0";
        QTest::newRow("largest") << "255.255.255.255" << "255.255.255.255";
        // A leading zero means octal to inet_aton-style readers: 066 would be 54 there but 66 in
        // decimal. Refusing it leaves no text with two readings.
        QTest::newRow("leading zero in the second part") << "10.066.0.2" << "";
        QTest::newRow("leading zero in the first part") << "010.0.0.1" << "";
        QTest::newRow("two zeros") << "10.00.0.1" << "";
        QTest::newRow("four digits") << "10.0.0.0001" << "";
        QTest::newRow("above 255") << "10.0.0.256" << "";
        QTest::newRow("three parts") << "10.0.1" << "";
        QTest::newRow("one number") << "167772161" << "";
        QTest::newRow("five parts") << "1.2.3.4.5" << "";
        QTest::newRow("empty part") << "1..3.4" << "";
        QTest::newRow("trailing dot") << "1.2.3.4." << "";
        QTest::newRow("hexadecimal part") << "0x0a.0.0.1" << "";
        QTest::newRow("sign") << "+1.2.3.4" << "";
        QTest::newRow("blank inside") << "1.2.3. 4" << "";
        // U+0664 counts as a digit for Unicode-aware checks such as QChar::isDigit, so this row
        // holds the reader to ASCII 0 to 9.
        QTest::newRow("non-ASCII digit") << QStringLiteral("1.2.3.\u0664") << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("IPv6") << "fd00::2" << "fd00::2";
        QTest::newRow("IPv6 upper case") << "FD00::A" << "fd00::a";
        QTest::newRow("IPv6 any") << "::" << "::";
        QTest::newRow("IPv6 with a dotted quad") << "::ffff:10.0.0.1" << "::ffff:10.0.0.1";
        QTest::newRow("IPv6 with an octal-looking quad") << "::ffff:010.0.0.1" << "";
        QTest::newRow("IPv6 with a zone") << "fe80::1%eth0" << "";
        QTest::newRow("IPv6 group of five digits") << "fd00::12345" << "";
        QTest::newRow("IPv6 two double colons") << "1::2::3" << "";
        QTest::newRow("IPv6 nine groups") << "1:2:3:4:5:6:7:8:9" << "";
        QTest::newRow("IPv6 in brackets") << "[fd00::1]" << "";
    }
    void addresses() {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto address = readIpAddress(text);
        // A refusal becomes a null QString, which compares equal to the empty string in the table.
        QCOMPARE(address ? address->toString() : QString(), read);
    }

    void prefixes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // "address/length", "" when refused
        QTest::newRow("host") << "10.66.0.2/32" << "10.66.0.2/32";
        QTest::newRow("host bits kept") << "10.66.0.5/24" << "10.66.0.5/24";
        // Without a slash the prefix covers just the one address: 32 bits for IPv4, and 128 for
        // IPv6 in a later row.
        QTest::newRow("no length") << "10.66.0.2" << "10.66.0.2/32";
        QTest::newRow("default route") << "0.0.0.0/0" << "0.0.0.0/0";
        QTest::newRow("IPv6") << "fd00::2/64" << "fd00::2/64";
        QTest::newRow("IPv6 no length") << "fd00::2" << "fd00::2/128";
        QTest::newRow("IPv6 longest") << "::/128" << "::/128";
        QTest::newRow("too long") << "10.0.0.0/33" << "";
        QTest::newRow("IPv6 too long") << "::/129" << "";
        QTest::newRow("length with a leading zero") << "10.0.0.0/08" << "";
        QTest::newRow("length 00") << "0.0.0.0/00" << "";
        QTest::newRow("empty length") << "10.0.0.0/" << "";
        QTest::newRow("negative length") << "10.0.0.0/-1" << "";
        QTest::newRow("two slashes") << "10.0.0.0/8/8" << "";
        QTest::newRow("address with a leading zero") << "10.066.0.2/32" << "";
        QTest::newRow("netmask form") << "10.0.0.0/255.0.0.0" << "";
    }
    void prefixes() {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const auto prefix = readIpPrefix(text);
        QCOMPARE(prefix ? prefix->address.toString() + QLatin1Char('/') + QString::number(prefix->length) : QString(), read);
    }
};

QTEST_GUILESS_MAIN(TestIpAddress)
#include "test_ip_address.moc"
