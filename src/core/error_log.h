#pragma once

#include <QLoggingCategory>
#include <QString>

namespace corvanta::log {

// Errors that nothing handled go to the platform's error channel (Qt's
// message handler: standard error, or the journal under a session manager),
// never to the user. Category "corvanta.error".
Q_DECLARE_LOGGING_CATEGORY(unhandledErrors)

void unhandledError(const QString &message);

} // namespace corvanta::log
