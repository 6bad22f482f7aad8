#pragma once

#include "app/autostart.h"
#include "platform/tunnel_control.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace corvanta {

// The icon in the desktop's tray (StatusNotifierItem or the X11 tray): shows
// whether the tunnel is up and offers the state, Connect or Disconnect, the
// window, the login switch and Quit. Where the desktop has no tray, the menu
// still exists but nothing is shown.
class Tray : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The screen state the window shows now (null while none).
        std::function<QObject *()> screenState;
        std::function<void()> showWindow;
        std::function<void()> quit;
    };

    Tray(TunnelControl &tunnel, Autostart autostart, Hooks hooks, QObject *parent = nullptr);
    ~Tray() override;

    // Whether the desktop has a tray to show the icon in (says so in the
    // log when not).
    static bool desktopHasTray();
    // Shows the icon when the desktop has a tray; false otherwise.
    bool show();
    bool isShown() const;

    QMenu *menu() const { return menu_.get(); }
    QAction *stateAction() const { return stateAction_; }
    QAction *connectAction() const { return connectAction_; }
    QAction *showWindowAction() const { return showWindowAction_; }
    QAction *startAtLoginAction() const { return startAtLoginAction_; }
    QAction *quitAction() const { return quitAction_; }
    bool connected() const { return connected_; }
    // The picture the icon shows now.
    QIcon icon() const;

    // Reads the screen state and the autostart entry again (done each time
    // the menu opens).
    void refresh();

private:
    void onStage(TunnelStage stage);
    void pressConnect();
    void toggleStartAtLogin(bool on);

    Autostart autostart_;
    Hooks hooks_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QAction *stateAction_ = nullptr;
    QAction *connectAction_ = nullptr;
    QAction *showWindowAction_ = nullptr;
    QAction *startAtLoginAction_ = nullptr;
    QAction *quitAction_ = nullptr;
    bool connected_ = false;
    QString stateText_;
};

} // namespace corvanta
