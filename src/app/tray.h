#pragma once

#include "app/autostart.h"
#include "app/tray_menu.h"
#include "controller/connection_controller.h"
#include "controller/connection_health.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace corvanta {

class TrayIcon;

// The icon in the desktop's tray (the StatusNotifierItem on Linux, the
// notification area on Windows): shows where the connection stands and
// offers the state, Connect or Disconnect (both while traffic is blocked),
// the apps to start outside the VPN (a submenu of the account's chosen
// apps), the window, the login switch and Quit.
// The menu is a TrayMenu of our own that the desktop's menu mirrors; where
// the desktop has no tray, the menu still exists but nothing is shown.
class Tray : public QObject {
    Q_OBJECT
public:
    // An app the account chose to start outside the VPN.
    struct BypassApp {
        QString name;
        QStringList command;
    };
    // The submenu shows at most this many of them.
    static constexpr int kBypassAppEntries = 16;

    struct Hooks {
        // Whether an account is signed in (the panel's button exists only then).
        std::function<bool()> signedIn;
        std::function<void()> showWindow;
        std::function<void()> quit;
        // The signed-in account's chosen apps that are installed, in order.
        std::function<QList<BypassApp>()> bypassApps;
        // Starts one outside the VPN.
        std::function<void(const BypassApp &)> startOutside;
    };

    Tray(ConnectionController &connection, Autostart autostart, Hooks hooks, QObject *parent = nullptr);
    ~Tray() override;

    // Shows the icon when the desktop has a tray; false otherwise (and says
    // so in the log).
    bool show();
    bool isShown() const;
    // The icon while it is shown (for its balloons); null otherwise.
    TrayIcon *shownIcon() const { return isShown() ? icon_.get() : nullptr; }

    TrayEntry *stateEntry() const { return stateEntry_; }
    TrayEntry *connectEntry() const { return connectEntry_; }
    // Shown only while traffic is blocked or the tunnel is being brought
    // back, beside Connect.
    TrayEntry *disconnectEntry() const { return disconnectEntry_; }
    // Shown while the account has apps to start outside the VPN.
    TrayEntry *bypassAppsEntry() const { return bypassAppsEntry_; }
    TrayEntry *showWindowEntry() const { return showWindowEntry_; }
    TrayEntry *startAtLoginEntry() const { return startAtLoginEntry_; }
    TrayEntry *quitEntry() const { return quitEntry_; }
    bool connected() const { return connection_.state() == ConnectionState::Connected; }
    // The picture the icon shows now.
    QIcon icon() const;

    // Reads the connection and the autostart entry again (done each time
    // the menu opens).
    void refresh();
    // The tooltip's second line from now on: the tunnel's health while it is up.
    void followHealth(ConnectionHealth &health);
    // The icon's tooltip: the name and the tunnel's state, and its health
    // while up ("Stable: The server answers in 23 ms").
    QString toolTip() const;

private:
    // The entries' words in the language of the moment (Connect's follows the connection).
    void nameEntries();
    void onStateChanged();
    void pressConnect();
    void toggleStartAtLogin(bool on);

    ConnectionController &connection_;
    Autostart autostart_;
    Hooks hooks_;
    TrayMenu menu_;
    // Declared after the menu it mirrors, so it is destroyed before it.
    std::unique_ptr<TrayIcon> icon_;
    TrayEntry *stateEntry_ = nullptr;
    TrayEntry *connectEntry_ = nullptr;
    TrayEntry *disconnectEntry_ = nullptr;
    TrayEntry *bypassAppsEntry_ = nullptr;
    QList<TrayEntry *> bypassAppEntries_;
    QList<BypassApp> bypassApps_;
    TrayEntry *showWindowEntry_ = nullptr;
    TrayEntry *startAtLoginEntry_ = nullptr;
    TrayEntry *quitEntry_ = nullptr;
    QString stateText_;
    QPointer<ConnectionHealth> health_;
};

} // namespace corvanta
