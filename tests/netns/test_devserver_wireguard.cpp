// The development backend's WireGuard server: issued credentials become peers
// of a real interface inside a network namespace created here.

#include "support/devserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <unistd.h>

using corvanta::test::DevServer;

namespace {

// exitCode stays -1 when the command did not start, ran out of time or crashed, so comparing it
// with 0 covers those cases too.
struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a program with its arguments, without a shell, and blocks for up to 15 seconds. Error text
// is merged into output, so a failed check can print it. The list must not be empty, since its
// first item is the program.
Run run(const QStringList &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(15000))
        return {};
    // QProcess gives a valid exit code only after a normal exit, so a crash is turned into -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

} // namespace

// One slot walks through a peer's whole life, because each step needs the state the step before it
// left: interface up, credential issued, replaced, released, server stopped.
class TestDevServerWireGuard : public QObject
{
    Q_OBJECT

private slots:
    void peersFollowCredentials();
};

void TestDevServerWireGuard::peersFollowCredentials()
{
    if (::geteuid() != 0)
        QSKIP("needs root to create a network namespace");
    // The process id keeps parallel runs apart. The interface takes it modulo 100000 to stay
    // short: process 1234567 gives cvwg34567, 9 characters, where Linux allows 15.
    const QString ns = QStringLiteral("cvtest-%1").arg(::getpid());
    // User-space WireGuard names its control socket after the interface
    // machine-wide, so the name is unique too.
    const QString iface = QStringLiteral("cvwg%1").arg(::getpid() % 100000);
    // Done before the clean-up guard exists, so a failure here skips the test with nothing to
    // undo.
    const Run add = run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("add"), ns});
    if (add.exitCode != 0)
        QSKIP(qPrintable(QStringLiteral("ip netns add failed: ") + add.output.trimmed()));

    // Declared before the guard, which is therefore destroyed first and can still stop the server.
    DevServer server;
    // Runs on early returns from a failed check as well. The order matters: processes end before
    // the namespace is deleted, since a running one would keep it alive after its name is gone.
    const auto cleanup = qScopeGuard([&] {
        server.stop();
        // Whatever still runs in the namespace was started by this test.
        const Run pids = run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("pids"), ns});
        // Skipping empty parts matters: the output's last newline would give an empty string,
        // toInt() would make it 0, and kill(0) signals the test's own process group.
        for (const QString &pid : pids.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ::kill(pid.toInt(), SIGKILL);
        // The result is ignored, because after a full run the server has already removed the
        // interface.
        run({QStringLiteral("ip"), QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("delete"), iface});
        run({QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("delete"), ns});
    });

    DevServer::Options options;
    options.netns = ns;
    options.extraArgs = {QStringLiteral("--wg-interface"), iface, QStringLiteral("--wg-listen-port"), QStringLiteral("51820"),
                         QStringLiteral("--wg-address"), QStringLiteral("10.66.0.1/24"),
                         QStringLiteral("--wg-endpoint"), QStringLiteral("10.99.0.1:51820")};
    QVERIFY(server.start(options));

    const QStringList inNs{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), ns};
    // Asks wg afresh on each call; it prints one line per peer, the public key, a tab and the
    // allowed addresses.
    auto peers = [&] {
        return run(inNs + QStringList{QStringLiteral("wg"), QStringLiteral("show"), iface, QStringLiteral("allowed-ips")}).output;
    };
    const Run address = run({QStringLiteral("ip"), QStringLiteral("-n"), ns, QStringLiteral("address"), QStringLiteral("show"), iface});
    QVERIFY2(address.output.contains(QLatin1String("10.66.0.1/24")), qPrintable(address.output));
    QVERIFY(address.output.contains(QLatin1String("UP")));
    QVERIFY(run(inNs + QStringList{QStringLiteral("wg"), QStringLiteral("show"), iface, QStringLiteral("listen-port")}).output.trimmed()
            == QLatin1String("51820"));

    const QString token = server.login();
    QVERIFY(!token.isEmpty());
    const QList<std::pair<QString, QString>> request{{QStringLiteral("username"), QStringLiteral("demo")},
                                                     {QStringLiteral("server_ip"), QStringLiteral("127.0.10.1")},
                                                     {QStringLiteral("public_ip"), QStringLiteral("127.0.0.1")},
                                                     {QStringLiteral("host_name"), QStringLiteral("us-nyc-01.corvanta.test")}};
    // Any status but 200 gives an empty object, so the key checks after each call fail instead of
    // reading an error body.
    auto issue = [&] {
        const auto response = server.post(server.backendUrl() + QStringLiteral("/api/wg-auth"), request, token);
        return response.status == 200 ? QJsonDocument::fromJson(response.body).object() : QJsonObject();
    };

    const QJsonObject first = issue();
    QCOMPARE(first.value(QStringLiteral("Endpoint")).toString(), QStringLiteral("10.99.0.1:51820"));
    const QString firstKey = first.value(QStringLiteral("Peer_PublicKey")).toString();
    QVERIFY(!firstKey.isEmpty());
    // The reply carries two public keys: PublicKey is the server interface's own, Peer_PublicKey
    // the one registered for the client.
    const QString serverKey = run(inNs + QStringList{QStringLiteral("wg"), QStringLiteral("show"), iface, QStringLiteral("public-key")}).output.trimmed();
    QCOMPARE(first.value(QStringLiteral("PublicKey")).toString(), serverKey);
    // Matching key, tab and address together ties the issued address to this very peer, not just
    // to some line.
    QVERIFY2(peers().contains(firstKey + QLatin1Char('\t') + first.value(QStringLiteral("Address")).toString()), qPrintable(peers()));

    // A new request for the same server replaces the peer.
    const QJsonObject second = issue();
    const QString secondKey = second.value(QStringLiteral("Peer_PublicKey")).toString();
    QVERIFY(!secondKey.isEmpty());
    // The old key must be gone, not merely joined by the new one.
    QVERIFY(!peers().contains(firstKey));
    QVERIFY(peers().contains(secondKey));

    const auto released = server.post(server.backendUrl() + QStringLiteral("/api/wg-app-disconnect"),
                                      {{QStringLiteral("public_key"), secondKey},
                                       {QStringLiteral("server_ip"), QStringLiteral("127.0.10.1")},
                                       {QStringLiteral("private_ip"), second.value(QStringLiteral("Address")).toString()}},
                                      token);
    QCOMPARE(released.status, 200);
    // Empty output means no peer is left; an error message from wg would be in the output too and
    // fail this.
    QVERIFY2(peers().trimmed().isEmpty(), qPrintable(peers()));

    // SIGTERM takes the interface away and exits cleanly.
    QCOMPARE(server.stop(), 0);
    // The namespace still exists here, as the guard has not run, so a failing command means the
    // interface itself is gone.
    QVERIFY(run({QStringLiteral("ip"), QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("show"), iface}).exitCode != 0);
}

QTEST_GUILESS_MAIN(TestDevServerWireGuard)
#include "test_devserver_wireguard.moc"
