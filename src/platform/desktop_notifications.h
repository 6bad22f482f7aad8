#pragma once

#include <QString>

namespace corvanta {

// Short messages the desktop shows outside the window: a notification
// bubble or banner on Linux, the tray icon's balloon on Windows.
class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;
    // Shows `summary` (one line, plain text) with `body` (plain text, may be
    // empty) in place of the message this object showed last, if the desktop
    // still shows that one. Returns at once; when the desktop cannot show it,
    // the message is dropped and the implementation logs why.
    virtual void show(const QString &summary, const QString &body) = 0;
};

} // namespace corvanta
