// Commands that never end: each is killed at its time limit, the step fails
// with an error naming the command, and whatever waits behind it goes on (the
// tunnel's request queue, the next statistics read). The limits are the real
// ones scaled down a hundred times, so a test takes a fraction of a second.
#include "controller/tunnel/session_stats.h"
#include "core/errors.h"
#include "platform/process_runner.h"
#include "platform/windows/windows_adapter_stats.h"
#include "platform/windows/windows_tunnel_cleanup.h"
#include "support/log_capture.h"
#include "support/settle.h"
#include "support/standin.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;
using namespace std::chrono_literals;

namespace {

// The client's runner with every time limit a hundredth of the one asked
// for; records which limits were asked for.
class ScaledRunner : public ProcessRunner {
public:
    using ProcessRunner::run;
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell,
                                   std::chrono::milliseconds timeLimit) override {
        limits << std::pair{program, timeLimit};
        // A hundredth of the real limit, but never less than a stand-in
        // script needs to run on a busy machine.
        return real.run(std::move(program), std::move(arguments), runInShell,
                        std::max(timeLimit / 100, std::chrono::milliseconds(250)));
    }
    QList<std::pair<QString, std::chrono::milliseconds>> limits;
    QtProcessRunner real;
};

// Processes whose command line mentions `text` (a stand-in's folder).
QStringList processesMentioning(const QString &text) {
    QStringList found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : entries) {
        if (pid.toInt() <= 0 || pid.toInt() == int(::getpid()))
            continue;
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text.toLocal8Bit()))
            found << pid;
    }
    return found;
}

} // namespace

class TestHungCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The runner itself: the limit ends the program, directly or through the
    // command interpreter, and the error names the command.
    void theRunnerKillsAtTheLimit_data() {
        QTest::addColumn<bool>("runInShell");
        QTest::newRow("direct") << false;
        QTest::newRow("through the interpreter") << true;
    }
    void theRunnerKillsAtTheLimit() {
        QFETCH(bool, runInShell);
        StandIn standIn;
        standIn.hold(QStringLiteral("cmd"));
        QtProcessRunner runner;
        QElapsedTimer elapsed;
        elapsed.start();
        const auto run = settle(runner.run(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("sc delete X")}, runInShell, 300ms));
        QVERIFY(run.done);
        QCOMPARE(run.error, std::optional<QString>(QStringLiteral("cmd /c sc delete X did not end within 0.3 seconds and was stopped")));
        QCOMPARE(standIn.calls(QStringLiteral("cmd")).size(), 1);
        QTRY_COMPARE(processesMentioning(standIn.folder()), QStringList());
        // A program that ends in time is not touched by its limit.
        standIn.release(QStringLiteral("cmd"));
        const auto quick = settle(runner.run(QStringLiteral("cmd"), {QStringLiteral("/c")}, runInShell, 10s));
        QCOMPARE(quick.error, std::nullopt);
        QCOMPARE(quick.value->exitCode, 0);
    }

    // A wireguard-go that hangs without serving its interface fails the
    // start at its limit and is stopped; the next request of the queue (a
    // stop) runs once it has. As root this runs in a network namespace of
    // its own, which goes at the end; without root nothing can be made
    // anywhere. Every step past the interface is refused all the same.
    void aHungTunnelStepFailsTheStartAndTheQueueGoesOn() {
        StandIn standIn({QStringLiteral("wg"), QStringLiteral("wireguard-go"), QStringLiteral("resolvconf")});
        QTemporaryDir runtime;
        ScaledRunner runner;
        LinuxTunnelOptions options;
        options.interfaceName = QStringLiteral("cvhang%1").arg(::getpid() % 100000);
        options.wireguardGoProgram = standIn.folder() + QStringLiteral("/wireguard-go");
        options.runtimeDirectory = runtime.filePath(QStringLiteral("run"));
        const QString ns = QStringLiteral("cvhang%1").arg(::getpid());
        auto removeNamespace = qScopeGuard([&] {
            if (!options.networkNamespace.isEmpty())
                QProcess::execute(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("delete"), ns});
        });
        if (::geteuid() == 0) {
            QCOMPARE(QProcess::execute(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("add"), ns}), 0);
            options.networkNamespace = ns;
            // A kernel with WireGuard never starts wireguard-go.
            if (QProcess::execute(QStringLiteral("ip"), {QStringLiteral("-n"), ns, QStringLiteral("link"), QStringLiteral("add"),
                                                         QStringLiteral("cvprobe"), QStringLiteral("type"), QStringLiteral("wireguard")})
                == 0)
                QSKIP("this kernel has WireGuard: wireguard-go is never started");
        }
        options.stepHook = [](const QString &step, bool done) {
            if (!done && !step.startsWith(QLatin1String("interface ")))
                throw Error(QStringLiteral("only the interface is made here"));
        };
        LinuxTunnelControl control(runner, options);
        QList<TunnelStage> stages;
        control.subscribe(this, [&stages](TunnelStage stage) { stages << stage; });

        standIn.hold(QStringLiteral("wireguard-go"));
        auto start = settle(control.start(QStringLiteral("10.66.0.2/32"),
                                          QStringLiteral("[Interface]\nPrivateKey = VpcXbwkvT30zMB7EiuLqnx27ujIN83VhcXZAkHOYmGM=\n"
                                                         "Address = 10.66.0.2/32\nDNS = 10.66.0.1\n\n[Peer]\n"
                                                         "PublicKey = zHO0BamFEXTlaGJwnE4okJcnVJHH5tfSGnsi/JbqwZk=\n"
                                                         "AllowedIPs = 10.66.0.0/24\nPersistentKeepalive = 25\n"
                                                         "Endpoint = 203.0.113.7:51820\n"),
                                          QString()),
                            30000);
        QVERIFY(start.done);
        QVERIFY2(start.error && start.error->startsWith(QStringLiteral("Could not create the tunnel interface ") + options.interfaceName
                                                        + QStringLiteral(": wireguard-go: did not open its control socket within")),
                 qPrintable(start.error.value_or(QStringLiteral("(no error)"))));
        QCOMPARE(stages.last(), TunnelStage::disconnected);
        QTRY_COMPARE(processesMentioning(standIn.folder()), QStringList());

        standIn.release(QStringLiteral("wireguard-go"));
        const auto stop = settle(control.stop(), 20000);
        QVERIFY(stop.done);
        QCOMPARE(stop.error, std::nullopt);
        QTRY_COMPARE(processesMentioning(standIn.folder()), QStringList());
    }

    // A hung statistics read is logged and ends; the next tick reads again.
    void aHungStatisticsReadLetsTheNextTickRead() {
        StandIn standIn;
        standIn.answer(QStringLiteral("powershell"), {QStringLiteral("wg-test\n"), QString(), 0}, QStringLiteral("Get-NetAdapter"));
        standIn.answer(QStringLiteral("powershell"), {QStringLiteral("1024 2048\n"), QString(), 0}, QStringLiteral("Get-NetAdapterStatistics"));
        ScaledRunner runner;
        WindowsAdapterStats adapter(runner);
        LogCapture log;
        SessionStats stats(adapter, {}, 20ms);

        standIn.hold(QStringLiteral("powershell"));
        stats.onStage(TunnelStage::connected);
        const QString failed = QStringLiteral("❌ Error ----updateStats: powershell -Command ");
        QTRY_VERIFY_WITH_TIMEOUT(!log.startingWith(failed).isEmpty(), 10000);
        QVERIFY2(log.startingWith(failed).constFirst().endsWith(QStringLiteral(" did not end within 0.25 seconds and was stopped")),
                 qPrintable(log.startingWith(failed).constFirst()));
        QCOMPARE(runner.limits.first().second, ProcessRunner::kStatisticsReadLimit);
        QCOMPARE(stats.uploadText(), QStringLiteral("0 B"));

        standIn.release(QStringLiteral("powershell"));
        QTRY_COMPARE_WITH_TIMEOUT(stats.uploadText(), QStringLiteral("2.00 KB"), 10000);
        QCOMPARE(stats.downloadText(), QStringLiteral("1.00 KB"));
        stats.stopVpnTimer();
        QTRY_COMPARE(stats.readsInFlight(), 0);
        QTRY_COMPARE(processesMentioning(standIn.folder()), QStringList());
    }

    // The clean-up commands get the clean-up limit.
    void cleanUpCommandsHaveTheirOwnLimit() {
        StandIn standIn;
        ScaledRunner runner;
        WindowsTunnelCleanup cleanup(runner);
        QVERIFY(settle(cleanup.deleteService()).value);
        QVERIFY(settle(cleanup.removeAdapters()).value);
        QCOMPARE(runner.limits.size(), 2);
        QCOMPARE(runner.limits.at(0).second, ProcessRunner::kCleanupLimit);
        QCOMPARE(runner.limits.at(1).second, ProcessRunner::kCleanupLimit);
    }
};

QTEST_GUILESS_MAIN(TestHungCommands)
#include "test_hung_commands.moc"
