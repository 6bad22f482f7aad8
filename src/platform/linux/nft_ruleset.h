#pragma once

#include <QString>

namespace corvanta {

// Hands an nftables ruleset text to the kernel through libnftables, in this
// thread's network namespace, as one transaction: all of it applies or none
// of it does. The error text when it was refused, empty when it applied.
QString applyNftRuleset(const QString &ruleset);

} // namespace corvanta
