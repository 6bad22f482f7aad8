#pragma once

#include "controller/controller.h"

namespace corvanta {

class PreferenceStore;

// The Settings page's "Notifications" switch: whether the connection's
// changes are told through the desktop's notifications. On unless the store
// holds "no" under its key; reads the store each time, so that emptying the
// store (logout) turns it on again. Notifies its observers when the value
// shown changes.
class NotificationsSetting : public Controller {
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn NOTIFY changed)
public:
    // `preferences` must outlive this object.
    explicit NotificationsSetting(PreferenceStore &preferences, QObject *parent = nullptr);

    bool isOn() const;
    // The user's flip: stored at once (the write reaches the disk later).
    Q_INVOKABLE void setOn(bool on);
    // Reads the store again and notifies when the value changed meanwhile.
    Q_INVOKABLE void read();

private:
    PreferenceStore &preferences_;
    bool lastShown_;
};

} // namespace corvanta
