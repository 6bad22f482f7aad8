#pragma once

#include <QObject>

#include <memory>

class QIcon;
class QString;

namespace corvanta {

class TrayMenu;

// The icon in the desktop's tray with a menu that mirrors a TrayMenu: each
// entry's text and state as it changes, a click on an entry passed back to
// it, and the menu's aboutToShow when the desktop opens it. On Linux it is
// the desktop's StatusNotifierItem (over D-Bus, through Qt's platform tray);
// on Windows the notification area icon.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // The desktop's tray icon, not yet shown; null where the desktop has
    // no tray. `menu` outlives the icon.
    static std::unique_ptr<TrayIcon> create(TrayMenu &menu);

    virtual void setIcon(const QIcon &icon) = 0;
    virtual void setToolTip(const QString &text) = 0;
    virtual void show() = 0;
    virtual bool isVisible() const = 0;
    // Shows `title` and `message` (plain text, may be empty) in a balloon
    // beside the icon, in place of one still shown.
    virtual void showMessage(const QString &title, const QString &message) = 0;

Q_SIGNALS:
    // The icon itself was clicked.
    void clicked();
};

} // namespace corvanta
