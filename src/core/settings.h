#pragma once

#include <QString>

namespace corvanta::settings {

// Addresses of the outside parties, fixed when the client is built
// (CMake cache variables CORVANTA_*_ADDRESS).
inline QString backendBaseAddress() { return QStringLiteral(CORVANTA_BACKEND_BASE_ADDRESS); }
inline QString websiteBaseAddress() { return QStringLiteral(CORVANTA_WEBSITE_BASE_ADDRESS); }
inline QString geoIpServiceAddress() { return QStringLiteral(CORVANTA_GEOIP_SERVICE_ADDRESS); }
inline QString ipEchoServiceAddress() { return QStringLiteral(CORVANTA_IP_ECHO_SERVICE_ADDRESS); }

} // namespace corvanta::settings
