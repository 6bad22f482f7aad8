#include "app/tray.h"

#include "app/desktop.h"
#include "app/tray_icon.h"
#include "core/log.h"

#include <QVariant>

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
    : QObject(parent), autostart_(std::move(autostart)), hooks_(std::move(hooks)),
      stateText_(QStringLiteral("Disconnected")) {
    stateEntry_ = menu_.addEntry(stateText_);
    stateEntry_->setEnabled(false);
    menu_.addSeparator();
    connectEntry_ = menu_.addEntry(QStringLiteral("Connect"));
    connect(connectEntry_, &TrayEntry::triggered, this, &Tray::pressConnect);
    showWindowEntry_ = menu_.addEntry(QStringLiteral("Show window"));
    connect(showWindowEntry_, &TrayEntry::triggered, this, [this] {
        if (hooks_.showWindow)
            hooks_.showWindow();
    });
    startAtLoginEntry_ = menu_.addEntry(QStringLiteral("Start at login"));
    startAtLoginEntry_->setCheckable(true);
    connect(startAtLoginEntry_, &TrayEntry::triggered, this, &Tray::toggleStartAtLogin);
    menu_.addSeparator();
    quitEntry_ = menu_.addEntry(QStringLiteral("Quit"));
    connect(quitEntry_, &TrayEntry::triggered, this, [this] {
        if (hooks_.quit)
            hooks_.quit();
    });
    connect(&menu_, &TrayMenu::aboutToShow, this, &Tray::refresh);

    tunnel.subscribe(this, [this](TunnelStage stage) { onStage(stage); });
    refresh();
}

Tray::~Tray() = default;

bool Tray::show() {
    if (!icon_) {
        icon_ = TrayIcon::create(menu_);
        if (!icon_) {
            log::debug(lcApp(), QStringLiteral("No system tray on this desktop; the window alone is shown"));
            return false;
        }
        icon_->setIcon(icon());
        icon_->setToolTip(toolTip());
        // A click on the icon itself brings the window.
        connect(icon_.get(), &TrayIcon::clicked, this, [this] {
            if (hooks_.showWindow)
                hooks_.showWindow();
        });
    }
    icon_->show();
    return true;
}

bool Tray::isShown() const {
    return icon_ && icon_->isVisible();
}

QIcon Tray::icon() const {
    return QIcon(connected_ ? kConnectedIcon : kDisconnectedIcon);
}

QString Tray::toolTip() const {
    return desktop::kDisplayName + QStringLiteral(": ") + stateText_;
}

void Tray::refresh() {
    QObject *state = hooks_.screenState ? hooks_.screenState() : nullptr;
    // The panel's button exists only while signed in.
    connectEntry_->setEnabled(state && state->property("loggedIn").toBool());
    // The same label as the panel's button.
    const bool panelConnected = state ? state->property("isConnected").toBool() : connected_;
    connectEntry_->setText(panelConnected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    startAtLoginEntry_->setChecked(autostart_.isEnabled());
}

void Tray::onStage(TunnelStage stage) {
    connected_ = stage == TunnelStage::connected;
    stateText_ = stateText(stage);
    stateEntry_->setText(stateText_);
    if (icon_) {
        icon_->setIcon(icon());
        icon_->setToolTip(toolTip());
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
    startAtLoginEntry_->setChecked(autostart_.isEnabled());
}

} // namespace corvanta
