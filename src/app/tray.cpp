#include "app/tray.h"

#include "app/desktop.h"
#include "core/log.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

namespace corvanta {

namespace {
const QString kConnectedIcon = QStringLiteral(":/assets/icons/tray-connected.png");
const QString kDisconnectedIcon = QStringLiteral(":/assets/icons/tray-disconnected.png");

// The menu's first line for each stage the tunnel reports.
QString stateText(TunnelStage stage) {
    switch (stage) {
    case TunnelStage::connected:
        return QStringLiteral("Connected");
    case TunnelStage::connecting:
    case TunnelStage::waitingConnection:
    case TunnelStage::authenticating:
    case TunnelStage::reconnect:
    case TunnelStage::preparing:
        return QStringLiteral("Connecting…");
    case TunnelStage::disconnecting:
    case TunnelStage::exiting:
        return QStringLiteral("Disconnecting…");
    case TunnelStage::disconnected:
    case TunnelStage::noConnection:
    case TunnelStage::denied:
        break;
    }
    return QStringLiteral("Disconnected");
}
} // namespace

Tray::Tray(TunnelControl &tunnel, Autostart autostart, Hooks hooks, QObject *parent)
    : QObject(parent), autostart_(std::move(autostart)), hooks_(std::move(hooks)), menu_(std::make_unique<QMenu>()),
      stateText_(QStringLiteral("Disconnected")) {
    stateAction_ = menu_->addAction(stateText_);
    stateAction_->setEnabled(false);
    menu_->addSeparator();
    connectAction_ = menu_->addAction(QStringLiteral("Connect"));
    connect(connectAction_, &QAction::triggered, this, &Tray::pressConnect);
    showWindowAction_ = menu_->addAction(QStringLiteral("Show window"));
    connect(showWindowAction_, &QAction::triggered, this, [this] {
        if (hooks_.showWindow)
            hooks_.showWindow();
    });
    startAtLoginAction_ = menu_->addAction(QStringLiteral("Start at login"));
    startAtLoginAction_->setCheckable(true);
    connect(startAtLoginAction_, &QAction::triggered, this, &Tray::toggleStartAtLogin);
    menu_->addSeparator();
    quitAction_ = menu_->addAction(QStringLiteral("Quit"));
    connect(quitAction_, &QAction::triggered, this, [this] {
        if (hooks_.quit)
            hooks_.quit();
    });
    connect(menu_.get(), &QMenu::aboutToShow, this, &Tray::refresh);

    tunnel.subscribe(this, [this](TunnelStage stage) { onStage(stage); });
    refresh();
}

Tray::~Tray() = default;

bool Tray::desktopHasTray() {
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return true;
    log::debug(lcApp(), QStringLiteral("No system tray on this desktop; the window alone is shown"));
    return false;
}

bool Tray::show() {
    if (!desktopHasTray())
        return false;
    icon_ = std::make_unique<QSystemTrayIcon>(icon());
    icon_->setContextMenu(menu_.get());
    icon_->setToolTip(desktop::kDisplayName + QStringLiteral(": ") + stateText_);
    // A click on the icon itself brings the window.
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && hooks_.showWindow)
            hooks_.showWindow();
    });
    icon_->show();
    return true;
}

bool Tray::isShown() const {
    return icon_ && icon_->isVisible();
}

QIcon Tray::icon() const {
    return QIcon(connected_ ? kConnectedIcon : kDisconnectedIcon);
}

void Tray::refresh() {
    QObject *state = hooks_.screenState ? hooks_.screenState() : nullptr;
    // The panel's button exists only while signed in.
    connectAction_->setEnabled(state && state->property("loggedIn").toBool());
    // The same label as the panel's button.
    const bool panelConnected = state ? state->property("isConnected").toBool() : connected_;
    connectAction_->setText(panelConnected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    startAtLoginAction_->setChecked(autostart_.isEnabled());
}

void Tray::onStage(TunnelStage stage) {
    connected_ = stage == TunnelStage::connected;
    stateText_ = stateText(stage);
    stateAction_->setText(stateText_);
    if (icon_) {
        icon_->setIcon(icon());
        icon_->setToolTip(desktop::kDisplayName + QStringLiteral(": ") + stateText_);
    }
    refresh();
}

void Tray::pressConnect() {
    // Exactly what the panel's CONNECT / DISCONNECT button does, on the
    // screen the window shows now.
    QObject *state = hooks_.screenState ? hooks_.screenState() : nullptr;
    if (!state || !state->property("loggedIn").toBool())
        return;
    QMetaObject::invokeMethod(state, "pressConnectButton");
}

void Tray::toggleStartAtLogin(bool on) {
    if (!autostart_.setEnabled(on))
        log::debug(lcApp(), QStringLiteral("Cannot %1 %2").arg(on ? QStringLiteral("write") : QStringLiteral("remove"),
                                                                autostart_.entryPath()));
    startAtLoginAction_->setChecked(autostart_.isEnabled());
}

} // namespace corvanta
