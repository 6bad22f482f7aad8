#pragma once

#include "platform/desktop_notifications.h"

#include <functional>

namespace corvanta {

class TrayIcon;

// Desktop notifications as the balloon of the client's tray icon, the way a
// program in the Windows notification area tells something. The area shows
// one balloon at a time, so each takes the place of the one before. Without
// a tray icon nothing is shown and one log line says so; the next failure
// after a balloon that was shown is logged again.
class TrayBalloonNotifications : public DesktopNotifications {
public:
    // `icon` gives the tray icon that is shown now, or null.
    explicit TrayBalloonNotifications(std::function<TrayIcon *()> icon);

    void show(const QString &summary, const QString &body) override;

private:
    std::function<TrayIcon *()> icon_;
    bool failureLogged_ = false;
};

} // namespace corvanta
