/*
 * Logs each message at critical level, unquoted so that QString text stays unescaped.
 */
#include "core/error_log.h"

namespace corvanta::log {

Q_LOGGING_CATEGORY(unhandledErrors, "corvanta.error")

void unhandledError(const QString &message) {
    qCCritical(unhandledErrors).noquote() << message;
}

} // namespace corvanta::log
