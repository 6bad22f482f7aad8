#pragma once

#include "platform/platform.h"

#include <QCoroTask>

#include <memory>

class QDBusConnection;

namespace corvanta {

// The facilities of the operating system the client runs on.
Platform makePlatform();

// Letting apps bypass the VPN on this system: the tunnel service on the
// system bus on Linux; elsewhere it is not available.
std::unique_ptr<AppBypass> makeAppBypass();

#if defined(Q_OS_LINUX)
// The tunnel control on Linux: the tunnel service on the system bus, whoever
// runs the window. When the service cannot be reached, each request fails
// with the reason and what to do about it.
QCoro::Task<std::unique_ptr<TunnelControl>> makeTunnelServiceControl(QDBusConnection systemBus);
#endif

} // namespace corvanta
