/*
 * Turns the sleep signal into resumed() on waking only; without a connected bus watching_ stays
 * false.
 */
#include "platform/linux/logind_sleep_monitor.h"

#include "core/log.h"

namespace corvanta {

LogindSleepMonitor::LogindSleepMonitor(QDBusConnection bus, QObject *parent) : SleepMonitor(parent) {
    if (!bus.isConnected())
        return;
    // The slot is matched by its text signature, so renaming it breaks this at run time, not when
    // compiling.
    watching_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                            SLOT(onPrepareForSleep(bool)));
}

void LogindSleepMonitor::onPrepareForSleep(bool goingToSleep) {
    if (goingToSleep)
        return;
    log::debug(lcApp(), QStringLiteral("The machine woke from sleep"));
    Q_EMIT resumed();
}

} // namespace corvanta
