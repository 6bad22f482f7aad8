// The values of a server map are looked at before the configuration text is
// built from them: a line break or another control character, or a key that
// is not a WireGuard key, fails the start and nothing reaches the tunnel.
#include "core/keys.h"
#include "controller/tunnel/configuration_check.h"
#include "controller/tunnel/tunnel_driver.h"
#include "platform/windows/windows_tunnel_cleanup.h"
#include "support/fake_tunnel_control.h"
#include "support/log_capture.h"
#include "support/settle.h"
#include "support/standin.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Checks that bad values in a server map are turned down, first by asking the check itself and
// then by a whole start through the tunnel driver. The table changes one value of a sound map at a
// time and compares the complete message, which names the field and the reason. The second test
// hands a bad map and then a mended one to the same driver and looks at what the fake tunnel
// control received. Both keys here have the form the check accepts, and the bad keys of the table
// are cut or altered from them or built to nearly the same shape.
const QString kPrivate = QStringLiteral("VpcXbwkvT30zMB7EiuLqnx27ujIN83VhcXZAkHOYmGM=");
const QString kPublic = QStringLiteral("zHO0BamFEXTlaGJwnE4okJcnVJHH5tfSGnsi/JbqwZk=");

// Each known key is present, empty unless set below, so a row that changes one value has one
// possible cause for its result.
ServerMap goodMap() {
    ServerMap map;
    for (const QString &key : ServerMap::keys())
        map.insert(key, QString());
    map.insert(keys::privateKey, kPrivate);
    map.insert(keys::publicKey, kPublic);
    map.insert(keys::address, QStringLiteral("10.66.0.2/32"));
    map.insert(keys::dns, QStringLiteral("10.66.0.1"));
    map.insert(keys::persistentKeepalive, QStringLiteral("25"));
    map.insert(keys::endpoint, QStringLiteral("203.0.113.7:51820"));
    return map;
}

} // namespace

class TestConfigurationCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void values_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("problem"); // "" when the map is taken
        // An expected message is put together from this opening, the name of the field and one of
        // the two endings below.
        const QString refused = QStringLiteral("The tunnel configuration was refused: ");
        const QString control = QStringLiteral(" holds a line break or another control character");
        const QString notKey = QStringLiteral(" is not a WireGuard key (32 bytes in base64)");
        QTest::newRow("all well") << keys::address << "10.66.0.2/32" << "";
        // The check looks at characters, not at sense: the text "null" is no DNS address but
        // passes.
        QTest::newRow("credential values as issued") << keys::dns << "null" << "";
        QTest::newRow("PostUp through the address") << keys::address << "10.66.0.2/32\nPostUp = touch /tmp/owned"
                                                    << refused + "Address" + control;
        QTest::newRow("second peer through the endpoint") << keys::endpoint << "203.0.113.7:51820\n\n[Peer]\nPublicKey = x"
                                                          << refused + "Endpoint" + control;
        QTest::newRow("carriage return in the DNS") << keys::dns << "10.66.0.1\r" << refused + "DNS" + control;
        // The NUL is added as a QChar, since a plain C string would end at it.
        QTest::newRow("NUL in the keepalive") << keys::persistentKeepalive << QStringLiteral("25") + QChar(0)
                                              << refused + "PersistentKeepalive" + control;
        QTest::newRow("tab in the address") << keys::address << "10.66.0.2/32\t" << refused + "Address" + control;
        QTest::newRow("DEL in the endpoint") << keys::endpoint << QStringLiteral("host") + QChar(0x7f) + ":1"
                                             << refused + "Endpoint" + control;
        QTest::newRow("next line (U+0085)") << keys::dns << QStringLiteral("1.1.1.1") + QChar(0x85) << refused + "DNS" + control;
        // Unicode files this one under separators rather than control characters, so a test for
        // control characters alone would let it through.
        QTest::newRow("line separator (U+2028)") << keys::address << QStringLiteral("10.0.0.2") + QChar(0x2028) + "x"
                                                 << refused + "Address" + control;
        // This value breaks both rules, and the expected message is the one about control
        // characters: that rule is applied before the key rule.
        QTest::newRow("line break in the private key") << keys::privateKey << kPrivate + "\nPostUp = x" << refused + "PrivateKey" + control;
        // Four base64 characters stand for three bytes, so what is left still decodes but gives 29
        // bytes instead of 32.
        QTest::newRow("private key too short") << keys::privateKey << kPrivate.mid(4) << refused + "PrivateKey" + notKey;
        QTest::newRow("private key missing: left to the tunnel control") << keys::privateKey << "" << "";
        // Keeps the full 44 characters, with one that does not belong to base64.
        QTest::newRow("private key not base64") << keys::privateKey << kPrivate.left(42) + "!=" << refused + "PrivateKey" + notKey;
        // 33 bytes also make 44 characters, only without padding, so the length of the text does
        // not prove a key.
        QTest::newRow("private key of 33 bytes") << keys::privateKey << QString::fromLatin1(QByteArray(33, 'k').toBase64())
                                                 << refused + "PrivateKey" + notKey;
        // Drops the closing "=", without which the 32 bytes are not accepted.
        QTest::newRow("public key without padding") << keys::publicKey << kPublic.left(43) << refused + "PublicKey" + notKey;
        // The blank makes up for the missing padding, so the length is 44 again and the content
        // has to be judged.
        QTest::newRow("public key with a blank") << keys::publicKey << " " + kPublic.left(43) << refused + "PublicKey" + notKey;
        // Entries that never go into the text are not looked at.
        QTest::newRow("line break in the host name") << keys::hostName << "de-1\nx" << "";
    }
    void values() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        ServerMap map = goodMap();
        map.insert(key, value);
        // No problem comes back as an empty optional, which becomes the "" of the table.
        QCOMPARE(ConfigurationCheck::problem(map).value_or(QString()), problem);
        // The message never shows the value.
        if (!problem.isEmpty() && !value.isEmpty())
            QVERIFY(!problem.contains(value));
    }

    // A refused map fails the start like a refused tunnel start: the line is
    // logged, the progress dialog closes, and the tunnel control is handed nothing.
    void aRefusedMapNeverReachesTheTunnel() {
        QTemporaryDir dir;
        StandIn standIn;
        QtProcessRunner runner;
        WindowsTunnelCleanup cleanup{runner};
        FakeTunnelControl control;
        auto preferences = PreferenceStore::open(dir.filePath(QStringLiteral("p.json")));
        ProtectedStore secrets{nullptr};
        // The driver works with the control, the cleanup and the stores declared above it; being
        // declared last, it is destroyed before them.
        TunnelDriver driver{control, &cleanup, ServerRecord(Stores{preferences.get(), &secrets})};

        ServerMap map = goodMap();
        map.insert(keys::endpoint, QStringLiteral("203.0.113.7:51820\nPostUp = touch /tmp/owned"));
        LogCapture log;
        int closed = 0;
        // The result is true here just as for the sound map further down, so it does not tell a
        // refusal. That shows in the missing start and the logged line.
        QVERIFY(settle(driver.connectToWireGuard(map, [&closed] { ++closed; }), 20000).value);
        QCOMPARE(closed, 1);
        QCOMPARE(control.starts.size(), 0);
        // A refusal still stops the tunnel control, although no start was handed to it.
        QVERIFY(control.calls.contains(QStringLiteral("stop")));
        QVERIFY(!log.startingWith(QStringLiteral("failed to start The tunnel configuration was refused: Endpoint holds a line break")).isEmpty());

        // The same map with a sound endpoint goes through.
        map.insert(keys::endpoint, QStringLiteral("203.0.113.7:51820"));
        // The same driver is used again, which shows that a refusal does not block the next start.
        QVERIFY(settle(driver.connectToWireGuard(map, [&closed] { ++closed; }), 20000).value);
        // Counts from the beginning of the test, so the one start is that of the sound map.
        QCOMPARE(control.starts.size(), 1);
        // The line break belongs to the search: the endpoint has to end its line with nothing
        // after it.
        QVERIFY(control.starts.first().configuration.contains(QStringLiteral("Endpoint = 203.0.113.7:51820\n")));
    }
};

QTEST_GUILESS_MAIN(TestConfigurationCheck)
#include "test_configuration_check.moc"
