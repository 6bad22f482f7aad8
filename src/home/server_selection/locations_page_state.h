#pragma once

#include "home/server_selection/catalogue.h"
#include "home/server_selection/location_choice.h"
#include "home/server_selection/location_list_model.h"

#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace corvanta {

class HomeScreenState;

// What the Locations page shows as a whole.
namespace locations {
Q_NAMESPACE
enum class Mode {
    // No account is signed in: the login form.
    Login,
    // The catalogue has not arrived yet: a spinner.
    Loading,
    // The favourites strip and the country groups.
    Catalogue,
};
Q_ENUM_NS(Mode)
} // namespace locations

using LocationsPageMode = locations::Mode;

// What the Locations page shows, rebuilt whenever the session, the catalogue
// or the main screen changes: the login form while no account is signed in,
// a spinner until the catalogue has arrived, then the favourites strip and
// the country groups. One per main screen; the page's views bind to it.
class LocationsPageState : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvanta::locations::Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QObject *groups READ groupsObject CONSTANT)
    // Whether the account has favourites at all (the strip's heading shows
    // even when none of them is in the catalogue).
    Q_PROPERTY(bool favoritesShown READ favoritesShown NOTIFY favoritesChanged)
    // The favourite cards in catalogue order: {entryIndex, hostState,
    // flagSource, labelPixelSize}.
    Q_PROPERTY(QVariantList favoriteCards READ favoriteCards NOTIFY favoritesChanged)
    // The search field's text: the country groups follow it at each key
    // stroke; the favourites do not.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    // What the page says when the search leaves no group; empty otherwise.
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY searchChanged)
public:
    // Where the page reads the session and the catalogue.
    struct Sources {
        std::function<bool()> loggedIn;
        std::function<bool()> isLoading;
        // The backend's "locations" value; none until the first load.
        std::function<std::optional<QJsonValue>()> locations;
        // Whether the main screen has started (its profile is loaded: the
        // first-run step favourites under the screen's e-mail) and is not
        // being replaced.
        std::function<bool()> screenCurrent;
    };

    // Said when a search finds nothing; %1 is the text as typed.
    static constexpr const char *kNoMatchText = QT_TR_NOOP("No location matches \"%1\"");
    static constexpr double kCardLabelSize = 12;
    // Place names longer than this (in UTF-16 code units) get a smaller label.
    static constexpr int kCardLabelFullSizeLength = 11;

    // `screen` and `preferences` must outlive this object (for the main
    // screen the state owns its screen adapter, see `forScreen`).
    LocationsPageState(Sources sources, LocationChoice::Screen &screen, LocationChoice::Backend backend,
                       PreferenceStore &preferences, QObject *parent = nullptr);
    ~LocationsPageState() override;

    // The page state of a main screen, rebuilt on the notifications of the
    // session and catalogue controllers and on every redraw of the screen.
    static LocationsPageState *forScreen(HomeScreenState &state);

    LocationsPageMode mode() const { return mode_; }
    QObject *groupsObject() { return &groups_; }
    LocationListModel &groups() { return groups_; }
    bool favoritesShown() const { return favoritesShown_; }
    QVariantList favoriteCards() const { return favoriteCards_; }
    LocationChoice &choice() { return choice_; }
    const Catalogue &catalogue() const { return groups_.catalogue(); }
    QString searchText() const { return groups_.filterText(); }
    void setSearchText(const QString &text) { groups_.setFilterText(text); }
    QString noMatchText() const;

    // A tap on a location row or a favourite card (by catalogue index).
    Q_INVOKABLE void selectLocation(int entryIndex);
    // A tap on a location row's heart.
    Q_INVOKABLE void toggleFavorite(int entryIndex);
    // A view of the page tells whether it is on screen; the first-run step
    // waits for the catalogue to be displayed.
    Q_INVOKABLE void setViewShown(QObject *view, bool shown);
    bool isShown() const { return !shownViews_.isEmpty(); }

public Q_SLOTS:
    // Reads everything again; runs the first-run step when the catalogue is
    // on screen.
    void rebuild();
    // The catalogue controller notified: its value may have changed.
    void catalogueNotified();

Q_SIGNALS:
    void modeChanged();
    void favoritesChanged();
    void searchChanged();

private:
    void rebuildNow();
    void refreshCatalogue();
    void refreshFavorites(bool force);

    Sources sources_;
    LocationChoice choice_;
    LocationListModel groups_;
    std::unique_ptr<LocationChoice::Screen> ownedScreen_;
    // Login until the first rebuild decides.
    LocationsPageMode mode_ = LocationsPageMode::Login;
    bool favoritesShown_ = false;
    QVariantList favoriteCards_;
    QStringList lastFavorites_;
    std::optional<QJsonValue> lastLocations_;
    bool catalogueDirty_ = true;
    bool sawLoading_ = false;
    bool rebuilding_ = false;
    bool rebuildAgain_ = false;
    QSet<QObject *> shownViews_;
};

} // namespace corvanta
