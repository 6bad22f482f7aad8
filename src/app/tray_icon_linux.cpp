// The tray icon through Qt's platform tray: the platform theme's system tray
// icon (the desktop's StatusNotifierItem, with its menu exported over D-Bus)
// and a platform menu. No widgets are involved, so the client stays a plain
// QGuiApplication.
#include "app/tray_icon.h"

#include "app/tray_menu.h"

#include <QGuiApplication>
#include <QIcon>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformmenu.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

#include <vector>

namespace corvanta {

namespace {

// How long a balloon stays, where the desktop lets the program say.
constexpr int kBalloonShownMs = 10000;

// The platform's copy of a TrayMenu and its submenus: the menus and their
// items, owned here; made once, when the icon is made.
struct PlatformMenuTree {
    std::vector<std::unique_ptr<QPlatformMenuItem>> items;
    std::vector<std::unique_ptr<QPlatformMenu>> menus; // the first is the icon's own

    // Adds the copy of `menu` (and of its submenus); false when the platform
    // cannot make one.
    bool add(QPlatformSystemTrayIcon &icon, TrayMenu &menu) {
        std::unique_ptr<QPlatformMenu> platformMenu(icon.createMenu());
        if (!platformMenu)
            return false;
        QPlatformMenu *shown = platformMenu.get();
        menus.push_back(std::move(platformMenu));
        for (TrayEntry *entry : menu.entries()) {
            std::unique_ptr<QPlatformMenuItem> item(shown->createMenuItem());
            if (!item)
                return false;
            if (TrayMenu *submenu = entry->submenu()) {
                if (!add(icon, *submenu))
                    return false;
                item->setMenu(menuOf(*submenu));
            }
            copyEntry(*entry, *item);
            item->setTag(quintptr(entry));
            shown->insertMenuItem(item.get(), nullptr);
            QPlatformMenuItem *kept = item.get();
            items.push_back(std::move(item));
            QObject::connect(entry, &TrayEntry::changed, shown, [entry, kept, shown] {
                copyEntry(*entry, *kept);
                shown->syncMenuItem(kept);
            });
            QObject::connect(kept, &QPlatformMenuItem::activated, entry, &TrayEntry::trigger);
        }
        QObject::connect(shown, &QPlatformMenu::aboutToShow, &menu, &TrayMenu::aboutToShow);
        menuOf_.emplace_back(&menu, shown);
        return true;
    }

    QPlatformMenu *menuOf(const TrayMenu &menu) const {
        for (const auto &[kept, shown] : menuOf_) {
            if (kept == &menu)
                return shown;
        }
        return nullptr;
    }

    static void copyEntry(const TrayEntry &entry, QPlatformMenuItem &item) {
        item.setIsSeparator(entry.isSeparator());
        item.setText(entry.text());
        item.setEnabled(entry.isEnabled());
        item.setCheckable(entry.isCheckable());
        item.setChecked(entry.isChecked());
        item.setVisible(entry.isVisible());
    }

private:
    std::vector<std::pair<const TrayMenu *, QPlatformMenu *>> menuOf_;
};

class PlatformTrayIcon final : public TrayIcon {
public:
    PlatformTrayIcon(std::unique_ptr<QPlatformSystemTrayIcon> icon, std::unique_ptr<PlatformMenuTree> tree)
        : tree_(std::move(tree)), icon_(std::move(icon)) {
        connect(icon_.get(), &QPlatformSystemTrayIcon::activated, this,
                [this](QPlatformSystemTrayIcon::ActivationReason reason) {
                    if (reason == QPlatformSystemTrayIcon::Trigger)
                        Q_EMIT clicked();
                });
    }

    ~PlatformTrayIcon() override {
        // Leaves the desktop's tray while the menu it exports still exists.
        icon_->cleanup();
    }

    void setIcon(const QIcon &icon) override { icon_->updateIcon(icon); }
    void setToolTip(const QString &text) override { icon_->updateToolTip(text); }

    void show() override {
        if (shown_)
            return;
        // The menu is in place before the icon announces itself, so the
        // desktop finds both at once.
        icon_->updateMenu(tree_->menus.front().get());
        icon_->init();
        shown_ = true;
    }

    bool isVisible() const override { return shown_; }
    void showMessage(const QString &title, const QString &message) override {
        icon_->showMessage(title, message, QGuiApplication::windowIcon(), QPlatformSystemTrayIcon::NoIcon, kBalloonShownMs);
    }

private:
    // Destroyed in reverse: the icon first, then the menus and their items.
    std::unique_ptr<PlatformMenuTree> tree_;
    std::unique_ptr<QPlatformSystemTrayIcon> icon_;
    bool shown_ = false;
};

} // namespace

std::unique_ptr<TrayIcon> TrayIcon::create(TrayMenu &menu) {
    QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    // The theme offers a tray icon only where a StatusNotifierItem host
    // listens (none offscreen, none on an X11-only tray).
    std::unique_ptr<QPlatformSystemTrayIcon> icon(theme ? theme->createPlatformSystemTrayIcon() : nullptr);
    if (!icon || !icon->isSystemTrayAvailable())
        return nullptr;
    auto tree = std::make_unique<PlatformMenuTree>();
    if (!tree->add(*icon, menu))
        return nullptr;
    return std::make_unique<PlatformTrayIcon>(std::move(icon), std::move(tree));
}

} // namespace corvanta
