#pragma once

#include "platform/errors.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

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

// Runs a child process with the client's environment and working directory and
// waits for it without blocking the event loop.
//
// With runInShell off the program receives exactly `arguments`. With it on the
// command line goes through the system's command interpreter: on Windows `cmd`
// runs it (native quoting keeps double quotes as they are); elsewhere
// `/bin/sh -c` with every argument shell-quoted, so the program still receives
// exactly `arguments`.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    virtual QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell) = 0;
};

// The QProcess-backed runner used by the client.
class QtProcessRunner final : public ProcessRunner {
public:
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments, bool runInShell) override;

    // The command line that run-in-shell hands to /bin/sh -c (exposed for tests).
    static QString shellCommandLine(const QString &program, const QStringList &arguments);
};

} // namespace corvanta
