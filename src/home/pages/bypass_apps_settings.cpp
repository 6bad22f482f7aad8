/*
 * Backs a settings page with two lists, the signed-in account's chosen apps and the installed apps
 * still open to choice, and starts an app through the process's BypassingApps. A read refreshes
 * the installed apps, and show() then rebuilds both lists from them and the stored ids. Adding and
 * removing go through store(), which calls show() before and after the write, so the preference
 * store stays the one source of what is chosen.
 */
#include "home/pages/bypass_apps_settings.h"

#include "controller/bypassing_apps.h"
#include "core/detached.h"
#include "core/error_log.h"
#include "core/errors.h"

#include <QLocale>
#include <QPointer>
#include <QVariantMap>

namespace corvanta {
namespace {

// An icon that cannot be found is left out, so that the page shows its
// placeholder instead of asking for it.
QVariantMap entryOf(const QString &id, const QString &name, const QString &icon) {
    const QString shown = desktopAppIcon(icon).isNull() ? QString() : icon;
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("icon"), shown}};
}

} // namespace

BypassAppsSettings::BypassAppsSettings(QObject *parent) : BypassAppsSettings(*ScreenContext::current(), parent) {}

BypassAppsSettings::BypassAppsSettings(ScreenContext &context, QObject *parent) : QObject(parent), context_(context) {}

BypassAppList BypassAppsSettings::list() const {
    return BypassAppList(*context_.stores().preferences);
}

void BypassAppsSettings::read() {
    installed_ = installedApps(QLocale::system().name());
    show();
}

void BypassAppsSettings::show() {
    const BypassAppList apps = list();
    const QStringList ids = apps.current(apps.storedEmail());
    QVariantList chosen;
    QVariantList available;
    for (const QString &id : ids) {
        // Stored ids set the order, and one without an installed app keeps its place. With a, b
        // and c installed and c, x stored, the page gets c and x (named by its id) as chosen, and
        // a and b as available.
        const auto found = std::find_if(installed_.cbegin(), installed_.cend(), [&id](const DesktopApp &app) { return app.id == id; });
        chosen << (found != installed_.cend() ? entryOf(id, found->name, found->icon) : entryOf(id, id, QString()));
    }
    for (const DesktopApp &app : std::as_const(installed_)) {
        if (!ids.contains(app.id))
            available << entryOf(app.id, app.name, app.icon);
    }
    // store() calls show() twice, and the second call usually finds nothing new, so the page is
    // not told again.
    if (chosen == chosen_ && available == available_)
        return;
    chosen_ = chosen;
    available_ = available;
    Q_EMIT appsChanged();
}

void BypassAppsSettings::add(const QString &id) {
    startDetached(addApp(id), "add an app that bypasses the VPN");
}

void BypassAppsSettings::remove(const QString &id) {
    startDetached(removeApp(id), "remove an app that bypasses the VPN");
}

void BypassAppsSettings::start(const QString &id) {
    startDetached(startApp(id), "start an app outside the VPN");
}

QCoro::Task<> BypassAppsSettings::addApp(QString id) {
    // Must stay a local here: the add coroutine reaches the preferences through this object until
    // the write ends.
    BypassAppList apps = list();
    // Named, not temporaries inside co_await (g++ 12 can destroy those twice).
    QCoro::Task<> storing = store(apps.add(apps.storedEmail(), id));
    co_await std::move(storing);
}

QCoro::Task<> BypassAppsSettings::removeApp(QString id) {
    BypassAppList apps = list();
    QCoro::Task<> storing = store(apps.remove(apps.storedEmail(), id));
    co_await std::move(storing);
}

QCoro::Task<> BypassAppsSettings::store(QCoro::Task<> storing) {
    // The page can be destroyed during the wait, so members are touched afterwards only through
    // this guard.
    QPointer<BypassAppsSettings> self(this);
    // The store's view changed at once; the page shows it before the disk has it.
    show();
    try {
        co_await std::move(storing);
    } catch (const std::exception &e) {
        log::unhandledError(QStringLiteral("Could not store the apps that bypass the VPN: ") + errorText(e));
    }
    // Runs after a failed write too, so the page ends up showing what the store then holds.
    if (self)
        self->show();
}

QCoro::Task<> BypassAppsSettings::startApp(QString id) {
    const auto found = std::find_if(installed_.cbegin(), installed_.cend(), [&id](const DesktopApp &app) { return app.id == id; });
    // Nothing starts for an id missing from the last read, such as an app since uninstalled.
    if (found == installed_.cend())
        co_return;
    // Copies: the page may go while the app starts.
    const DesktopApp app = *found;
    ScreenContext &context = context_;
    // The shared pointer keeps the launcher alive until the launch completes.
    const std::shared_ptr<BypassingApps> running = context.controllers().find<BypassingApps>();
    QString failure;
    try {
        QCoro::Task<> launching = running->launch(app.command);
        co_await std::move(launching);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    // The notification bar belongs to the process, not to this page.
    if (!failure.isEmpty())
        context.showNotification(tr("%1 did not start").arg(app.name), failure);
}

} // namespace corvanta
