#pragma once

#include "core/preference_store.h"
#include "platform/desktop_entries.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace corvanta {

// The apps each account chose to bypass the VPN: desktop file ids under
// "bypass_apps_" followed by the account's e-mail exactly as given, in the
// order they were added, never a duplicate.
class BypassAppList {
public:
    // At most this many apps are kept for one account.
    static constexpr qsizetype kMaxApps = 64;

    explicit BypassAppList(PreferenceStore &preferences) : preferences_(preferences) {}

    static QString keyFor(const QString &email);
    // The account of the stored profile ("" when none is signed in).
    QString storedEmail() const;

    QStringList current(const QString &email) const;
    // The account's chosen apps among `installed`, in the list's order.
    QList<DesktopApp> chosenApps(const QString &email, const QList<DesktopApp> &installed) const;
    // Adds `id` at the end (nothing when it is there, or the list is full);
    // completes when the store has written it (raises Error when it cannot).
    QCoro::Task<> add(QString email, QString id);
    QCoro::Task<> remove(QString email, QString id);

private:
    PreferenceStore &preferences_;
};

} // namespace corvanta
