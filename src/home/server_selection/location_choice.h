#pragma once

#include "core/preference_store.h"
#include "home/server_selection/catalogue.h"
#include "home/server_selection/favorites.h"
#include "controller/tunnel/connect_sequence.h"
#include "controller/tunnel/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <optional>

namespace corvanta {

// What the user does on the Locations page, and the step that runs on the
// first display of the catalogue after installation or after a logout:
//
// - choosing a location saves it as the selected server, fetches
//   credentials for it and replaces the main screen (it never starts or
//   stops a tunnel);
// - a heart toggles the location's address in the account's favourites;
// - the first-run step makes the first location a favourite and the
//   selected server, once per store ("isFirstTimeLoaded") and at most once
//   per main screen.
class LocationChoice : public QObject {
    Q_OBJECT
public:
    // The main screen as the page sees it.
    class Screen {
    public:
        virtual ~Screen() = default;
        // The e-mail and user name the screen loaded from the store; none
        // when they were absent.
        virtual std::optional<QString> profileEmail() const = 0;
        virtual std::optional<QString> profileUsername() const = 0;
        virtual bool firstRunDone() const = 0;
        virtual void setFirstRunDone() = 0;
        // Redraws the whole screen, every heart and the favourites included.
        virtual void rebuild() = 0;
        virtual void openProgressDialog() = 0;
        virtual void closeProgressDialog() = 0;
        virtual void saveWireGuardCredentials(const QJsonObject &credentials) = 0;
        // Reads the saved location so that the connection panel shows it.
        virtual QCoro::Task<ServerMap> loadSavedServerData() = 0;
        // Replaces every screen by a fresh main screen, fading in.
        virtual void replaceScreen() = 0;
    };

    // The backend operations are those the connect sequence uses.
    using Backend = ConnectSequence::Backend;

    static inline const QString kFirstTimeLoadedValue = QStringLiteral("yes");

    // `screen` and `preferences` must outlive this object.
    LocationChoice(Screen &screen, Backend backend, PreferenceStore &preferences, QObject *parent = nullptr);

    // A tap on a location row or a favourite card.
    QCoro::Task<> select(CatalogueEntry entry);
    // A tap on a location row's heart.
    QCoro::Task<> toggleFavorite(QString hostIp);
    // Runs at every display of the country groups; `entries` is the usable
    // catalogue. Returns without waiting for the steps it starts.
    void firstRun(const QList<CatalogueEntry> &entries);

    // The e-mail the favourites are kept under: the one stored under
    // "email", or "" when none is stored.
    QString storedEmail() const;
    Favorites &favorites() { return favorites_; }

private:
    // Writes the four location keys; the store's view changes at once.
    void saveLocation(const CatalogueEntry &entry);

    Screen &screen_;
    Backend backend_;
    PreferenceStore &preferences_;
    Favorites favorites_;
};

} // namespace corvanta
