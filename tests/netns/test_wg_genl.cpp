// The kernel's WireGuard configured through its netlink family, and read back
// with `wg show` as an independent reader: the key, the firewall mark and
// the one peer are what the configuration says. Runs where the kernel has
// WireGuard (the test machine on Debian's own kernel), in a network
// namespace of its own; elsewhere it says why it is skipped.
#include "core/errors.h"
#include "platform/linux/wg_config.h"
#include "support/netns_lab.h"
#include "tunneld/engine/wg_genl.h"

#include <QCoreApplication>
#include <QTest>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

constexpr int kFwMark = 51820;

QString generatedKey() {
    return runTool({QStringLiteral("wg"), QStringLiteral("genkey")}).standardOutput.trimmed();
}

QString publicKeyOf(const QString &privateKey) {
    return runTool({QStringLiteral("wg"), QStringLiteral("pubkey")}, privateKey.toLatin1() + '\n').standardOutput.trimmed();
}

WgConfig configWith(const QString &privateKey, const QString &peer, const QString &allowedIps, const QString &keepalive,
                    const QString &endpoint) {
    return parseWgConfig(QStringLiteral("[Interface]\nPrivateKey = ") + privateKey + QStringLiteral("\nAddress = 10.66.0.2/32\n\n[Peer]\nPublicKey = ")
                         + peer + QStringLiteral("\nAllowedIPs = ") + allowedIps + QStringLiteral("\nPersistentKeepalive = ") + keepalive
                         + QStringLiteral("\nEndpoint = ") + endpoint + QLatin1Char('\n'));
}

} // namespace

class TestWgGenl : public QObject {
    Q_OBJECT

    const QString ns_ = QStringLiteral("cvg") + QString::number(QCoreApplication::applicationPid());
    const QString device_ = QStringLiteral("cvg0");
    bool made_ = false;

    // `wg show <device> dump`: the device's line, then one line per peer.
    QList<QStringList> dump() const {
        const ToolResult shown = runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns_, QStringLiteral("wg"),
                                          QStringLiteral("show"), device_, QStringLiteral("dump")});
        QList<QStringList> lines;
        for (const QString &line : shown.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            lines << line.split(QLatin1Char('\t'));
        return lines;
    }

private Q_SLOTS:
    void initTestCase() {
        if (::geteuid() != 0)
            QSKIP("the kernel's WireGuard needs root");
        QVERIFY(runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"), ns_}).ok());
        made_ = true;
        if (!runTool({QStringLiteral("ip"), QStringLiteral("-n"), ns_, QStringLiteral("link"), QStringLiteral("add"), device_, QStringLiteral("type"),
                      QStringLiteral("wireguard")})
                 .ok())
            QSKIP("this kernel has no WireGuard (scripts/vm-tests.sh runs this test on one that has)");
    }

    void cleanupTestCase() {
        if (made_)
            runTool({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("delete"), ns_});
    }

    void theKernelHoldsWhatWasConfigured_data() {
        QTest::addColumn<QString>("allowedIps");
        QTest::addColumn<QString>("keepalive");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("shownAllowedIps");
        QTest::addColumn<QString>("shownKeepalive");
        QTest::newRow("IPv4, two halves") << "0.0.0.0/1, 128.0.0.0/1" << "25" << "203.0.113.7:51820" << "0.0.0.0/1,128.0.0.0/1" << "25";
        QTest::newRow("IPv6 endpoint, both families") << "0.0.0.0/0, ::/0" << "0" << "[fd00:201:2::2]:443" << "0.0.0.0/0,::/0" << "off";
        QTest::newRow("one host") << "10.66.0.1/32" << "1" << "198.51.100.1:1" << "10.66.0.1/32" << "1";
    }
    void theKernelHoldsWhatWasConfigured() {
        QFETCH(QString, allowedIps);
        QFETCH(QString, keepalive);
        QFETCH(QString, endpoint);
        QFETCH(QString, shownAllowedIps);
        QFETCH(QString, shownKeepalive);
        const QString key = generatedKey();
        const QString peer = publicKeyOf(generatedKey());
        QVERIFY(!key.isEmpty() && !peer.isEmpty());
        const WgConfig config = configWith(key, peer, allowedIps, keepalive, endpoint);

        WgGenl genl(ns_);
        QCOMPARE(genl.configure(device_, config, *config.endpointAddress(), kFwMark), QString());

        const QList<QStringList> lines = dump();
        QCOMPARE(lines.size(), 2);
        // private key, public key, listen port, firewall mark
        QCOMPARE(lines[0].value(0), key);
        QCOMPARE(lines[0].value(1), publicKeyOf(key));
        QCOMPARE(lines[0].value(3), QStringLiteral("0xca6c"));
        // public key, preshared key, endpoint, allowed ranges, handshake, rx, tx, keepalive
        QCOMPARE(lines[1].value(0), peer);
        QCOMPARE(lines[1].value(2), endpoint);
        QCOMPARE(lines[1].value(3), shownAllowedIps);
        QCOMPARE(lines[1].value(7), shownKeepalive);

        const auto status = genl.status(device_);
        QVERIFY(status);
        QCOMPARE(status->fwMark, kFwMark);
        QCOMPARE(status->peers, 1);
        QCOMPARE(status->latestHandshake, 0);
        QCOMPARE(status->rxBytes, 0);
    }

    // A second configuration replaces the peer and its ranges; it does not
    // add to them.
    void aNewConfigurationReplacesThePeer() {
        const QString key = generatedKey();
        const QString first = publicKeyOf(generatedKey());
        const QString second = publicKeyOf(generatedKey());
        WgGenl genl(ns_);
        const WgConfig before = configWith(key, first, QStringLiteral("10.1.0.0/16"), QStringLiteral("25"), QStringLiteral("192.0.2.1:51820"));
        const WgConfig after = configWith(key, second, QStringLiteral("10.2.0.0/16"), QStringLiteral("25"), QStringLiteral("192.0.2.2:51820"));
        QCOMPARE(genl.configure(device_, before, *before.endpointAddress(), kFwMark), QString());
        QCOMPARE(genl.configure(device_, after, *after.endpointAddress(), 0), QString());
        const QList<QStringList> lines = dump();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].value(3), QStringLiteral("off"));
        QCOMPARE(lines[1].value(0), second);
        QCOMPARE(lines[1].value(3), QStringLiteral("10.2.0.0/16"));
    }

    // No such device: the configuration is refused with the kernel's reason
    // and without the key, and there is no status.
    void aMissingDeviceIsRefused() {
        const QString key = generatedKey();
        const WgConfig config = configWith(key, publicKeyOf(generatedKey()), QStringLiteral("10.66.0.1/32"), QStringLiteral("25"),
                                           QStringLiteral("192.0.2.1:51820"));
        WgGenl genl(ns_);
        const QString refused = genl.configure(QStringLiteral("cvnone"), config, *config.endpointAddress(), kFwMark);
        QCOMPARE(refused, QStringLiteral("the kernel refused the configuration of cvnone: No such device"));
        QVERIFY(!genl.status(QStringLiteral("cvnone")));
    }
};

QTEST_GUILESS_MAIN(TestWgGenl)
#include "test_wg_genl.moc"
