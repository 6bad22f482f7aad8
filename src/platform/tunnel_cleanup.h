#pragma once

#include "platform/process_runner.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace corvanta {

// Removes what a tunnel leaves behind: the tunnel's service and left-over
// tunnel adapters. Each call reports the command's result; a command that
// cannot be run raises ProcessStartError. The caller does the logging.
class TunnelCleanup {
public:
    virtual ~TunnelCleanup() = default;
    // Deletes the tunnel service (Windows: "sc delete CorvantaWireGuard").
    virtual QCoro::Task<ProcessResult> deleteService() = 0;
    // Removes left-over tunnel adapters.
    virtual QCoro::Task<ProcessResult> removeAdapters() = 0;
    // The adapter clean-up command as one text, for the failure log line.
    virtual QString adapterCleanupCommandText() const = 0;
};

} // namespace corvanta
