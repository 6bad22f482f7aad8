#pragma once

#include "platform/process_runner.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace corvanta {

// `command` as it runs inside the named network namespace (through
// `ip netns exec`); unchanged for an empty name, the caller's own namespace.
QStringList commandInNamespace(const QString &netns, QStringList command);

// Runs `command` (never through a shell) with `input` on its standard input,
// 10 s at most; raises ProcessStartError when it cannot be run.
QCoro::Task<ProcessResult> runWithInput(QStringList command, QByteArray input);

} // namespace corvanta
