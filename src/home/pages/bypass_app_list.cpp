#include "home/pages/bypass_app_list.h"

#include "core/keys.h"

namespace corvanta {

QString BypassAppList::keyFor(const QString &email) {
    return keys::bypassAppsPrefix + email;
}

QString BypassAppList::storedEmail() const {
    return preferences_.getString(keys::email).value_or(QString());
}

QStringList BypassAppList::current(const QString &email) const {
    return preferences_.getStringList(keyFor(email)).value_or(QStringList());
}

QList<DesktopApp> BypassAppList::chosenApps(const QString &email, const QList<DesktopApp> &installed) const {
    QList<DesktopApp> chosen;
    for (const QString &id : current(email)) {
        const auto found = std::find_if(installed.cbegin(), installed.cend(), [&id](const DesktopApp &app) { return app.id == id; });
        if (found != installed.cend())
            chosen << *found;
    }
    return chosen;
}

QCoro::Task<> BypassAppList::add(QString email, QString id) {
    // Read and changed with nothing in between that waits, so that two
    // changes apply one after the other.
    QStringList ids = current(email);
    if (id.isEmpty() || ids.contains(id) || ids.size() >= kMaxApps)
        co_return;
    ids.append(id);
    // Named locals: g++ 12 destroys temporaries built inside a co_await
    // expression twice.
    const QString key = keyFor(email);
    co_await preferences_.setStringList(key, ids);
}

QCoro::Task<> BypassAppList::remove(QString email, QString id) {
    QStringList ids = current(email);
    if (ids.removeAll(id) == 0)
        co_return;
    const QString key = keyFor(email);
    co_await preferences_.setStringList(key, ids);
}

} // namespace corvanta
