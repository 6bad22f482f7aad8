#pragma once

#include "core/errors.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>

namespace corvanta {

struct ProcessResult {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// The program could not be run at all (missing, not executable, crashed).
// Distinct from a run that ended with a non-zero exit code.
class ProcessStartError : public Error {
public:
    using Error::Error;
};

// The program ran longer than its time limit and was killed. A kind of
// ProcessStartError, so that callers that treat a program that could not be
// run as a failed step treat a hung one the same way.
class ProcessTimeoutError : public ProcessStartError {
public:
    using ProcessStartError::ProcessStartError;
};

// Runs a child process with the client's environment and working directory and
// waits for it without blocking the event loop.
//
// Every run has a time limit: at the limit the process is killed and the run
// raises ProcessTimeoutError, whose message names the command. A hung program
// never holds up whoever waits for it (a queue of tunnel requests, the next
// statistics read).
//
// With runInShell off the program receives exactly `arguments`. With it on the
// command line goes through the system's command interpreter: on Windows `cmd`
// runs it (native quoting keeps double quotes as they are); elsewhere
// `/bin/sh -c` with every argument shell-quoted, so the program still receives
// exactly `arguments`.
class ProcessRunner {
public:
    // Time limits suited to what a command does.
    static constexpr std::chrono::milliseconds kTunnelStepLimit{30'000};     // a step of bringing a tunnel up or down
    static constexpr std::chrono::milliseconds kStatisticsReadLimit{5'000};  // reading the adapter's byte totals
    static constexpr std::chrono::milliseconds kCleanupLimit{60'000};        // removing a service or left-over adapters

    virtual ~ProcessRunner() = default;
    // Runs with the tunnel step's time limit.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell) {
        return run(std::move(program), std::move(arguments), runInShell, kTunnelStepLimit);
    }
    // Runs with the given time limit. A runner overrides at least one of the
    // two; one that overrides only the other form runs without a limit of
    // its own.
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell,
                                           std::chrono::milliseconds timeLimit) {
        Q_UNUSED(timeLimit);
        return run(std::move(program), std::move(arguments), runInShell);
    }
};

// The QProcess-backed runner used by the client.
class QtProcessRunner final : public ProcessRunner {
public:
    using ProcessRunner::run;
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell,
                                   std::chrono::milliseconds timeLimit) override;

    // The command line that run-in-shell hands to /bin/sh -c (exposed for tests).
    static QString shellCommandLine(const QString &program, const QStringList &arguments);
};

} // namespace corvanta
