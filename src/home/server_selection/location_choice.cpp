#include "home/server_selection/location_choice.h"

#include "core/detached.h"
#include "core/keys.h"

#include <QPointer>

namespace corvanta {
LocationChoice::LocationChoice(Screen &screen, Backend backend, PreferenceStore &preferences, QObject *parent)
    : QObject(parent), screen_(screen), backend_(std::move(backend)), preferences_(preferences), favorites_(preferences) {}

QString LocationChoice::storedEmail() const {
    return preferences_.getString(keys::email).value_or(QString());
}

void LocationChoice::saveLocation(const CatalogueEntry &entry) {
    // A write that cannot reach the disk is logged by the store; what later
    // steps read is its in-memory view, changed at once.
    startDetached(preferences_.setString(keys::hostIp, entry.hostIp), "save the chosen location");
    startDetached(preferences_.setString(keys::hostName, entry.hostName), "save the chosen location");
    startDetached(preferences_.setString(keys::hostCountry, entry.hostCountry), "save the chosen location");
    startDetached(preferences_.setString(keys::hostState, entry.hostState), "save the chosen location");
}

QCoro::Task<> LocationChoice::select(CatalogueEntry entry) {
    QPointer<LocationChoice> self(this);
    saveLocation(entry);
    screen_.openProgressDialog();
    // The public address as IpController holds it at this moment.
    const QString publicIp = backend_.publicIp();
    const QString userName = screen_.profileUsername().value_or(QString());
    const std::optional<int> statusCode = co_await backend_.getWgAuth(entry.hostName, publicIp, entry.hostIp, userName, nullptr);
    if (!self) // the screen went away meanwhile
        co_return;
    // Any other outcome is not reported: the location stays chosen and the
    // credentials in the store are those of an earlier request, if any.
    if (statusCode == 200)
        screen_.saveWireGuardCredentials(backend_.wgAuthData());
    screen_.closeProgressDialog();
    screen_.replaceScreen();
}

QCoro::Task<> LocationChoice::toggleFavorite(QString hostIp) {
    QPointer<LocationChoice> self(this);
    const QString email = storedEmail();
    co_await favorites_.toggleFavorite(email, hostIp);
    if (self)
        screen_.rebuild();
}

void LocationChoice::firstRun(const QList<CatalogueEntry> &entries) {
    // Once per store: the key goes only when logout empties the store.
    if (preferences_.containsKey(keys::isFirstTimeLoaded))
        return;
    startDetached(preferences_.setString(keys::isFirstTimeLoaded, kFirstTimeLoadedValue), "mark the first run as done");
    // At most once per main screen.
    if (screen_.firstRunDone())
        return;
    screen_.setFirstRunDone();
    if (entries.isEmpty())
        return;
    const CatalogueEntry first = entries.first();
    startDetached(favorites_.toggleFavorite(screen_.profileEmail().value_or(QString()), first.hostIp), "make the first location a favourite");
    screen_.rebuild();
    saveLocation(first);
    // The connection panel shows the first location.
    startDetached(screen_.loadSavedServerData(), "show the chosen location");
}

} // namespace corvanta
