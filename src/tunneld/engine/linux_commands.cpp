/*
 * Builds a command line for a network namespace, and runs a command with given input while the
 * event loop goes on. Only a failed start raises; a time-out, a crash or a failing exit code comes
 * back in the ProcessResult.
 */
#include "tunneld/engine/linux_commands.h"

#include <QCoroProcess>
#include <QProcess>

using namespace std::chrono_literals;

namespace corvanta {

QStringList commandInNamespace(const QString &netns, QStringList command) {
    if (netns.isEmpty())
        return command;
    return QStringList{QStringLiteral("ip"), QStringLiteral("netns"), QStringLiteral("exec"), netns} + command;
}

QCoro::Task<ProcessResult> runWithInput(QStringList command, QByteArray input) {
    // The list must not be empty: its first entry is the program.
    const QString program = command.takeFirst();
    QProcess process;
    process.setProgram(program);
    process.setArguments(command);
    auto coro = qCoro(process);
    if (!co_await coro.start())
        throw ProcessStartError(QStringLiteral("Could not run ") + program + QStringLiteral(": ") + process.errorString());
    process.write(input);
    process.closeWriteChannel();
    input.fill('\0');
    if (!co_await coro.waitForFinished(10s)) {
        // The short second wait lets the killed process be reaped before `process` is destroyed.
        process.kill();
        co_await coro.waitForFinished(1s);
        co_return ProcessResult{1, QString(), program + QStringLiteral(" did not end within 10 s")};
    }
    ProcessResult result;
    // After a crash exitCode() means nothing, so 1 stands for the failure.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 1;
    result.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    co_return result;
}

} // namespace corvanta
