/*
 * Builds the tray menu once and keeps it and the icon in step with the connection, the sign-in,
 * the login switch and the account's apps. The constructor makes the entries; later passes change
 * only their text, visibility and state. A connection state change goes through onStateChanged,
 * which renews the cached state text, then the icon and tooltip, then calls refresh; opening the
 * menu calls refresh alone. Clicks go to the connection, the autostart entry or a hook, and do
 * nothing where the hook is unset. The icon is made by the first show() that finds a tray.
 */
#include "app/tray.h"

#include "app/desktop.h"
#include "app/tray_icon.h"
#include "core/language.h"
#include "core/log.h"

#include <QVariant>

namespace corvanta {

namespace {
const QString kConnectedIcon = QStringLiteral(":/assets/icons/tray-connected.png");
const QString kDisconnectedIcon = QStringLiteral(":/assets/icons/tray-disconnected.png");
const QString kBlockedIcon = QStringLiteral(":/assets/icons/tray-blocked.png");

// The menu's first line: the connection's own words, and for a block the
// line that says what to do.
QString stateText(const ConnectionController &connection) {
    if (connection.state() == ConnectionState::Blocked)
        return ConnectionController::blockedLine();
    return connection.stateText();
}
} // namespace

Tray::Tray(ConnectionController &connection, Autostart autostart, Hooks hooks, QObject *parent)
    : QObject(parent), connection_(connection), autostart_(std::move(autostart)), hooks_(std::move(hooks)),
      stateText_(stateText(connection)) {
    stateEntry_ = menu_.addEntry(stateText_);
    // A label only: disabled, so it cannot be clicked.
    stateEntry_->setEnabled(false);
    menu_.addSeparator();
    connectEntry_ = menu_.addEntry(QString());
    connect(connectEntry_, &TrayEntry::triggered, this, &Tray::pressConnect);
    disconnectEntry_ = menu_.addEntry(QString());
    disconnectEntry_->setVisible(false);
    connect(disconnectEntry_, &TrayEntry::triggered, this, [this] { connection_.disconnectTunnel(); });
    bypassAppsEntry_ = menu_.addSubmenu(QString());
    bypassAppsEntry_->setVisible(false);
    // All the app entries are made up front and hidden, because the platform's copy of the menu is
    // made once, with the icon; an entry added later would have no copy there.
    for (int i = 0; i < kBypassAppEntries; ++i) {
        TrayEntry *entry = bypassAppsEntry_->submenu()->addEntry(QString());
        entry->setVisible(false);
        connect(entry, &TrayEntry::triggered, this, [this, i] {
            // The slot looks the app up by position at click time, since refresh replaces the list
            // and may leave it shorter than the row of entries.
            if (i < bypassApps_.size() && hooks_.startOutside)
                hooks_.startOutside(bypassApps_.at(i));
        });
        bypassAppEntries_ << entry;
    }
    showWindowEntry_ = menu_.addEntry(QString());
    connect(showWindowEntry_, &TrayEntry::triggered, this, [this] {
        if (hooks_.showWindow)
            hooks_.showWindow();
    });
    startAtLoginEntry_ = menu_.addEntry(QString());
    startAtLoginEntry_->setCheckable(true);
    connect(startAtLoginEntry_, &TrayEntry::triggered, this, &Tray::toggleStartAtLogin);
    menu_.addSeparator();
    quitEntry_ = menu_.addEntry(QString());
    connect(quitEntry_, &TrayEntry::triggered, this, [this] {
        if (hooks_.quit)
            hooks_.quit();
    });
    // The sign-in, the autostart entry and the app list send no signal to this class, so they are
    // read again whenever the menu opens.
    connect(&menu_, &TrayMenu::aboutToShow, this, &Tray::refresh);

    connect(&connection_, &ConnectionController::stateChanged, this, &Tray::onStateChanged);
    connect(&connection_, &ConnectionController::isConnectedChanged, this, &Tray::refresh);
    nameEntries();
    refresh();
    // The state text is cached in the old language, so onStateChanged must run as well to renew it
    // and the tooltip.
    onLanguageChange(this, [this] {
        nameEntries();
        refresh();
        onStateChanged();
    });
}

// Leaves out the state and Connect entries, whose words follow the connection, and the app
// entries, which carry the apps' own names.
void Tray::nameEntries() {
    disconnectEntry_->setText(tr("Disconnect"));
    bypassAppsEntry_->setText(tr("Start outside the VPN"));
    showWindowEntry_->setText(tr("Show window"));
    startAtLoginEntry_->setText(tr("Start at login"));
    quitEntry_->setText(tr("Quit"));
}

Tray::~Tray() = default;

bool Tray::show() {
    // After a failure icon_ stays null, so a later call tries again.
    if (!icon_) {
        icon_ = TrayIcon::create(menu_);
        if (!icon_) {
            log::debug(lcApp(), QStringLiteral("No system tray on this desktop; the window alone is shown"));
            return false;
        }
        // State changes before this point skipped the missing icon, so it takes the current
        // picture and tooltip before it appears.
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
    switch (connection_.state()) {
    case ConnectionState::Connected:
        return QIcon(kConnectedIcon);
    case ConnectionState::Blocked:
        return QIcon(kBlockedIcon);
    // Connecting and Reconnecting land here too, so they share the disconnected picture.
    default:
        return QIcon(kDisconnectedIcon);
    }
}

QString Tray::toolTip() const {
    //: The tray icon's tooltip: %1 the product's name, %2 the connection's state
    const QString line = tr("%1: %2").arg(desktop::kDisplayName, stateText_);
    const QString health = health_ ? health_->line() : QString();
    return health.isEmpty() ? line : line + QLatin1Char('\n') + health;
}

void Tray::followHealth(ConnectionHealth &health) {
    health_ = &health;
    connect(&health, &ConnectionHealth::changed, this, [this] {
        if (icon_)
            icon_->setToolTip(toolTip());
    });
}

void Tray::refresh() {
    // The panel's button exists only while signed in.
    const bool signedIn = hooks_.signedIn && hooks_.signedIn();
    connectEntry_->setEnabled(signedIn);
    // The same label as the panel's button.
    connectEntry_->setText(connection_.isConnected() ? tr("Disconnect") : tr("Connect"));
    // Blocked: Connect brings the tunnel back, Disconnect lifts the block;
    // connecting or reconnecting: Disconnect calls the attempt off.
    const ConnectionState state = connection_.state();
    disconnectEntry_->setVisible(state == ConnectionState::Blocked || state == ConnectionState::Reconnecting
                                 || state == ConnectionState::Connecting);
    startAtLoginEntry_->setChecked(autostart_.isEnabled());
    // The account's apps to start outside the VPN, read afresh.
    bypassApps_ = signedIn && hooks_.bypassApps ? hooks_.bypassApps().mid(0, kBypassAppEntries) : QList<BypassApp>();
    // With 3 apps, entries 0 to 2 are named and shown and 3 to 15 are hidden; with 20, the list
    // was already cut to the first 16.
    for (qsizetype i = 0; i < bypassAppEntries_.size(); ++i) {
        TrayEntry *entry = bypassAppEntries_.at(i);
        entry->setVisible(i < bypassApps_.size());
        if (i < bypassApps_.size())
            entry->setText(bypassApps_.at(i).name);
    }
    bypassAppsEntry_->setVisible(!bypassApps_.isEmpty());
}

void Tray::onStateChanged() {
    // Must come before the tooltip is set, because toolTip() reads this cached text.
    stateText_ = stateText(connection_);
    stateEntry_->setText(stateText_);
    if (icon_) {
        icon_->setIcon(icon());
        icon_->setToolTip(toolTip());
    }
    refresh();
}

void Tray::pressConnect() {
    // Exactly what the panel's CONNECT / DISCONNECT button does.
    if (!hooks_.signedIn || !hooks_.signedIn())
        return;
    connection_.press();
}

void Tray::toggleStartAtLogin(bool on) {
    if (!autostart_.setEnabled(on))
        log::debug(lcApp(), QStringLiteral("Cannot %1 %2").arg(on ? QStringLiteral("write") : QStringLiteral("remove"),
                                                                autostart_.entryPath()));
    // Reads the real setting back, so the tick does not stay on a change that failed.
    startAtLoginEntry_->setChecked(autostart_.isEnabled());
}

} // namespace corvanta
