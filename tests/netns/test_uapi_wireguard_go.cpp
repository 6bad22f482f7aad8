// The reader of WireGuard's text protocol against a real tunnel: wireguard-go
// serves the same protocol on a UNIX socket that the Windows tunnel service
// serves on its named pipe. Two wireguard-go interfaces, one in the lab's
// client namespace and one in its server namespace, shake hands through the
// lab's router.
#include "platform/uapi_reader.h"
#include "support/netns_lab.h"
#include "support/settle.h"

#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

// Checks the figures uapi::readStatus gives for a live tunnel in two ways: against what the test
// itself caused, and against what the wg tool reports. The steps depend on their order: both key
// pairs come first because each side is configured with the other's public key, then both
// interfaces, then a status read while the tunnel is idle, then a ping, then a second read. wg is
// asked last, so its counters can only be equal or higher.
class TestUapiWireGuardGo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsARealTunnel();
};

void TestUapiWireGuardGo::readsARealTunnel() {
    if (const auto why = NetnsLab::unavailableReason())
        QSKIP(qPrintable(*why));
    if (QStandardPaths::findExecutable("wireguard-go").isEmpty() || QStandardPaths::findExecutable("wg").isEmpty())
        QSKIP("needs wireguard-go and wg");
    NetnsLab lab;
    QString error;
    QVERIFY2(lab.setUp(&error), qPrintable(error));
    // The process id keeps names apart between concurrent runs and fits Linux's 15-character limit
    // for interface names: process 4194304 gives cvu4194304, 10 characters.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString clientTunnel = "cvu" + pid;
    const QString serverTunnel = "cvv" + pid;
    lab.adoptInterface(clientTunnel);
    lab.adoptInterface(serverTunnel);

    QTemporaryDir keys;
    // Leaves the private key in a file, because wg set takes a path and not the key itself, and
    // returns the matching public key.
    const auto newKey = [&](const QString &name) {
        const QString key = runTool({"wg", "genkey"}).standardOutput.trimmed();
        QFile file(keys.filePath(name));
        file.open(QIODevice::WriteOnly);
        // Narrowed before the key is written, so the file never holds it under wider permissions.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(key.toLatin1() + "\n");
        return runTool({"wg", "pubkey"}, key.toLatin1()).standardOutput.trimmed();
    };
    const QString clientPublic = newKey("client");
    const QString serverPublic = newKey("server");
    QVERIFY(!clientPublic.isEmpty() && !serverPublic.isEmpty());

    // Returns an empty string on success, otherwise the failed command with its error output, so
    // the comparisons below print the cause. wireguard-go must run first, since it creates the
    // interface that the later commands configure.
    const auto up = [&](const QString &ns, const QString &tunnel, const QString &address, const QStringList &peer) {
        for (const QStringList &command :
             {QStringList{"wireguard-go", tunnel}, QStringList{"ip", "address", "add", address, "dev", tunnel},
              QStringList{"ip", "link", "set", tunnel, "up"},
              QStringList{"wg", "set", tunnel, "private-key", keys.filePath(ns == lab.client ? "client" : "server")} + peer}) {
            const ToolResult result = lab.exec(ns, command);
            if (!result.ok())
                return command.join(' ') + ": " + result.standardError;
        }
        return QString();
    };
    // The server gets no endpoint for its peer and learns it from the client's handshake, so the
    // client has to send first.
    QCOMPARE(up(lab.server, serverTunnel, "10.202.0.1/24",
                {"listen-port", "51820", "peer", clientPublic, "allowed-ips", "10.202.0.2/32"}),
             QString());
    QCOMPARE(up(lab.client, clientTunnel, "10.202.0.2/24",
                {"peer", serverPublic, "endpoint", NetnsLab::kServerAddress + ":51820", "allowed-ips", "10.202.0.1/32"}),
             QString());

    // A UNIX socket with a file path is not tied to a network namespace, so the test process can
    // open it from outside the client's.
    const QString socket = "/var/run/wireguard/" + clientTunnel + ".sock";
    // Before any traffic: one peer, no handshake.
    auto before = settle(uapi::readStatus(socket, std::chrono::milliseconds(3000)));
    QCOMPARE(before.error, std::nullopt);
    QCOMPARE(before.value->peers, 1);
    QCOMPARE(before.value->latestHandshake, qint64(0));

    // Taken before the ping in whole seconds, so a handshake within the same second still passes
    // as equal.
    const qint64 since = QDateTime::currentSecsSinceEpoch();
    const ToolResult ping = lab.exec(lab.client, {"ping", "-c", "2", "-W", "5", "10.202.0.1"});
    QVERIFY2(ping.ok(), qPrintable(ping.standardOutput + ping.standardError));

    auto after = settle(uapi::readStatus(socket, std::chrono::milliseconds(3000)));
    QCOMPARE(after.error, std::nullopt);
    QCOMPARE(after.value->peers, 1);
    QVERIFY(after.value->latestHandshake >= since);
    QVERIFY(after.value->latestHandshake <= QDateTime::currentSecsSinceEpoch());
    QVERIFY(after.value->rxBytes > 0);
    QVERIFY(after.value->txBytes > 0);
    // What wg reads from the same socket.
    const QString handshakes = lab.exec(lab.client, {"wg", "show", clientTunnel, "latest-handshakes"}).standardOutput;
    QCOMPARE(handshakes.trimmed(), serverPublic + '\t' + QString::number(after.value->latestHandshake));
    const QString transfer = lab.exec(lab.client, {"wg", "show", clientTunnel, "transfer"}).standardOutput.trimmed();
    const QStringList bytes = transfer.split('\t');
    QCOMPARE(bytes.size(), 3);
    QVERIFY(bytes[1].toLongLong() >= after.value->rxBytes);
    QVERIFY(bytes[2].toLongLong() >= after.value->txBytes);
}

QTEST_GUILESS_MAIN(TestUapiWireGuardGo)
#include "test_uapi_wireguard_go.moc"
