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

class PlatformTrayIcon final : public TrayIcon {
public:
    PlatformTrayIcon(std::unique_ptr<QPlatformSystemTrayIcon> icon, std::unique_ptr<QPlatformMenu> platformMenu,
                     std::vector<std::unique_ptr<QPlatformMenuItem>> items, TrayMenu &menu)
        : items_(std::move(items)), platformMenu_(std::move(platformMenu)), icon_(std::move(icon)) {
        const QList<TrayEntry *> &entries = menu.entries();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            TrayEntry *entry = entries.at(i);
            QPlatformMenuItem *item = items_.at(size_t(i)).get();
            item->setTag(quintptr(entry));
            copyEntry(*entry, *item);
            platformMenu_->insertMenuItem(item, nullptr);
            connect(entry, &TrayEntry::changed, this, [this, entry, item] {
                copyEntry(*entry, *item);
                platformMenu_->syncMenuItem(item);
            });
            connect(item, &QPlatformMenuItem::activated, entry, &TrayEntry::trigger);
        }
        connect(platformMenu_.get(), &QPlatformMenu::aboutToShow, &menu, &TrayMenu::aboutToShow);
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
        icon_->updateMenu(platformMenu_.get());
        icon_->init();
        shown_ = true;
    }

    bool isVisible() const override { return shown_; }
    void showMessage(const QString &title, const QString &message) override {
        icon_->showMessage(title, message, QGuiApplication::windowIcon(), QPlatformSystemTrayIcon::NoIcon, kBalloonShownMs);
    }

private:
    static void copyEntry(const TrayEntry &entry, QPlatformMenuItem &item) {
        item.setIsSeparator(entry.isSeparator());
        item.setText(entry.text());
        item.setEnabled(entry.isEnabled());
        item.setCheckable(entry.isCheckable());
        item.setChecked(entry.isChecked());
        item.setVisible(entry.isVisible());
    }

    // Destroyed in reverse: the icon first, then the menu, then its items.
    std::vector<std::unique_ptr<QPlatformMenuItem>> items_;
    std::unique_ptr<QPlatformMenu> platformMenu_;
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
    std::unique_ptr<QPlatformMenu> platformMenu(icon->createMenu());
    if (!platformMenu)
        return nullptr;
    std::vector<std::unique_ptr<QPlatformMenuItem>> items;
    for (qsizetype i = 0; i < menu.entries().size(); ++i) {
        items.emplace_back(platformMenu->createMenuItem());
        if (!items.back())
            return nullptr;
    }
    return std::make_unique<PlatformTrayIcon>(std::move(icon), std::move(platformMenu), std::move(items), menu);
}

} // namespace corvanta
