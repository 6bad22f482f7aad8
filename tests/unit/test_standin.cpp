/*
 * Checks StandIn, which takes the place of programs such as cmd and powershell by putting its own
 * folder first in PATH while it lives. A test creates one, sets a reply, a hold or a refusal to
 * start by program name, then starts that program and looks at the reply and the recorded
 * arguments. The StandIn has to exist before the process starts, since the name is looked up
 * through PATH. QtProcessRunner's coroutines finish through the test's event loop, so the tests
 * wait with qWaitFor.
 */
#include "platform/process_runner.h"
#include "support/standin.h"

#include <QCoroTask>
#include <QProcess>
#include <QtTest>

#include <optional>

using namespace corvanta;
using corvanta::test::Answer;
using corvanta::test::StandIn;

namespace {

// Runs one process through the client's runner and waits for it.
std::optional<ProcessResult> runNow(const QString &program, const QStringList &arguments, QString *error = nullptr) {
    QtProcessRunner runner;
    std::optional<ProcessResult> result;
    bool done = false;
    // The coroutine reaches result, done and error by reference through this closure, so none of
    // them may go away while it is suspended. That is why a timeout below ends the whole test
    // program with qFatal instead of returning.
    auto task = [&]() -> QCoro::Task<> {
        try {
            result = co_await runner.run(program, arguments, false);
        } catch (const std::exception &e) {
            // A failed run leaves result empty; done is still set after the catch, so the wait
            // ends without using up its 10 seconds.
            if (error)
                *error = errorText(e);
        }
        done = true;
    };
    auto running = task();
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qFatal("process did not end");
    return result;
}

} // namespace

class TestStandIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsExactArguments_data();
    void recordsExactArguments();
    void repliesWithTheAnswer();
    void answersByArguments();
    void cannotStart();
    void holdsUntilReleased();
    void restoresPath();
};

void TestStandIn::recordsExactArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("words") << QStringList{"/c", "sc delete CorvantaWireGuard"};
    QTest::newRow("empty argument") << QStringList{"", "x", ""};
    QTest::newRow("line feeds and blanks") << QStringList{"      a\n      b\n      ", "  "};
    QTest::newRow("quotes and shell characters") << QStringList{"\"$x\" '$(y)' `z` \\ ; | &", "-Name 'it''s'"};
    QTest::newRow("non-ASCII") << QStringList{"❌ ü"};
}

void TestStandIn::recordsExactArguments() {
    QFETCH(QStringList, arguments);
    StandIn standIn;
    runNow("cmd", arguments);
    runNow("powershell", {"-Command", "x"});
    QCOMPARE(standIn.calls("cmd"), QList<QStringList>{arguments});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(standIn.calls("powershell"), (QList<QStringList>{{"-Command", "x"}}));
}

void TestStandIn::repliesWithTheAnswer() {
    StandIn standIn;
    auto silent = runNow("powershell", {});
    QVERIFY(silent);
    QCOMPARE(silent->exitCode, 0);
    QCOMPARE(silent->standardOutput, QString());

    standIn.answer("powershell", {"out\r\nline 2\n", "err text", 3});
    auto result = runNow("powershell", {});
    QVERIFY(result);
    QCOMPARE(result->exitCode, 3);
    QCOMPARE(result->standardOutput, QString("out\r\nline 2\n"));
    QCOMPARE(result->standardError, QString("err text"));
    QCOMPARE(standIn.calls("powershell").size(), 2);
    standIn.clearCalls("powershell");
    QCOMPARE(standIn.calls("powershell").size(), 0);
}

void TestStandIn::answersByArguments() {
    StandIn standIn;
    standIn.answer("powershell", {"fallback", "", 0});
    standIn.answer("powershell", {"adapter", "", 0}, "Get-NetAdapter |");
    standIn.answer("powershell", {"", "no such adapter", 1}, "-Name 'x y'");
    // A condition is looked for anywhere in an argument, so the leading blanks do not matter. The
    // second call lacks "Get-NetAdapter |" but holds -Name 'x y'; the third holds neither text and
    // gets the reply set without a condition.
    auto adapter = runNow("powershell", {"-Command", "  Get-NetAdapter | Where-Object"});
    auto statistics = runNow("powershell", {"-Command", "Get-NetAdapterStatistics -Name 'x y';"});
    auto other = runNow("powershell", {"-Command", "Get-NetAdapter"});
    QVERIFY(adapter && statistics && other);
    QCOMPARE(adapter->standardOutput, QString("adapter"));
    QCOMPARE(statistics->exitCode, 1);
    QCOMPARE(statistics->standardError, QString("no such adapter"));
    QCOMPARE(other->standardOutput, QString("fallback"));
    // Setting a condition's reply again replaces it.
    standIn.answer("powershell", {"second", "", 0}, "Get-NetAdapter |");
    auto again = runNow("powershell", {"-Command", "Get-NetAdapter |"});
    QVERIFY(again);
    QCOMPARE(again->standardOutput, QString("second"));
    // A narrower condition added later is tried first.
    standIn.answer("powershell", {"narrow", "", 0}, "Get-NetAdapter | Where");
    // This call holds both "Get-NetAdapter |" and the longer condition, so the order decides; the
    // Select call below holds only the shorter one.
    auto narrow = runNow("powershell", {"-Command", "Get-NetAdapter | Where-Object"});
    auto broad = runNow("powershell", {"-Command", "Get-NetAdapter | Select"});
    QVERIFY(narrow && broad);
    QCOMPARE(narrow->standardOutput, QString("narrow"));
    QCOMPARE(broad->standardOutput, QString("second"));
}

void TestStandIn::cannotStart() {
    StandIn standIn;
    standIn.cannotStart("powershell");
    QProcess process;
    process.start("powershell", {});
    QVERIFY(!process.waitForStarted(10000));
    QCOMPARE(process.error(), QProcess::FailedToStart);
    standIn.restore("powershell");
    QVERIFY(runNow("powershell", {}));
    // One call, from the run after restore: the refused start left no record.
    QCOMPARE(standIn.calls("powershell").size(), 1);
}

void TestStandIn::holdsUntilReleased() {
    StandIn standIn;
    standIn.hold("cmd");
    QtProcessRunner runner;
    std::optional<ProcessResult> result;
    const QStringList arguments{"/c", "x"};
    auto task = [&]() -> QCoro::Task<> { result = co_await runner.run("cmd", arguments, false); };
    auto running = task();
    // The recorded call proves that the process is running before the hold is checked; the 200 ms
    // then give a process that is not held time to end.
    QVERIFY(QTest::qWaitFor([&] { return standIn.calls("cmd").size() == 1; }, 10000));
    QTest::qWait(200);
    QVERIFY(!result);
    // Set while the process already waits, so the test passes only if the reply is picked up after
    // the start, not fixed by it.
    standIn.answer("cmd", {"late", "", 0});
    standIn.release("cmd");
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    QCOMPARE(result->standardOutput, QString("late"));
}

void TestStandIn::restoresPath() {
    const QByteArray before = qgetenv("PATH");
    {
        StandIn standIn;
        QVERIFY(qgetenv("PATH").startsWith(QFile::encodeName(standIn.folder()) + ':'));
    }
    // The inner scope has ended the StandIn, so its destructor must have put PATH back by now.
    QCOMPARE(qgetenv("PATH"), before);
}

QTEST_GUILESS_MAIN(TestStandIn)
#include "test_standin.moc"
