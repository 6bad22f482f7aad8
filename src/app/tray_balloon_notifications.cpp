/*
 * Shows notifications as balloons of the tray icon, which is asked for at each call because it may
 * come and go.
 */
#include "app/tray_balloon_notifications.h"

#include "app/tray_icon.h"
#include "core/log.h"

namespace corvanta {

TrayBalloonNotifications::TrayBalloonNotifications(std::function<TrayIcon *()> icon) : icon_(std::move(icon)) {}

void TrayBalloonNotifications::show(const QString &summary, const QString &body) {
    TrayIcon *icon = icon_ ? icon_() : nullptr;
    if (!icon || !icon->isVisible()) {
        // Logs the first miss of a run only; a balloon handed to the icon rearms it.
        if (!failureLogged_)
            log::debug(lcApp(), QStringLiteral("Desktop notifications are not shown: no tray icon"));
        failureLogged_ = true;
        return;
    }
    icon->showMessage(summary, body);
    failureLogged_ = false;
}

} // namespace corvanta
