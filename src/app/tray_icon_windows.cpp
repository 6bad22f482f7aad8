// The tray icon in the Windows notification area: a QSystemTrayIcon whose
// context menu is a QMenu with one QAction per entry.
#include "app/tray_icon.h"

#include "app/tray_menu.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace corvanta {

namespace {

class WidgetTrayIcon final : public TrayIcon {
public:
    explicit WidgetTrayIcon(TrayMenu &menu) {
        copyMenu(menu, menu_);
        icon_.setContextMenu(&menu_);
        connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                Q_EMIT clicked();
        });
    }

    void setIcon(const QIcon &icon) override { icon_.setIcon(icon); }
    void setToolTip(const QString &text) override { icon_.setToolTip(text); }
    void show() override { icon_.show(); }
    bool isVisible() const override { return icon_.isVisible(); }
    void showMessage(const QString &title, const QString &message) override {
        // With the application's icon, as the desktop notifications elsewhere.
        icon_.showMessage(title, message, QGuiApplication::windowIcon());
    }

private:
    // The widget menu's copy of `menu`, submenus included (owned by `shown`).
    static void copyMenu(TrayMenu &menu, QMenu &shown) {
        for (TrayEntry *entry : menu.entries()) {
            QAction *action = nullptr;
            if (entry->isSeparator())
                action = shown.addSeparator();
            else if (TrayMenu *submenu = entry->submenu()) {
                QMenu *opened = shown.addMenu(entry->text());
                copyMenu(*submenu, *opened);
                action = opened->menuAction();
            } else
                action = shown.addAction(entry->text());
            copyEntry(*entry, *action);
            connect(entry, &TrayEntry::changed, action, [entry, action] { copyEntry(*entry, *action); });
            // The action flips its own check mark; the entry flips as well
            // and then sets the action's mark to its own state.
            connect(action, &QAction::triggered, entry, &TrayEntry::trigger);
        }
        connect(&shown, &QMenu::aboutToShow, &menu, &TrayMenu::aboutToShow);
    }

    static void copyEntry(const TrayEntry &entry, QAction &action) {
        if (entry.isSeparator())
            return;
        action.setText(entry.text());
        action.setEnabled(entry.isEnabled());
        action.setVisible(entry.isVisible());
        action.setCheckable(entry.isCheckable());
        action.setChecked(entry.isChecked());
    }

    // The icon refers to the menu: declared after it, destroyed before it.
    QMenu menu_;
    QSystemTrayIcon icon_;
};

} // namespace

std::unique_ptr<TrayIcon> TrayIcon::create(TrayMenu &menu) {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    return std::make_unique<WidgetTrayIcon>(menu);
}

} // namespace corvanta
