#pragma once

#include "platform/process_runner.h"

#include <QString>
#include <QStringList>

namespace corvanta {

// A Windows service's state as `sc query <name>` prints it.
enum class ServiceState {
    missing, // no such service
    stopped,
    startPending,
    stopPending,
    running,
    continuePending,
    pausePending,
    paused,
    unknown, // the output names no state
};

namespace service_query {

inline const QString kProgram = QStringLiteral("sc");

// The arguments that ask for one service's state.
QStringList arguments(const QString &serviceName);

// Reads the STATE line of the output ("STATE : 4  RUNNING"): by its number,
// which does not depend on the system's language, or else by its name. A
// service that does not exist ends the command with 1060 and says
// "FAILED 1060".
ServiceState parse(const ProcessResult &result);

} // namespace service_query
} // namespace corvanta
