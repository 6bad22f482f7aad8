#include "core/log.h"
#include "controller/tunnel/session_stats.h"
#include "platform/process_runner.h"
#include "platform/windows/windows_adapter_stats.h"
#include "support/settle.h"
#include "support/standin.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace corvanta;
using namespace std::chrono_literals;
using corvanta::test::settle;
using corvanta::test::StandIn;

namespace {

// Pieces of the two scripts, used to choose an answer and to count calls. The space and pipe
// matter: "Get-NetAdapter" alone would also match the statistics script.
const QString kDetection = "Get-NetAdapter |";
const QString kStatistics = "Get-NetAdapterStatistics";

// Collects log lines for as long as it lives. The sink is global and holds a pointer to this
// object, so the destructor has to put the previous one back, and nested captures must end in
// reverse order.
class LogCapture {
public:
    LogCapture() {
        previous_ = log::setSink([this](const QString &line) { lines << line; });
    }
    ~LogCapture() { log::setSink(previous_); }
    QStringList lines;

private:
    log::Sink previous_;
};

// A tunnel control whose stages the test reports.
class ScriptedTunnel : public TunnelControl {
public:
    // The three operations finish at once and report nothing, so the stages a listener sees are
    // those passed to report().
    QCoro::Task<> initialize(QString, QString) override { co_return; }
    QCoro::Task<> start(QString, QString, QString) override { co_return; }
    QCoro::Task<> stop() override { co_return; }
    void report(TunnelStage stage) { reportStage(stage); }
};

// One screen's statistics over the Windows adapter statistics, with stand-in
// PowerShell and a clock the test sets.
struct Screen {
    // The short default period lets many ticks pass within a test; a test that wants none passes
    // an hour. The clock captures this object, so a Screen must stay where it was created.
    explicit Screen(std::chrono::milliseconds tickPeriod = 20ms)
        : stats(std::make_unique<SessionStats>(adapter, [this] { return now; }, tickPeriod)) {
        // An answer is output, error output and exit code, given to calls whose script contains
        // the last argument.
        standIn.answer("powershell", {"wg_a.tmp\r\n", "", 0}, kDetection);
        // Received bytes come first, then sent: 5678 / 1024 shows as an upload of "5.54 KB" and
        // 1234 / 1024 as a download of "1.21 KB".
        standIn.answer("powershell", {"1234 5678\r\n", "", 0}, kStatistics);
    }
    // Lets a read still running end here, not in the next test.
    ~Screen() {
        // Tests that destroy the statistics themselves leave this pointer null.
        if (stats) {
            // The timer has to stop first, or its ticks would start new reads during the wait.
            stats->stopVpnTimer();
            waitForReads(*stats);
        }
    }
    // Keeps events running for up to ten seconds until no read is left. It warns instead of
    // failing because it also runs from the destructor. Being static, it serves the tests that
    // build their objects without a Screen.
    static void waitForReads(const SessionStats &stats) {
        if (!QTest::qWaitFor([&] { return stats.readsInFlight() == 0; }, 10000))
            qWarning("a read did not end");
    }
    int detections() const { return count(kDetection); }
    int reads() const { return count(kStatistics); }
    // The script is the second item of a recorded call. value() gives an empty string for a
    // shorter call, which then does not count.
    int count(const QString &script) const {
        int n = 0;
        for (const QStringList &call : standIn.calls("powershell"))
            n += call.value(1).contains(script) ? 1 : 0;
        return n;
    }

    StandIn standIn;
    LogCapture log;
    QtProcessRunner runner;
    WindowsAdapterStats adapter{runner};
    // In milliseconds. It moves just when a test changes it, so exact durations can be compared.
    qint64 now = 0;
    // A pointer, so that a test can destroy the statistics while a read is still running.
    std::unique_ptr<SessionStats> stats;
};

// The start of a failed update's log line. "Exception: " follows for errors raised while reading,
// but not for a process that could not start.
const QString kFailure = "❌ Error ----updateStats: ";

} // namespace

class TestSessionStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshState();
    void stageListener_data();
    void stageListener();
    void clockFollowsStages();
    void defaultClockCountsElapsedTime();
    void clockIgnoresARacingWallClock();
    void readUpdatesCountersAndKeepsThem();
    void failedUpdatesAreLogged_data();
    void failedUpdatesAreLogged();
    void processThatCannotStartIsLogged();
    void failedReadForgetsTheAdapterName();
    void readsDoNotOverlap();
    void destroyedWhileReading();
    void subscriptionEndsWithTheObject();
};

void TestSessionStats::freshState() {
    Screen screen;
    QCOMPARE(screen.stats->isConnected(), false);
    QCOMPARE(screen.stats->vpnDurationText(), QString("00:00:00"));
    QCOMPARE(screen.stats->uploadText(), QString("0 B"));
    QCOMPARE(screen.stats->downloadText(), QString("0 B"));
    QCOMPARE(screen.stats->interfaceDetected(), false);
    QCOMPARE(screen.stats->interfaceName(), QString(""));
    // Reads the same values by name through the meta-object system, as a QML binding does.
    QCOMPARE(screen.stats->property("vpnDurationText").toString(), QString("00:00:00"));
    QCOMPARE(screen.stats->property("uploadText").toString(), QString("0 B"));
}

void TestSessionStats::stageListener_data() {
    QTest::addColumn<TunnelStage>("stage");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << TunnelStage::connected << "connected" << true;
    QTest::newRow("connecting") << TunnelStage::connecting << "connecting" << false;
    QTest::newRow("disconnected") << TunnelStage::disconnected << "disconnected" << false;
    QTest::newRow("reconnect") << TunnelStage::reconnect << "reconnect" << false;
    QTest::newRow("noConnection") << TunnelStage::noConnection << "noConnection" << false;
    QTest::newRow("waitingConnection") << TunnelStage::waitingConnection << "waitingConnection" << false;
}

void TestSessionStats::stageListener() {
    QFETCH(TunnelStage, stage);
    QFETCH(QString, name);
    QFETCH(bool, connected);
    // With a tick of one hour the timer adds nothing here, so the log holds just the lines of the
    // stage event.
    Screen screen(1h);
    QSignalSpy connectedChanged(screen.stats.get(), &SessionStats::isConnectedChanged);
    screen.stats->onStage(stage);
    // The stage name is logged first and the resulting connection state second.
    QCOMPARE(screen.log.lines,
             (QStringList{"VPN Status: TunnelStage." + name, connected ? "VPN Status: true" : "VPN Status: false"}));
    QCOMPARE(screen.stats->isConnected(), connected);
    QCOMPARE(screen.stats->isClockRunning(), connected);
    // The state starts as false, so the connected row changes it once and the other rows leave it
    // alone without a signal.
    QCOMPARE(connectedChanged.size(), connected ? 1 : 0);
}

void TestSessionStats::clockFollowsStages() {
    Screen screen;
    SessionStats &stats = *screen.stats;
    // A start other than zero shows that the duration is a difference: 103500 - 100000 gives 3500
    // ms.
    screen.now = 100'000;
    stats.onStage(TunnelStage::connected);
    screen.now = 103'500;
    // The text changes on a tick, hence the wait. Part seconds are cut off: 3500 ms shows as 3
    // seconds.
    QTRY_COMPARE(stats.vpnDurationText(), QString("00:00:03"));
    QCOMPARE(stats.vpnDuration(), 3500ms);

    stats.onStage(TunnelStage::reconnect);
    // The reset happens inside the stage event, so no wait is needed.
    QCOMPARE(stats.vpnDurationText(), QString("00:00:00"));
    QCOMPARE(stats.vpnDuration(), 0ms);
    QVERIFY(!stats.isClockRunning());
    screen.now = 110'000;
    // Five tick periods. A clock still running from the first connect would show ten seconds by
    // now.
    QTest::qWait(100);
    QCOMPARE(stats.vpnDurationText(), QString("00:00:00"));

    // Connected again: from zero, counted from this event.
    stats.onStage(TunnelStage::connected);
    // The second connect was at 110000, so this is 1200 ms later.
    screen.now = 111'200;
    QTRY_COMPARE(stats.vpnDurationText(), QString("00:00:01"));
    // 3661 seconds are one hour, one minute and one second.
    screen.now = 110'000 + 3'661'000;
    QTRY_COMPARE(stats.vpnDurationText(), QString("01:01:01"));

    // A connected event while running restarts the clock; the old text stays
    // until the first tick.
    stats.onStage(TunnelStage::connected);
    // No events have run since the stage event, so no tick can have replaced the text yet.
    QCOMPARE(stats.vpnDurationText(), QString("01:01:01"));
    screen.now += 2'000;
    QTRY_COMPARE(stats.vpnDurationText(), QString("00:00:02"));
}

void TestSessionStats::defaultClockCountsElapsedTime() {
    // The default clock is the boot-time one: it counts time spent in
    // suspend, and a change of the wall clock does not move it.
    StandIn standIn;
    LogCapture log;
    QtProcessRunner runner;
    WindowsAdapterStats adapter(runner);
    // An empty clock function selects the default clock.
    SessionStats stats(adapter, {}, 50ms);
    QElapsedTimer elapsed;
    // Started before the connected stage, so its reading is an upper limit for the duration
    // checked below.
    elapsed.start();
    stats.onStage(TunnelStage::connected);
    QTRY_COMPARE_WITH_TIMEOUT(stats.vpnDurationText(), QString("00:00:01"), 5000);
    QVERIFY(elapsed.elapsed() >= 1000);
    QVERIFY(stats.vpnDuration() >= 1000ms && stats.vpnDuration() <= std::chrono::milliseconds(elapsed.elapsed()));
    // These objects have no Screen to clean up after them: stop the ticks, then let the last read
    // end before the reader is destroyed.
    stats.stopVpnTimer();
    Screen::waitForReads(stats);
}

void TestSessionStats::clockIgnoresARacingWallClock() {
    // Runs itself again with a wall clock that goes 30 times too fast
    // (libfaketime; the monotonic clock is left alone).
    if (qEnvironmentVariableIsSet("CORVANTA_RACING_WALL_CLOCK")) {
        // This branch runs in the child process, where the wall clock is already racing when the
        // measurement starts.
        QElapsedTimer elapsed;
        elapsed.start();
        const qint64 wallStart = QDateTime::currentMSecsSinceEpoch();
        StandIn standIn;
        LogCapture log;
        QtProcessRunner runner;
        WindowsAdapterStats adapter(runner);
        SessionStats stats(adapter, {}, 50ms);
        stats.onStage(TunnelStage::connected);
        QTRY_COMPARE_WITH_TIMEOUT(stats.vpnDurationText(), QString("00:00:01"), 5000);
        QTest::qWait(300);
        // Makes sure the preload took effect, as the test would prove nothing otherwise. After
        // about 1.3 real seconds the wall clock should be some 39 seconds ahead, well over the 13
        // required.
        QVERIFY2(QDateTime::currentMSecsSinceEpoch() - wallStart > 10 * elapsed.elapsed(),
                 "the wall clock is not racing");
        // In the 300 ms since the first second appeared, a duration taken from the wall clock
        // would have grown by nine more.
        QCOMPARE(stats.vpnDurationText(), QString("00:00:01"));
        stats.stopVpnTimer();
        Screen::waitForReads(stats);
        return;
    }
    const QString faketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    if (!QFile::exists(faketime))
        QSKIP("libfaketime is not installed (scripts/setup.sh)");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An existing preload is kept and placed first, since the test program may depend on it.
    const QString preload = environment.value("LD_PRELOAD");
    environment.insert("LD_PRELOAD", preload.isEmpty() ? faketime : preload + ":" + faketime);
    // No offset, thirty times the normal speed.
    environment.insert("FAKETIME", "+0 x30");
    environment.insert("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // AddressSanitizer stops a program at start-up when another library is loaded ahead of its
    // runtime, as a preload can be; this turns that check off. Options already set are kept.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    // Sends the child into the branch above, so it does not start a child of its own.
    environment.insert("CORVANTA_RACING_WALL_CLOCK", "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The argument limits the child to this one test function.
    child.start(QCoreApplication::applicationFilePath(), {"clockIgnoresARacingWallClock"});
    QVERIFY(child.waitForFinished(60000));
    // The child's two output channels are merged, so a failure shows its whole report here.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
}

void TestSessionStats::readUpdatesCountersAndKeepsThem() {
    Screen screen;
    SessionStats &stats = *screen.stats;
    QSignalSpy uploadChanged(&stats, &SessionStats::uploadTextChanged);
    stats.onStage(TunnelStage::connected);
    QTRY_COMPARE(stats.uploadText(), QString("5.54 KB"));
    QCOMPARE(stats.downloadText(), QString("1.21 KB"));
    QCOMPARE(uploadChanged.size(), 1);
    QVERIFY(stats.interfaceDetected());
    QCOMPARE(stats.interfaceName(), QString("wg_a.tmp"));
    const QList<QStringList> calls = screen.standIn.calls("powershell");
    // The first read takes two processes: detection, then statistics with the name found. The line
    // ending after the name has been trimmed before it goes into the quotes.
    QVERIFY(calls.size() >= 2);
    QVERIFY(calls[0][1].contains(kDetection));
    QVERIFY(calls[1][1].contains("-Name 'wg_a.tmp';"));

    // Later reads reuse the name.
    QTRY_VERIFY(screen.reads() >= 3);
    QCOMPARE(screen.detections(), 1);

    // A disconnect stops the reads and keeps the counters.
    stats.onStage(TunnelStage::disconnected);
    // A read already under way at the disconnect may still start its second process, so the count
    // is taken after it has ended.
    QTRY_COMPARE(stats.readsInFlight(), 0);
    const int callsAtStop = screen.standIn.calls("powershell").size();
    // More than seven tick periods, enough for a timer left running to show up as new calls.
    QTest::qWait(150);
    QCOMPARE(screen.standIn.calls("powershell").size(), callsAtStop);
    QCOMPARE(stats.uploadText(), QString("5.54 KB"));
    QCOMPARE(stats.downloadText(), QString("1.21 KB"));

    // A new connect within the same screen reuses the cached name.
    screen.standIn.answer("powershell", {"2048 1024", "", 0}, kStatistics);
    stats.onStage(TunnelStage::connected);
    // 1024 bytes sent and 2048 received. The new numbers replace the old ones and are not added to
    // them.
    QTRY_COMPARE(stats.uploadText(), QString("1.00 KB"));
    QCOMPARE(stats.downloadText(), QString("2.00 KB"));
    QCOMPARE(screen.detections(), 1);
    QCOMPARE(screen.log.lines.filter("❌"), QStringList{});
}

void TestSessionStats::failedUpdatesAreLogged_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorOutput");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");
    QTest::newRow("detection failed") << kDetection << "" << "Access denied" << 1
                                      << kFailure + "Exception: PowerShell failed: Access denied";
    // Output of nothing but white space with exit code 0 means that no adapter was found.
    QTest::newRow("no adapter") << kDetection << " \r\n" << "" << 0
                                << kFailure + "Exception: No matching WireGuard interface found";
    QTest::newRow("statistics failed") << kStatistics << "" << "No MSFT_NetAdapter objects found" << 1
                                       << kFailure + "Exception: PowerShell failed: No MSFT_NetAdapter objects found";
    QTest::newRow("one number") << kStatistics << "1234\r\n" << "" << 0
                                << kFailure + "Exception: Unexpected PowerShell output: \"1234\"";
    // The first number is 1024 to the fifth power, for which there is no unit left. The second
    // number is fine, yet neither counter changes.
    QTest::newRow("no unit") << kStatistics << "1125899906842624 1" << "" << 0
                             << kFailure + "Exception: Byte count too large: 1125899906842624";
}

void TestSessionStats::failedUpdatesAreLogged() {
    QFETCH(QString, script);
    QFETCH(QString, output);
    QFETCH(QString, errorOutput);
    QFETCH(int, exitCode);
    QFETCH(QString, line);
    Screen screen;
    // Replaces the answer for one script; the other keeps its good answer, so the statistics rows
    // get through detection first.
    screen.standIn.answer("powershell", {output, errorOutput, exitCode}, script);
    // Calls the update directly, with no connected stage and so no timer, which gives exactly one
    // log line.
    auto update = settle(screen.stats->updateStats());
    QVERIFY(update.done);
    // The coroutine ends normally even when the read fails: errors are caught inside it and
    // logged.
    QCOMPARE(update.error, std::nullopt);
    QCOMPARE(screen.log.lines, QStringList{line});
    QCOMPARE(screen.stats->uploadText(), QString("0 B"));
    QCOMPARE(screen.stats->downloadText(), QString("0 B"));
}

void TestSessionStats::processThatCannotStartIsLogged() {
    Screen screen;
    screen.standIn.cannotStart("powershell");
    auto update = settle(screen.stats->updateStats(), 5000);
    QVERIFY2(update.done, "the read never ended");
    QCOMPARE(screen.log.lines.size(), 1);
    const QString line = screen.log.lines.value(0);
    // This failure comes without the "Exception: " part. The message must not be empty, but its
    // wording is left open.
    QVERIFY2(line.startsWith(kFailure) && !line.startsWith(kFailure + "Exception: ") && line.size() > kFailure.size(),
             qPrintable(line));
}

void TestSessionStats::failedReadForgetsTheAdapterName() {
    // Ticks stay away for an hour, so the reads are just the direct calls below.
    Screen screen(1h);
    SessionStats &stats = *screen.stats;
    settle(stats.updateStats());
    QCOMPARE(stats.interfaceName(), QString("wg_a.tmp"));
    QCOMPARE(stats.uploadText(), QString("5.54 KB"));

    // The tunnel came back with a new adapter: the old name reads nothing.
    screen.standIn.answer("powershell", {"wg_b.tmp\r\n", "", 0}, kDetection);
    // Both scripts also contain the general statistics fragment answered by the Screen, so the
    // test relies on these later, narrower answers being used.
    screen.standIn.answer("powershell", {"", "No MSFT_NetAdapter objects found", 1}, "-Name 'wg_a.tmp'");
    screen.standIn.answer("powershell", {"2 1", "", 0}, "-Name 'wg_b.tmp'");
    QSignalSpy detectedChanged(&stats, &SessionStats::interfaceDetectedChanged);
    settle(stats.updateStats());
    QCOMPARE(screen.log.lines,
             QStringList{kFailure + "Exception: PowerShell failed: No MSFT_NetAdapter objects found"});
    QCOMPARE(stats.interfaceDetected(), false);
    QCOMPARE(stats.interfaceName(), QString(""));
    QCOMPARE(detectedChanged.size(), 1);
    // A failed read drops the name but not the last good counters.
    QCOMPARE(stats.uploadText(), QString("5.54 KB"));
    // The failing update does not look for a new name itself; that is left to the next one, which
    // raises the count to 2.
    QCOMPARE(screen.detections(), 1);

    settle(stats.updateStats());
    QCOMPARE(screen.detections(), 2);
    QCOMPARE(stats.interfaceName(), QString("wg_b.tmp"));
    // Bytes below 1024 also get two decimals, unlike the initial "0 B".
    QCOMPARE(stats.uploadText(), QString("1.00 B"));
    QCOMPARE(stats.downloadText(), QString("2.00 B"));
}

void TestSessionStats::readsDoNotOverlap() {
    Screen screen;
    SessionStats &stats = *screen.stats;
    // Held calls are recorded but get no answer until release().
    screen.standIn.hold("powershell");
    stats.onStage(TunnelStage::connected);
    QTRY_COMPARE(screen.standIn.calls("powershell").size(), 1);
    // Many periods pass while the detection hangs: no second process, and the
    // clock goes on.
    screen.now = 2'000;
    QTRY_COMPARE(stats.vpnDurationText(), QString("00:00:02"));
    // Ten tick periods with the read still open: ticks that find one running start no other.
    QTest::qWait(200);
    QCOMPARE(screen.standIn.calls("powershell").size(), 1);
    QCOMPARE(stats.readsInFlight(), 1);

    screen.standIn.release("powershell");
    QTRY_COMPARE(stats.uploadText(), QString("5.54 KB"));
    QTRY_VERIFY(screen.reads() >= 3);
    QVERIFY(stats.readsInFlight() <= 1);
}

void TestSessionStats::destroyedWhileReading() {
    Screen screen;
    // Suspended in the detection.
    screen.standIn.hold("powershell");
    screen.stats->onStage(TunnelStage::connected);
    QTRY_COMPARE(screen.standIn.calls("powershell").size(), 1);
    // The coroutine is still suspended when its object goes, and it resumes after the release.
    screen.stats.reset();
    screen.standIn.release("powershell");
    // There is nothing to compare. The resumed read gets time to run, and it must not touch the
    // destroyed object.
    QTest::qWait(500);

    // Suspended in the statistics read, which then fails.
    screen.stats = std::make_unique<SessionStats>(screen.adapter, [&] { return screen.now; }, 20ms);
    screen.stats->onStage(TunnelStage::connected);
    // One complete read puts the name in the cache, so the call held next is for statistics and
    // not detection.
    QTRY_COMPARE(screen.stats->uploadText(), QString("5.54 KB"));
    screen.standIn.hold("powershell");
    const int before = screen.standIn.calls("powershell").size();
    QTRY_COMPARE(screen.standIn.calls("powershell").size(), before + 1);
    screen.stats.reset();
    // Set while the call is held, so that the failure arrives after the object is gone.
    screen.standIn.answer("powershell", {"", "gone", 1}, kStatistics);
    // Leaves just the late read's line to compare.
    screen.log.lines.clear();
    screen.standIn.release("powershell");
    // The failure is still logged, so the handler must work without the destroyed object.
    QTRY_COMPARE(screen.log.lines, QStringList{kFailure + "Exception: PowerShell failed: gone"});
}

void TestSessionStats::subscriptionEndsWithTheObject() {
    Screen screen(1h);
    ScriptedTunnel tunnel;
    // Reported before anyone listens: subscribing has to deliver the current stage, or a screen
    // opened during a connection would show it as off.
    tunnel.report(TunnelStage::connected);
    screen.stats->subscribeTo(tunnel);
    QVERIFY(screen.stats->isConnected());
    // The current stage is delivered once, not twice.
    QCOMPARE(screen.log.lines, (QStringList{"VPN Status: TunnelStage.connected", "VPN Status: true"}));
    tunnel.report(TunnelStage::reconnect);
    QVERIFY(!screen.stats->isConnected());

    screen.stats.reset();
    screen.log.lines.clear();
    // The tunnel outlives its listener. A subscription left behind would call into the destroyed
    // object; the empty log shows that no listener reacted.
    tunnel.report(TunnelStage::connected);
    QCOMPARE(screen.log.lines, QStringList{});
}

// Timers, processes and the waiting macros need the event loop of a QCoreApplication, but no
// display.
QTEST_GUILESS_MAIN(TestSessionStats)
#include "test_session_stats.moc"
