#pragma once

#include "home/server_selection/catalogue.h"
#include "home/server_selection/location_choice.h"
#include "home/server_selection/location_list_model.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace corvanta {

class ConnectionController;
class HomeScreenState;
class LatencyMeter;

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
    // The fastest location measured: {entryIndex, title ("Germany,
    // Frankfurt"), latencyText, flagSource}; empty while none is known.
    Q_PROPERTY(QVariantMap fastest READ fastest NOTIFY latencyChanged)
    // What the "Fastest location" block says instead while nothing is
    // known: measuring, or that the system allows no echo requests; "" once
    // a fastest location is known.
    Q_PROPERTY(QString fastestNote READ fastestNote NOTIFY latencyChanged)
    // The fastest other place in the chosen location's country, for
    // switching to while the connection is unhealthy: {entryIndex, title,
    // country}; empty when no other place there answered.
    Q_PROPERTY(QVariantMap fastestInCountry READ fastestInCountry NOTIFY latencyChanged)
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
        // The locations' latencies (may be null: none are shown).
        LatencyMeter *latency = nullptr;
        // The one connection (may be null: the page only chooses).
        QPointer<ConnectionController> connection;
        // The chosen location's server address and country code ("" when none).
        std::function<QString()> chosenHostIp;
        std::function<QString()> chosenCountry;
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
    QVariantMap fastest() const { return fastest_; }
    QString fastestNote() const { return fastestNote_; }
    QVariantMap fastestInCountry() const { return fastestInCountry_; }

    // A tap on a location row or a favourite card (by catalogue index).
    Q_INVOKABLE void selectLocation(int entryIndex);
    // A tap on a location row's heart.
    Q_INVOKABLE void toggleFavorite(int entryIndex);
    // A view of the page tells whether it is on screen; the first-run step
    // waits for the catalogue to be displayed.
    Q_INVOKABLE void setViewShown(QObject *view, bool shown);
    bool isShown() const { return !shownViews_.isEmpty(); }
    // CONNECT on the fastest location: chooses it and connects.
    Q_INVOKABLE void connectFastest();
    // An unhealthy connection: the tunnel brought back, to the same
    // location or to the fastest other place in its country.
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void switchToFastestInCountry();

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
    void latencyChanged();

private:
    void rebuildNow();
    void refreshCatalogue();
    void refreshFavorites(bool force);
    void refreshLatency();
    QVariantMap entryCard(int entryIndex) const;
    // The catalogue entry a card of entryCard() stands for; none once it is gone.
    std::optional<CatalogueEntry> entryOf(const QVariantMap &card) const;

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
    QVariantMap fastest_;
    QVariantMap fastestInCountry_;
    QString fastestNote_;
};

} // namespace corvanta
