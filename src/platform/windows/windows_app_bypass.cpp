/*
 * Refuses both ways of letting an app bypass the VPN with one translated Error, and answers the
 * query for bypassing apps with an empty list.
 */
#include "platform/windows/windows_app_bypass.h"

#include "core/errors.h"

namespace corvanta {

QString WindowsAppBypass::notAvailableMessage() {
    return tr("Apps cannot bypass the VPN on Windows: this feature is not available here");
}

QCoro::Task<> WindowsAppBypass::exclude(qint64 pid) {
    Q_UNUSED(pid);
    throw Error(notAvailableMessage());
    // Never reached, but it makes this a coroutine, so the Error is raised where the task is
    // awaited.
    co_return;
}

QCoro::Task<> WindowsAppBypass::launch(QStringList command) {
    Q_UNUSED(command);
    throw Error(notAvailableMessage());
    co_return;
}

QCoro::Task<QList<BypassingProcess>> WindowsAppBypass::excludedApps() {
    co_return QList<BypassingProcess>();
}

} // namespace corvanta
