/*
 * Reads and stores the kill-switch setting through a server record and mirrors the last value read
 * in one flag. A flip does not move that flag itself: it stores the position, then calls the
 * rebuild callback, and a later read brings the new position in.
 */
#include "home/pages/kill_switch_toggle.h"

#include "core/error_log.h"
#include "core/errors.h"

#include <QPointer>

namespace corvanta {

KillSwitchToggle::KillSwitchToggle(ServerRecord record, std::function<void()> rebuild, QObject *parent)
    : QObject(parent), record_(record), rebuild_(std::move(rebuild)) {}

void KillSwitchToggle::show(bool on) {
    if (on == on_)
        return;
    on_ = on;
    Q_EMIT onChanged();
}

QCoro::Task<> KillSwitchToggle::read() {
    // The object can be destroyed while the read is suspended, so after the wait it is reached
    // only through this guarded pointer.
    QPointer<KillSwitchToggle> self(this);
    KillSwitch value = KillSwitch::Off;
    try {
        value = co_await record_.getKillSwitchValue();
    } catch (const std::exception &) {
        if (self)
            self->show(false);
        co_return;
    }
    if (self)
        self->show(value == KillSwitch::On);
}

QCoro::Task<bool> KillSwitchToggle::flip(bool on) {
    QPointer<KillSwitchToggle> self(this);
    const ServerRecord record = record_;
    QString failure;
    try {
        QCoro::Task<> storing = record.setKillSwitchValue(on);
        co_await std::move(storing);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!failure.isEmpty()) {
        log::unhandledError(QStringLiteral("Could not store the kill switch: ") + failure);
        co_return false;
    }
    if (self && self->rebuild_)
        self->rebuild_();
    co_return true;
}

} // namespace corvanta
