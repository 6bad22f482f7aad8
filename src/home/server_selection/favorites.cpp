#include "home/server_selection/favorites.h"

#include "core/keys.h"
#include "core/log.h"
#include "core/errors.h"

namespace corvanta {

QString Favorites::keyFor(const QString &email) {
    return keys::favoritesPrefix + email;
}

QStringList Favorites::current(const QString &email) const {
    return preferences_.getStringList(keyFor(email)).value_or(QStringList());
}

QCoro::Task<QStringList> Favorites::getFavorites(QString email) const {
    co_return current(email);
}

QCoro::Task<> Favorites::setFavorites(QString email, QStringList favorites) {
    // Named locals: g++ 12 destroys temporaries built inside a co_await
    // expression twice.
    const QString key = keyFor(email);
    co_await preferences_.setStringList(key, favorites);
}

QCoro::Task<> Favorites::toggleFavorite(QString email, QString address) {
    // Read and changed in memory at once: the store's view changes with the
    // write below before anything waits, so a second toggle started right
    // after this one sees this one's result.
    QStringList favorites = current(email);
    const qsizetype at = favorites.indexOf(address);
    if (at >= 0)
        favorites.removeAt(at);
    else
        favorites.append(address);
    try {
        co_await setFavorites(email, favorites);
    } catch (const std::exception &e) {
        log::debug(QStringLiteral("Favorites could not be saved: ") + errorText(e));
    }
}

} // namespace corvanta
