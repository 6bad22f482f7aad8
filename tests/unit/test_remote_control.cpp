// The command line (the real program: corvanta --status, --connect,
// --disconnect) asking the client that runs, over the single instance's
// socket in a private runtime folder: the answers and exit codes with no
// client, with a signed-out client (the real program too), and with a
// signed-in client whose connection connects and disconnects.
#include "app/remote_control.h"
#include "app/single_instance.h"
#include "core/keys.h"
#include "support/client_environment.h"
#include "support/test_app.h"

#include <QCoroTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the real program with `option`, served meanwhile by this process's
// event loop (when the client is this process).
Outcome runCommand(const QString &home, const QString &option) {
    QProcess command;
    command.setProcessEnvironment(clientEnvironment(home));
    command.start(QStringLiteral(CORVANTA_CLIENT_BIN), {option});
    Outcome outcome;
    if (!command.waitForStarted(10000))
        return outcome;
    QDeadlineTimer deadline(90000);
    while (command.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    outcome.exitCode = command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1;
    outcome.out = QString::fromUtf8(command.readAllStandardOutput()).trimmed();
    outcome.err = QString::fromUtf8(command.readAllStandardError()).trimmed();
    return outcome;
}

} // namespace

class TestRemoteControl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutAClient() {
        QTemporaryDir home;
        const Outcome status = runCommand(home.path(), QStringLiteral("--status"));
        QCOMPARE(status.exitCode, 3);
        QCOMPARE(status.out, QStringLiteral("No Corvanta client is running"));
        const Outcome disconnect = runCommand(home.path(), QStringLiteral("--disconnect"));
        QCOMPARE(disconnect.exitCode, 1);
        QCOMPARE(disconnect.err, QStringLiteral("No Corvanta client is running"));
        const Outcome check = runCommand(home.path(), QStringLiteral("--check"));
        QCOMPARE(check.exitCode, 3);
        QCOMPARE(check.out, QStringLiteral("No Corvanta client is running"));
    }

    // The real client, signed out: it answers, and refuses to connect.
    void aSignedOutClientSaysSo() {
        QTemporaryDir home;
        QProcess client;
        client.setProcessEnvironment(clientEnvironment(home.path()));
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.setStandardOutputFile(QProcess::nullDevice());
        client.start(QStringLiteral(CORVANTA_CLIENT_BIN), {QStringLiteral("--minimized")});
        const auto stop = qScopeGuard([&client] {
            client.terminate();
            if (!client.waitForFinished(10000))
                client.kill();
            client.waitForFinished(5000);
        });
        const SingleInstance paths(home.path());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(paths.socketPath()), 20000);
        // It listens before it answers: ask until it does.
        Outcome status;
        QTRY_VERIFY_WITH_TIMEOUT((status = runCommand(home.path(), QStringLiteral("--status"))).out == QLatin1String("Not signed in"),
                                 20000);
        QCOMPARE(status.exitCode, 0);
        const Outcome connect = runCommand(home.path(), QStringLiteral("--connect"));
        QCOMPARE(connect.exitCode, 1);
        QCOMPARE(connect.err, QStringLiteral("Not signed in: sign in in the window first"));
        const Outcome disconnect = runCommand(home.path(), QStringLiteral("--disconnect"));
        QCOMPARE(disconnect.exitCode, 1);
        // Nothing is up, so nothing protects.
        const Outcome check = runCommand(home.path(), QStringLiteral("--check"));
        QCOMPARE(check.exitCode, 1);
        QCOMPARE(check.out, QStringLiteral("Not protected: not connected (Not signed in)"));
    }

    // A request that comes while the client is still reading its stores is
    // answered once they are read, with what they hold.
    void aRequestAtStartWaitsForTheStores() {
        QTemporaryDir home;
        TestApp t;
        bool read = false;
        t.app().setAuthTokenReader([&read] { return read ? QStringLiteral("t0ken") : QString(); });
        SingleInstance instance(home.path());
        QCOMPARE(instance.claim(), SingleInstance::Role::primary);
        RemoteControl remote(t.app().connection());
        // The stores are read half a second after the request arrives.
        remote.setReadyGate([&read]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(500));
            read = true;
        });
        QObject::connect(&instance, &SingleInstance::requestReceived, &remote, &RemoteControl::serve);
        instance.setAcceptedRequests(&RemoteControl::isRequest);

        const Outcome status = runCommand(home.path(), QStringLiteral("--status"));
        QVERIFY(read);
        QCOMPARE(status.exitCode, 0);
        QCOMPARE(status.out, QStringLiteral("Disconnected"));
    }

    // A signed-in client (this process, with the stand-in tunnel control):
    // --connect waits until the tunnel is up, --status tells, --disconnect
    // waits until it is down; a start that fails ends --connect with its reason.
    void connectStatusDisconnect() {
        QTemporaryDir home;
        TestApp t;
        const Stores stores = t.app().stores();
        QCoro::waitFor(stores.secrets->set(keys::token, QStringLiteral("t0ken")));
        ServerRecord(stores).saveWireGuardCredentials(QJsonObject{
            {keys::privateKey, QStringLiteral("VpcXbwkvT30zMB7EiuLqnx27ujIN83VhcXZAkHOYmGM=")},
            {keys::publicKey, QStringLiteral("zHO0BamFEXTlaGJwnE4okJcnVJHH5tfSGnsi/JbqwZk=")},
            {keys::address, QStringLiteral("10.8.0.2/32")}, {keys::dns, QStringLiteral("10.8.0.1")},
            {keys::endpoint, QStringLiteral("127.0.10.1:51820")}, {keys::persistentKeepalive, 25}});
        QCoro::waitFor(stores.preferences->setString(keys::hostCountry, QStringLiteral("UK")));
        QCoro::waitFor(stores.preferences->setString(keys::hostState, QStringLiteral("London")));
        FakeTunnelControl &tunnel = t.tunnel();
        tunnel.onCall = [&tunnel](const QString &call) {
            if (call == QLatin1String("stop")) {
                tunnel.report(TunnelStage::disconnecting);
                tunnel.report(TunnelStage::disconnected);
            }
        };
        // The tunnel comes up a moment after each start.
        QObject::connect(&tunnel, &TunnelControl::stageChanged, &tunnel, [&tunnel](TunnelStage stage) {
            if (stage == TunnelStage::connecting)
                QTimer::singleShot(100, &tunnel, [&tunnel] { tunnel.report(TunnelStage::connected); });
        });
        tunnel.onCall = [&tunnel, previous = tunnel.onCall](const QString &call) {
            previous(call);
            if (call == QLatin1String("start") && tunnel.startError.isEmpty())
                tunnel.report(TunnelStage::connecting);
        };

        SingleInstance instance(home.path());
        QCOMPARE(instance.claim(), SingleInstance::Role::primary);
        RemoteControl remote(t.app().connection());
        remote.setHealthLine([&t] { return t.app().connectionHealth().line(); });
        QObject::connect(&instance, &SingleInstance::requestReceived, &remote, &RemoteControl::serve);
        instance.setAcceptedRequests(&RemoteControl::isRequest);

        const Outcome connect = runCommand(home.path(), QStringLiteral("--connect"));
        QCOMPARE(connect.exitCode, 0);
        QVERIFY2(connect.out.startsWith(QStringLiteral("Connected to United Kingdom, London for ")), qPrintable(connect.out));
        const Outcome status = runCommand(home.path(), QStringLiteral("--status"));
        QCOMPARE(status.exitCode, 0);
        // The status, then the tunnel's health (read from nothing yet: the
        // stand-in tunnel has no interface).
        const QStringList lines = status.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("Connected to United Kingdom, London for 00:00:0")), qPrintable(status.out));
        QVERIFY2(lines.at(0).endsWith(QStringLiteral(" (up 0 B, down 0 B)")), qPrintable(status.out));
        QCOMPARE(lines.at(1), QStringLiteral("Checking the connection"));
        const Outcome disconnect = runCommand(home.path(), QStringLiteral("--disconnect"));
        QCOMPARE(disconnect.exitCode, 0);
        QCOMPARE(disconnect.out, QStringLiteral("Disconnected"));

        tunnel.startError = QStringLiteral("the tunnel service refused the configuration");
        const Outcome failed = runCommand(home.path(), QStringLiteral("--connect"));
        QCOMPARE(failed.exitCode, 1);
        QCOMPARE(failed.err, QStringLiteral("Could not connect: the tunnel service refused the configuration"));
    }
};

QTEST_MAIN(TestRemoteControl)
#include "test_remote_control.moc"
