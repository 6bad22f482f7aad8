#pragma once

#include "platform/sleep_monitor.h"

#include <QDBusConnection>

namespace corvanta {

// The login manager's PrepareForSleep signal on the system bus: `false`
// arrives when the machine has woken up. Where no login manager runs, the
// signal never comes and nothing else happens.
class LogindSleepMonitor : public SleepMonitor {
    Q_OBJECT
public:
    explicit LogindSleepMonitor(QDBusConnection bus, QObject *parent = nullptr);

    bool isWatching() const { return watching_; }

private Q_SLOTS:
    void onPrepareForSleep(bool goingToSleep);

private:
    bool watching_ = false;
};

} // namespace corvanta
