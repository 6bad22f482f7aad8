/*
 * Keeps the list of processes that run outside the tunnel, polled by a timer while it is watched
 * and asked for again after a successful launch. The coroutines hold a share of the facility and a
 * QPointer to the controller, so a task may outlive the controller it began with. Observers are
 * told when the fetched list differs from the kept one or the language changes.
 */
#include "controller/bypassing_apps.h"

#include "core/detached.h"
#include "core/errors.h"
#include "core/language.h"

#include <QCoreApplication>
#include <QPointer>

namespace corvanta {

BypassingApps::BypassingApps(std::function<std::unique_ptr<AppBypass>()> makeBypass, QObject *parent)
    : Controller(parent), makeBypass_(std::move(makeBypass)) {
    // The panel's words are made when read: a new language only needs telling.
    onLanguageChange(this, [this] { notifyObservers(); });
    timer_.setInterval(kRefreshInterval);
    connect(&timer_, &QTimer::timeout, this, [this] { startDetached(refresh(), "list the apps that bypass the VPN"); });
}

BypassingApps::~BypassingApps() = default;

QString BypassingApps::panelTextFor(int count) {
    if (count <= 0)
        return QString();
    // English's singular comes with its plural forms (corvanta_en.ts).
    return QCoreApplication::translate("BypassingApps", "%n apps bypass the VPN", nullptr, count);
}

QString BypassingApps::statusLine(const BypassingProcess &process) {
    return QCoreApplication::translate("BypassingApps", "Bypassing the VPN: %1 (pid %2)").arg(process.name).arg(process.pid);
}

AppBypass *BypassingApps::bypass() {
    // Only a non-null result is kept, so a factory that returned null is asked again at the next
    // call.
    if (!bypass_ && makeBypass_)
        bypass_ = makeBypass_();
    return bypass_.get();
}

void BypassingApps::setWatched(bool watched) {
    // The running timer is itself the watched flag; a repeated call neither restarts the interval
    // nor sends another request.
    if (watched == timer_.isActive())
        return;
    if (!watched) {
        timer_.stop();
        return;
    }
    timer_.start();
    startDetached(refresh(), "list the apps that bypass the VPN");
}

QCoro::Task<> BypassingApps::refresh() {
    QPointer<BypassingApps> self(this);
    // Held by the task as well, so that it outlives a controller that goes.
    const std::shared_ptr<AppBypass> facility = bypass() ? bypass_ : nullptr;
    if (!facility)
        co_return;
    QList<BypassingProcess> now;
    try {
        now = co_await facility->excludedApps();
    } catch (const std::exception &) {
        co_return;
    }
    // The controller may have gone during the wait, so self is tested before its list is read.
    if (!self || now == self->processes_)
        co_return;
    self->processes_ = now;
    self->notifyObservers();
}

QCoro::Task<> BypassingApps::launch(QStringList command) {
    QPointer<BypassingApps> self(this);
    const std::shared_ptr<AppBypass> facility = bypass() ? bypass_ : nullptr;
    if (!facility)
        throw Error(QCoreApplication::translate("BypassingApps", "Apps cannot bypass the VPN on this system"));
    // An exception from here goes to the caller and skips the refresh.
    co_await facility->launch(command);
    if (self)
        co_await self->refresh();
}

} // namespace corvanta
