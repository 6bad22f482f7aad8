#pragma once

#include "core/preference_store.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace corvanta {

// The favourite locations of each account: a list of server addresses
// (`host_ip` texts, compared exactly) under "favorites_" followed by the
// account's e-mail exactly as the caller passes it. Newest last, never a
// duplicate; removing the last one leaves an empty list under the key.
class Favorites {
public:
    explicit Favorites(PreferenceStore &preferences) : preferences_(preferences) {}

    static QString keyFor(const QString &email);

    // The stored list, or a new empty one when the key is absent. The caller
    // gets its own copy.
    QCoro::Task<QStringList> getFavorites(QString email) const;
    // Replaces the list; completes when the store has accepted the write.
    QCoro::Task<> setFavorites(QString email, QStringList favorites);
    // Adds the address, or removes its first occurrence when it is listed.
    // The list is read and the change written with nothing in between that
    // waits, so toggles of one key apply one after the other, each on what
    // the previous one left. A write that cannot reach the disk is logged;
    // the store's in-memory list stays what the store holds.
    QCoro::Task<> toggleFavorite(QString email, QString address);

    // The list as the store holds it now (what getFavorites completes with).
    QStringList current(const QString &email) const;

private:
    PreferenceStore &preferences_;
};

} // namespace corvanta
