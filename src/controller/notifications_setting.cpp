#include "controller/notifications_setting.h"

#include "core/keys.h"
#include "core/detached.h"
#include "core/log.h"
#include "core/preference_store.h"
#include "core/switch_setting.h"

namespace corvanta {
namespace {

// The write is not waited for: the value counts at once, and a write that
// fails is logged by the store.
QCoro::Task<> store(PreferenceStore &preferences, QString value) {
    try {
        co_await preferences.setString(keys::notifications, std::move(value));
    } catch (const std::exception &error) {
        log::debug(QStringLiteral("The notifications setting was not stored: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

NotificationsSetting::NotificationsSetting(PreferenceStore &preferences, QObject *parent)
    : Controller(parent), preferences_(preferences), lastShown_(isOn()) {}

bool NotificationsSetting::isOn() const {
    return !switchStoredOff(preferences_.getString(keys::notifications));
}

void NotificationsSetting::setOn(bool on) {
    startDetached(store(preferences_, switchStoredText(on)), "store the notifications setting");
    read();
}

void NotificationsSetting::read() {
    const bool on = isOn();
    if (on == lastShown_)
        return;
    lastShown_ = on;
    notifyObservers();
}

} // namespace corvanta
