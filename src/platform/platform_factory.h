#pragma once

#include "platform/platform.h"

#include <QCoroTask>

#include <functional>
#include <memory>

class QDBusConnection;

namespace corvanta {

// The facilities of the operating system the client runs on.
Platform makePlatform();

#if defined(Q_OS_LINUX)
// The tunnel control on Linux: the tunnel service on the system bus when it
// is running or can be started. Without it, a client that runs as root
// (development) controls the tunnel itself, which one log line says; any
// other client still talks to the service, so that CONNECT fails with the
// reason. Asks the bus without blocking.
QCoro::Task<std::unique_ptr<TunnelControl>> makeLinuxTunnelControl(QDBusConnection systemBus, bool runsAsRoot,
                                                                  std::function<std::unique_ptr<TunnelControl>()> inProcess);
// The clean-up that goes with the control makeLinuxTunnelControl chose.
std::unique_ptr<TunnelCleanup> makeLinuxTunnelCleanup(ProcessRunner &runner, TunnelControl &control);
#endif

} // namespace corvanta
