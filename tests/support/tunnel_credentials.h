#pragma once

#include "support/devserver.h"

#include <QJsonObject>
#include <QString>

namespace corvanta::test {

// Fresh WireGuard credentials from a development backend that runs inside
// network namespace `serverNamespace` (its listeners on that namespace's
// loopback): log in as the demo account, take the first location, ask
// "/api/wg-auth". Empty when that failed.
QJsonObject issueTunnelCredentials(DevServer &server, const QString &serverNamespace);

// The configuration text the client builds from credentials and the
// kill-switch value as stored ("yes" or "no").
QString tunnelConfigurationFor(const QJsonObject &credentials, const QString &killSwitch);

} // namespace corvanta::test
