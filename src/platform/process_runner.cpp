#include "platform/process_runner.h"

#include <coroutine>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QRegularExpression>

#include <memory>

#if !defined(Q_OS_WIN)
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

QString shellQuote(const QString &argument) {
    QString quoted = argument;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

#if defined(Q_OS_WIN)
// Quotes one argument for the Windows command line so that a program parsing
// it with the usual rules receives it unchanged.
QString windowsQuote(const QString &argument) {
    if (!argument.isEmpty() && !argument.contains(QRegularExpression(QStringLiteral("[\\s\"]"))))
        return argument;
    QString out = QStringLiteral("\"");
    int backslashes = 0;
    for (QChar c : argument) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
        } else if (c == QLatin1Char('"')) {
            out += QString(backslashes * 2 + 1, QLatin1Char('\\')) + c;
            backslashes = 0;
        } else {
            out += QString(backslashes, QLatin1Char('\\')) + c;
            backslashes = 0;
        }
    }
    out += QString(backslashes * 2, QLatin1Char('\\')) + QLatin1Char('"');
    return out;
}
#endif

// Resumes the awaiting coroutine when the process has started or failed to
// (then it emits errorOccurred, not always stateChanged), or when it has ended.
class ProcessAwaiter {
public:
    enum class Until { started, finished };
    ProcessAwaiter(QProcess *process, Until until) : process_(process), until_(until) {}

    bool await_ready() const {
        return until_ == Until::started ? process_->state() != QProcess::Starting : process_->state() == QProcess::NotRunning;
    }
    void await_suspend(std::coroutine_handle<> awaiting) {
        auto connections = std::make_shared<QList<QMetaObject::Connection>>();
        auto resume = [connections, awaiting] {
            for (const auto &connection : std::as_const(*connections))
                QObject::disconnect(connection);
            awaiting.resume();
        };
        if (until_ == Until::started)
            connections->append(QObject::connect(process_, &QProcess::started, process_, resume, Qt::QueuedConnection));
        else
            connections->append(QObject::connect(process_, &QProcess::finished, process_, resume, Qt::QueuedConnection));
        connections->append(QObject::connect(process_, &QProcess::errorOccurred, process_, resume, Qt::QueuedConnection));
    }
    void await_resume() const {}

private:
    QProcess *process_;
    Until until_;
};

} // namespace

QString QtProcessRunner::shellCommandLine(const QString &program, const QStringList &arguments) {
    QStringList parts{shellQuote(program)};
    for (const QString &argument : arguments)
        parts << shellQuote(argument);
    return parts.join(QLatin1Char(' '));
}

QCoro::Task<ProcessResult> QtProcessRunner::run(QString program, QStringList arguments, bool runInShell,
                                                std::chrono::milliseconds timeLimit) {
    // The process is owned by this coroutine frame, not by any screen: it runs
    // to its end even when whoever started it is gone.
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::SeparateChannels);
#if defined(Q_OS_WIN)
    if (runInShell) {
        QStringList line{windowsQuote(program)};
        for (const QString &argument : arguments)
            line << windowsQuote(argument);
        process->setProgram(QStringLiteral("cmd.exe"));
        process->setNativeArguments(QStringLiteral("/d /s /c \"") + line.join(QLatin1Char(' ')) + QLatin1Char('"'));
    } else {
        process->setProgram(program);
        QStringList line;
        for (const QString &argument : arguments)
            line << windowsQuote(argument);
        process->setNativeArguments(line.join(QLatin1Char(' ')));
    }
#else
    if (runInShell) {
        process->setProgram(QStringLiteral("/bin/sh"));
        process->setArguments({QStringLiteral("-c"), shellCommandLine(program, arguments)});
        // The interpreter may run the program as a child of its own: as the
        // leader of a process group, both can be killed at the time limit.
        // (A program run directly keeps the client's group, so that one that
        // starts a session of its own, as setsid does, is not forked away.)
        process->setChildProcessModifier([] { ::setpgid(0, 0); });
    } else {
        process->setProgram(program);
        process->setArguments(arguments);
    }
#endif

    QProcess *raw = process.get();
    // The limit counts from the start; at the limit the program is killed
    // (not asked to end: a hung one would not) and the run waits for it to go.
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, raw, [raw, &timedOut, runInShell] {
        timedOut = true;
#if !defined(Q_OS_WIN)
        if (runInShell && raw->processId() > 0)
            ::kill(-pid_t(raw->processId()), SIGKILL);
#else
        Q_UNUSED(runInShell);
#endif
        raw->kill();
    });
    limit.start(timeLimit);
    raw->start(QIODevice::ReadOnly);
    co_await ProcessAwaiter(raw, ProcessAwaiter::Until::started);
    if (raw->state() == QProcess::NotRunning && raw->error() == QProcess::FailedToStart)
        throw ProcessStartError(raw->errorString());
    while (raw->state() != QProcess::NotRunning)
        co_await ProcessAwaiter(raw, ProcessAwaiter::Until::finished);
    limit.stop();
    if (timedOut) {
        QStringList command{program};
        command += arguments;
        throw ProcessTimeoutError(command.join(QLatin1Char(' ')) + QStringLiteral(" did not end within %1 seconds and was stopped")
                                      .arg(double(timeLimit.count()) / 1000.0));
    }

    ProcessResult result;
    result.standardOutput = QString::fromLocal8Bit(process->readAllStandardOutput());
    result.standardError = QString::fromLocal8Bit(process->readAllStandardError());
    if (process->exitStatus() == QProcess::CrashExit)
        throw ProcessStartError(process->errorString());
    result.exitCode = process->exitCode();
    // In the shell, a program that cannot be found ends with 127.
    co_return result;
}

} // namespace corvanta
