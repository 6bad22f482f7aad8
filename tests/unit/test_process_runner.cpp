// The process runner: arguments arrive unchanged with and without the command
// interpreter, outputs and exit codes come back, and a program that cannot be
// run is an error of its own.
#include "platform/process_runner.h"
#include "support/standin.h"

#include <QCoroTask>
#include <QTest>

using namespace corvanta;
using namespace corvanta::test;

class TestProcessRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void argumentsArriveUnchanged_data() {
        QTest::addColumn<bool>("runInShell");
        QTest::newRow("direct") << false;
        QTest::newRow("through the interpreter") << true;
    }
    void argumentsArriveUnchanged() {
        QFETCH(bool, runInShell);
        StandIn standIn;
        // An interpreter would expand $HOME and the backquotes, act on ; | & >, lose the empty
        // argument and split at the line break. The same list must arrive in both rows, so quoting
        // has to cover all of these.
        const QStringList arguments{
            QStringLiteral("/c"),
            QStringLiteral("sc delete CorvantaWireGuard"),
            QStringLiteral("it's \"quoted\" $HOME `id` $(id) ; | & > x"),
            QString(),
            QStringLiteral("line\nbreak"),
        };
        QtProcessRunner runner;
        const ProcessResult result = QCoro::waitFor(runner.run(QStringLiteral("cmd"), arguments, runInShell));
        QCOMPARE(result.exitCode, 0);
        // One recorded call with exactly these arguments; a second start of the program would fail
        // here too.
        QCOMPARE(standIn.calls(QStringLiteral("cmd")), QList<QStringList>{arguments});
    }

    void outputsAndExitCodeComeBack() {
        StandIn standIn;
        // The check mark shows whether the output is decoded as UTF-8. Exit code 3 must come back
        // as a result and not as an exception.
        standIn.answer(QStringLiteral("powershell"), {QStringLiteral("out ✓\n"), QStringLiteral("err\n"), 3});
        QtProcessRunner runner;
        const ProcessResult result = QCoro::waitFor(runner.run(QStringLiteral("powershell"), {QStringLiteral("-Command")}, false));
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(result.standardOutput, QStringLiteral("out ✓\n"));
        QCOMPARE(result.standardError, QStringLiteral("err\n"));
    }

    void aMissingProgramCannotStart() {
        QtProcessRunner runner;
        // waitFor does not pass exceptions on: catch inside a coroutine.
        const auto attempt = [&runner]() -> QCoro::Task<bool> {
            try {
                co_await runner.run(QStringLiteral("/nonexistent/corvanta-no-such-program"), {}, false);
            } catch (const ProcessStartError &) {
                co_return true;
            }
            // Reached when run returns normally, which makes the check below fail.
            co_return false;
        };
        // The lambda has a name because its captures live in the lambda object, which must outlast
        // the suspended coroutine.
        QVERIFY(QCoro::waitFor(attempt()));
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "test_process_runner.moc"
