// The tunnel driver: the exact clean-up commands, their log lines, and the
// order of requests around a connect.
#include "app/app.h"
#include "core/keys.h"
#include "controller/tunnel/tunnel_driver.h"
#include "platform/windows/windows_tunnel_cleanup.h"
#include "support/fake_tunnel_control.h"
#include "support/log_capture.h"
#include "support/standin.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {
// Used both as the argument expected after /c and inside the expected failure line, so the command
// run and the command logged are held to the same text.
const QString kAdapterCleanup = QStringLiteral(
    "powershell -command \"Get-NetAdapter | Where-Object { $_.Name -like 'wp_*' } | Remove-NetAdapter -Confirm:$false\"");

// A clean-up that finishes at once with a default result, so the test that builds a whole App
// launches no command.
class NoCleanup : public TunnelCleanup {
public:
    QCoro::Task<ProcessResult> deleteService() override { co_return ProcessResult{}; }
    QCoro::Task<ProcessResult> removeAdapters() override { co_return ProcessResult{}; }
    QString adapterCleanupCommandText() const override { return QString(); }
};

// Runs the event loop until the task has finished.
template<typename T>
void finish(QCoro::Task<T> task) {
    // The generic lambda takes whatever arguments the task yields, so one helper serves tasks with
    // and without a result. On a timeout the failure is recorded and this helper returns, but the
    // calling test runs on to its next line.
    bool done = false;
    QCoro::connect(std::move(task), QCoreApplication::instance(), [&done](auto &&...) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
}
} // namespace

class TestTunnelDriver : public QObject {
    Q_OBJECT

    struct Fixture {
        // The order of the members matters: cleanup refers to runner, preferences lives in dir,
        // and driver refers to control, cleanup and both stores. Being last, driver is built when
        // the others exist and destroyed before them.
        QTemporaryDir dir;
        StandIn standIn;
        QtProcessRunner runner;
        WindowsTunnelCleanup cleanup{runner};
        FakeTunnelControl control;
        std::unique_ptr<PreferenceStore> preferences = PreferenceStore::open(dir.filePath(QStringLiteral("p.json")));
        ProtectedStore secrets{nullptr};
        TunnelDriver driver{control, &cleanup, ServerRecord(Stores{preferences.get(), &secrets})};
    };

private Q_SLOTS:
    // The process's driver sends the tunnel control its first command once
    // the window's first frame is out, or at once when start-up holds nothing.
    void firstCommandWaitsForTheFirstFrame_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("held for the window") << true;
        QTest::newRow("nothing held") << false;
    }
    void firstCommandWaitsForTheFirstFrame() {
        QFETCH(bool, held);
        QTemporaryDir dir;
        // Filled in by the factory below, which hands ownership of the fake away. The pointer is
        // for looking at the calls and must not be used once the fake's owner is gone.
        FakeTunnelControl *control = nullptr;
        Platform platform;
        platform.makeTunnelControl = [&control]() -> std::unique_ptr<TunnelControl> {
            auto made = std::make_unique<FakeTunnelControl>();
            control = made.get();
            return made;
        };
        platform.makeTunnelCleanup = [](TunnelControl &) -> std::unique_ptr<TunnelCleanup> { return std::make_unique<NoCleanup>(); };
        App app(std::move(platform));
        QCoro::waitFor(app.init(dir.filePath(QStringLiteral("p.json"))));
        if (held)
            app.holdUntilFirstFrame();
        bool done = false;
        // Connected by hand instead of through finish(), because the held row has to look at the
        // state while the task is still pending.
        QCoro::connect(app.tunnelDriver().initialize(), &app, [&done] { done = true; });
        if (held) {
            // Gives a command sent too early the chance to show up before the list of calls is
            // checked.
            QCoreApplication::processEvents();
            QVERIFY(control->calls.isEmpty());
            QVERIFY(!done);
            app.markFirstFrameShown();
        }
        QTRY_VERIFY(done);
        QCOMPARE(control->calls, QStringList{QStringLiteral("initialize")});
        // Later frames change nothing.
        app.markFirstFrameShown();
        // A second first-frame signal must not send the command again, so after another pass of
        // the event loop the list still has its one entry.
        QCoreApplication::processEvents();
        QCOMPARE(control->calls, QStringList{QStringLiteral("initialize")});
    }

    void serviceDeletionRunsTheExactCommand_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("standardError");
        QTest::addColumn<bool>("startable");
        QTest::addColumn<QString>("logLine");
        // Exit code 0 gives the fixed success line. Any text on standard error matters in the next
        // row, where code 1060 has it appended unchanged, blank line and final newline included.
        QTest::newRow("deleted") << 0 << QString() << true << QStringLiteral("Service deleted successfully");
        QTest::newRow("no such service")
            << 1060 << QStringLiteral("[SC] OpenService FAILED 1060:\n\nThe specified service does not exist as an installed service.\n") << true
            << QStringLiteral("Failed to delete service: [SC] OpenService FAILED 1060:\n\nThe specified service does not exist as an installed service.\n");
    }
    void serviceDeletionRunsTheExactCommand() {
        QFETCH(int, exitCode);
        QFETCH(QString, standardError);
        QFETCH(QString, logLine);
        Fixture f;
        f.standIn.answer(QStringLiteral("cmd"), {QString(), standardError, exitCode});
        LogCapture log;
        finish(f.driver.deleteWireGuardService());
        // The recorded call holds arguments without the program name. The whole "sc delete" line
        // is one argument after /c, so cmd splits it, not the runner.
        QCOMPARE(f.standIn.calls(QStringLiteral("cmd")), (QList<QStringList>{{QStringLiteral("/c"), QStringLiteral("sc delete CorvantaWireGuard")}}));
        QCOMPARE(log.lines(), QStringList{logLine});
    }

    void serviceDeletionThatCannotStartLogsTheError() {
        Fixture f;
        // Through the command interpreter a missing program is the
        // interpreter's "not found" exit; without the interpreter at all the
        // runner raises.
        f.standIn.cannotStart(QStringLiteral("cmd"));
        LogCapture log;
        finish(f.driver.deleteWireGuardService());
        QCOMPARE(log.lines().size(), 1);
        // Either prefix is accepted, since which one appears depends on whether the failure
        // arrives as an exit code or as an exception.
        QVERIFY2(log.lines().constFirst().startsWith(QStringLiteral("Failed to delete service: ")) ||
                     log.lines().constFirst().startsWith(QStringLiteral("Error: ")),
                 qPrintable(log.lines().constFirst()));
    }

    // The command is in fact expected through cmd, as /c followed by the whole PowerShell line in
    // one argument.
    void adapterCleanupRunsWithoutTheInterpreter_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("logLines");
        // Both rows answer with "Access denied" on standard error, so this one also shows that the
        // exit code decides: with 0 nothing is logged, whatever was printed.
        QTest::newRow("nothing to remove") << 0 << QStringList{};
        QTest::newRow("failed") << 1 << QStringList{QStringLiteral("Command failed: ") + kAdapterCleanup + QStringLiteral("\nAccess denied\n")};
    }
    void adapterCleanupRunsWithoutTheInterpreter() {
        QFETCH(int, exitCode);
        QFETCH(QStringList, logLines);
        Fixture f;
        f.standIn.answer(QStringLiteral("cmd"), {QString(), QStringLiteral("Access denied\n"), exitCode});
        LogCapture log;
        finish(f.driver.cleanupWireGuardInterfaces());
        QCOMPARE(f.standIn.calls(QStringLiteral("cmd")), (QList<QStringList>{{QStringLiteral("/c"), kAdapterCleanup}}));
        QCOMPARE(log.lines(), logLines);
    }

    // A command that never started is logged under another prefix than one that ran and failed,
    // which gives "Command failed: " in the test above.
    void adapterCleanupThatCannotStartIsLoggedAsCleanupError() {
        Fixture f;
        f.standIn.cannotStart(QStringLiteral("cmd"));
        LogCapture log;
        finish(f.driver.cleanupWireGuardInterfaces());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().constFirst().startsWith(QStringLiteral("Cleanup error: ")), qPrintable(log.lines().constFirst()));
    }

    void initializeLogsItsOutcome() {
        Fixture f;
        LogCapture log;
        finish(f.driver.initialize());
        // The same name is passed for both arguments, while the success line below ends in a
        // different one, wg_vpn.
        QCOMPARE(f.control.initializeArguments, (QStringList{QStringLiteral("CorvantaWireGuard"), QStringLiteral("CorvantaWireGuard")}));
        QCOMPARE(log.lines(), QStringList{QStringLiteral("initialize success wg_vpn")});

        log.clear();
        // The same driver is initialized again, now with a refusal. The task still finishes
        // normally, since the driver logs the error and does not leave it to the caller.
        f.control.initializeError = QStringLiteral("service manager refused");
        finish(f.driver.initialize());
        QCOMPARE(log.lines().size(), 1);
        // Only the start is compared, up to the "#" on the second line; what follows it is left
        // open.
        QVERIFY(log.lines().constFirst().startsWith(QStringLiteral("failed to initialize: service manager refused\n#")));
    }

    // A connect stops the running tunnel, lets both clean-up commands end, and
    // only then starts: the clean-up can never remove the new tunnel.
    void connectWaitsForTheCleanupBeforeStart() {
        Fixture f;
        // Both values reach the driver through the preferences: the connect below loads its server
        // record from this same store, and the address comes back as serverAddress in the recorded
        // start.
        f.preferences->setString(keys::killSwitch, QStringLiteral("yes"));
        f.preferences->setString(keys::address, QStringLiteral("10.66.0.2/32"));
        // Held commands count as running until release(), which lets the test stand still in the
        // middle of the connect.
        f.standIn.hold(QStringLiteral("cmd"));
        QStringList order;
        // Notes how many clean-ups run at the very moment start is called. A start sent too early
        // would read "start after 2 clean-ups running" and fail the comparison, where a plain list
        // of calls would look right.
        f.control.onCall = [&](const QString &call) {
            if (call == QLatin1String("start"))
                order << QStringLiteral("start after %1 clean-ups running").arg(f.driver.runningCleanups());
            else
                order << call;
        };
        int closed = 0;
        LogCapture log;
        finish(f.driver.initialize());
        bool done = false;
        QCoro::connect(f.driver.connectToWireGuard(ServerRecord(Stores{f.preferences.get(), &f.secrets}).load(), [&] { ++closed; }), QCoreApplication::instance(),
                       [&] { done = true; });
        // Two calls to cmd mean that both the service deletion and the adapter removal have begun,
        // and neither can end yet.
        QTRY_COMPARE(f.standIn.calls(QStringLiteral("cmd")).size(), 2);
        // A start that did not wait would have time to arrive here, so the short order checked
        // next means something.
        QTest::qWait(200);
        QCOMPARE(order, (QStringList{QStringLiteral("initialize"), QStringLiteral("stop")}));
        QVERIFY(!done);
        f.standIn.release(QStringLiteral("cmd"));
        QTRY_VERIFY(done);
        QCOMPARE(order, (QStringList{QStringLiteral("initialize"), QStringLiteral("stop"), QStringLiteral("start after 0 clean-ups running")}));
        QCOMPARE(closed, 1);
        // Takes the argument after /c from each call. value() yields an empty string for a missing
        // entry, so a shortfall fails the comparison instead of reading out of range. Sorting
        // leaves open which of the two commands began first.
        QStringList commands{f.standIn.calls(QStringLiteral("cmd")).value(0).value(1), f.standIn.calls(QStringLiteral("cmd")).value(1).value(1)};
        commands.sort();
        QCOMPARE(commands, (QStringList{kAdapterCleanup, QStringLiteral("sc delete CorvantaWireGuard")}));
        QCOMPARE(f.control.starts.size(), 1);
        QCOMPARE(f.control.starts[0].serverAddress, QStringLiteral("10.66.0.2/32"));
        QCOMPARE(f.control.starts[0].bundleIdentifier, QStringLiteral("com.corvanta.corvantavpn"));
        // The line breaks on both sides make this match the whole line, so an extra range at its
        // end would fail.
        QVERIFY(f.control.starts[0].configuration.contains(QStringLiteral("\nAllowedIPs = 0.0.0.0/0, ::/0\n")));
    }

    // DISCONNECT while the connect waits for the clean-up: once it ends,
    // nothing is started, and the progress dialog still closes.
    void aConnectCalledOffDuringTheCleanupStartsNothing() {
        Fixture f;
        f.standIn.hold(QStringLiteral("cmd"));
        LogCapture log;
        int closed = 0;
        // Shared between the test and the running connect, so the test can call it off from
        // outside while the driver is still waiting.
        const auto cancellation = std::make_shared<Cancellation>();
        bool done = false;
        QCoro::connect(f.driver.connectToWireGuard(ServerMap(), [&] { ++closed; }, {}, cancellation), QCoreApplication::instance(),
                       [&] { done = true; });
        // Waiting for both commands places the cancellation inside the wait, after the stop has
        // gone out.
        QTRY_COMPARE(f.standIn.calls(QStringLiteral("cmd")).size(), 2);
        // The cancellation must come before the release. The other way round, the clean-up could
        // end first and the tunnel would start.
        cancellation->cancel();
        f.standIn.release(QStringLiteral("cmd"));
        QTRY_VERIFY(done);
        // The stop had already been sent and stays in the list; what must be missing is a start.
        QCOMPARE(f.control.calls, QStringList{QStringLiteral("stop")});
        QCOMPARE(closed, 1);
        QVERIFY(log.lines().contains(QStringLiteral("The connect was called off before the tunnel started")));
    }

    void connectGivesUpWaitingForAHungCleanup() {
        Fixture f;
        // Shortens the wait so the test need not sit through the normal limit. The log line counts
        // whole seconds, so 300 ms appears there as 0.
        f.driver.setCleanupWaitLimit(std::chrono::milliseconds(300));
        f.standIn.hold(QStringLiteral("cmd"));
        LogCapture log;
        int closed = 0;
        finish(f.driver.connectToWireGuard(ServerMap(), [&] { ++closed; }));
        // Here start goes out although both commands are still held: the limit outranks the rule
        // that the clean-up comes first.
        QCOMPARE(f.control.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("start")}));
        QVERIFY(log.lines().contains(QStringLiteral("Clean-up still running after 0 seconds; starting the tunnel anyway")));
        QCOMPARE(closed, 1);
        // Lets the held commands end and waits until the driver counts none, so nothing still runs
        // when the fixture is torn down.
        f.standIn.release(QStringLiteral("cmd"));
        QTRY_COMPARE(f.driver.runningCleanups(), 0);
    }

    // A press of DISCONNECT does not wait for the clean-up commands.
    void disconnectDoesNotWaitForTheCleanup() {
        Fixture f;
        f.standIn.hold(QStringLiteral("cmd"));
        finish(f.driver.disconnect());
        QCOMPARE(f.control.calls, QStringList{QStringLiteral("stop")});
        // finish() has returned while both commands are still held, so the count of 2 shows they
        // were begun but not awaited.
        QCOMPARE(f.driver.runningCleanups(), 2);
        f.standIn.release(QStringLiteral("cmd"));
        QTRY_COMPARE(f.driver.runningCleanups(), 0);
    }

    void failuresOfStopAndStartAreLogged() {
        Fixture f;
        f.control.stopError = QStringLiteral("stop refused");
        f.control.startError = QStringLiteral("bad configuration");
        QStringList events;
        LogCapture log;
        // The close callback records how many "failed to start" lines exist when it runs. 0 there,
        // with one line found afterwards, proves the closing comes first; the shared events list
        // then shows that the reason is passed on after it.
        finish(f.driver.connectToWireGuard(
            ServerMap(), [&] { events << QStringLiteral("closed with %1 lines").arg(log.startingWith(QStringLiteral("failed to start")).size()); },
            [&](QString reason) { events << QStringLiteral("start failed: ") + reason; }));
        // The stop error is logged and swallowed, which is why the connect can still go on to
        // start.
        QVERIFY(log.startingWith(QStringLiteral("Failed to disconnect stop refused\n#")).size() == 1);
        QCOMPARE(log.startingWith(QStringLiteral("failed to start bad configuration\n#")).size(), 1);
        // The dialog closes before the failure is logged; then the reason is handed on.
        QCOMPARE(events, (QStringList{QStringLiteral("closed with 0 lines"), QStringLiteral("start failed: bad configuration")}));
        // The start still followed the failed stop.
        QCOMPARE(f.control.calls, (QStringList{QStringLiteral("stop"), QStringLiteral("start")}));
    }
};

// The tests need an event loop for their coroutines and timers but no window, so a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTunnelDriver)
#include "test_tunnel_driver.moc"
