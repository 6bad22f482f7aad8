#pragma once

#include <QJsonObject>
#include <QString>

namespace corvanta {

// Hands nftables commands in libnftables' JSON form ({"nftables": [...]}) to
// the kernel, in this thread's network namespace, as one transaction: all of
// it applies or none of it does. nftables' own error text when they were
// refused (for the log, never for a caller), empty when they applied.
QString applyNftCommands(const QJsonObject &commands);

} // namespace corvanta
