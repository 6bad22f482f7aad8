// Which addresses the tunnel service sends echo requests to for a caller:
// single hosts elsewhere, written plainly, nothing of the machine itself,
// its link or a group.
#include "tunneld/engine/echo_prober.h"

#include <QTest>

using namespace corvanta;

// Runs a table of address texts through EchoProber::usableTarget and compares the text of the
// returned address with the expected one. Qt Test calls usableTarget_data first, then usableTarget
// once per row, and QFETCH picks the columns up by name. An expected empty string stands for no
// address, so accepted and refused inputs share one comparison. No echo request is sent here; only
// the choice of target is checked.
class TestEchoTargets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usableTarget_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target"); // empty: refused
        QTest::newRow("IPv4 host") << QStringLiteral("203.0.113.7") << QStringLiteral("203.0.113.7");
        QTest::newRow("private IPv4 host") << QStringLiteral("10.201.2.1") << QStringLiteral("10.201.2.1");
        QTest::newRow("IPv6 host") << QStringLiteral("2001:db8::7") << QStringLiteral("2001:db8::7");
        // The expected text differs from the input: leading zeros go and the run of zero groups
        // becomes "::", as QHostAddress::toString writes it. The comparison is therefore on the
        // parsed address, not on the caller's spelling.
        QTest::newRow("IPv6 host, long form") << QStringLiteral("2001:0db8:0:0:0:0:0:0007") << QStringLiteral("2001:db8::7");
        QTest::newRow("unique local IPv6") << QStringLiteral("fd00::1") << QStringLiteral("fd00::1");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a name") << QStringLiteral("example.com") << QString();
        QTest::newRow("a prefix") << QStringLiteral("203.0.113.0/24") << QString();
        QTest::newRow("spaces around") << QStringLiteral(" 203.0.113.7") << QString();
        QTest::newRow("with a port") << QStringLiteral("203.0.113.7:80") << QString();
        QTest::newRow("with a scope") << QStringLiteral("2001:db8::7%eth0") << QString();
        // The text has 11 + 40 = 51 characters, beyond the 45 that the longest written IPv6
        // address needs.
        QTest::newRow("too long") << QStringLiteral("2001:db8::7") + QString(40, QLatin1Char('0')) << QString();
        QTest::newRow("IPv4 loopback") << QStringLiteral("127.0.0.1") << QString();
        QTest::newRow("IPv4 loopback, elsewhere in the range") << QStringLiteral("127.8.9.10") << QString();
        QTest::newRow("IPv6 loopback") << QStringLiteral("::1") << QString();
        QTest::newRow("IPv4 unspecified") << QStringLiteral("0.0.0.0") << QString();
        QTest::newRow("this network") << QStringLiteral("0.1.2.3") << QString();
        QTest::newRow("IPv6 unspecified") << QStringLiteral("::") << QString();
        QTest::newRow("broadcast") << QStringLiteral("255.255.255.255") << QString();
        QTest::newRow("reserved") << QStringLiteral("240.0.0.1") << QString();
        QTest::newRow("IPv4 multicast") << QStringLiteral("224.0.0.1") << QString();
        QTest::newRow("IPv6 multicast") << QStringLiteral("ff02::1") << QString();
        QTest::newRow("IPv4 link-local") << QStringLiteral("169.254.1.1") << QString();
        QTest::newRow("IPv6 link-local") << QStringLiteral("fe80::1") << QString();
        QTest::newRow("IPv4 in IPv6 dress") << QStringLiteral("::ffff:127.0.0.1") << QString();
        QTest::newRow("IPv4-compatible IPv6") << QStringLiteral("::10.0.0.1") << QString();
    }
    void usableTarget() {
        QFETCH(QString, text);
        QFETCH(QString, target);
        const std::optional<QHostAddress> usable = EchoProber::usableTarget(text);
        // A refusal is turned into a null QString, which compares equal to an empty one. A refused
        // row thus fails if an address comes back, and the failure output shows that address.
        QCOMPARE(usable ? usable->toString() : QString(), target);
    }
};

QTEST_GUILESS_MAIN(TestEchoTargets)
#include "test_echo_targets.moc"
