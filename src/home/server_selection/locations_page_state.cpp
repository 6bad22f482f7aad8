/*
 * Keeps the data behind the Locations page up to date and turns taps on it into location choices
 * and connections. Controller and screen notifications lead to a rebuild, which decides the mode,
 * feeds a new catalogue to the group list and then derives the favourite and fastest-location
 * cards from it. Cards carry an index into the catalogue held by the group list, so that list must
 * be set before any card is built, and cards are rebuilt after each new catalogue. Latency changes
 * take a shorter path that recomputes only the latency texts and fastest cards. Choosing and
 * connecting run as detached coroutines, because a choice can replace the screen that owns the
 * page.
 */
#include "home/server_selection/locations_page_state.h"

#include "core/detached.h"
#include "core/language.h"
#include "home/screen_context.h"
#include "controller/auth_controller.h"
#include "controller/connection_controller.h"
#include "controller/latency_meter.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "core/log.h"
#include "home/home_screen_state.h"
#include "home/server_selection/country_info.h"
#include "home/server_selection/country_names.h"

namespace corvanta {
namespace {


// The main screen's state behind the page's view of it.
class MainScreen : public LocationChoice::Screen {
public:
    explicit MainScreen(HomeScreenState &state) : state_(state) {}

    std::optional<QString> profileEmail() const override { return state_.profileEmailValue(); }
    std::optional<QString> profileUsername() const override { return state_.profileUsernameValue(); }
    bool firstRunDone() const override { return state_.firstRunDone(); }
    void setFirstRunDone() override { state_.setFirstRunDone(); }
    void rebuild() override { state_.rebuildScreen(); }
    void openProgressDialog() override { Q_EMIT state_.progressDialogRequested(true); }
    void closeProgressDialog() override { state_.closeProgressDialog(); }
    void saveWireGuardCredentials(const QJsonObject &credentials) override { state_.saveWireGuardCredentials(credentials); }
    QCoro::Task<ServerMap> loadSavedServerData() override { return state_.loadSavedServerData(); }
    void replaceScreen() override { state_.context().replaceScreen(ScreenTransition::Fade); }

private:
    // Must outlive this adapter; forScreen() ensures it by giving the adapter to a page that is a
    // child of this state.
    HomeScreenState &state_;
};

// Chooses `entry` (which replaces the main screen and with it the page) and
// connects to it: a tunnel that is up is brought back to the new location
// without opening the kill switch's block. Touches nothing of the page once
// the screen may be gone.
QCoro::Task<> chooseAndConnect(QPointer<LocationChoice> choice, CatalogueEntry entry, QPointer<ConnectionController> connection) {
    // The parameters are taken by value, so the entry lives in the coroutine's frame and stays
    // valid when the page and its catalogue are destroyed during the wait.
    if (choice) {
        QCoro::Task<> selecting = choice->select(std::move(entry));
        co_await std::move(selecting);
    }
    // Looked at only after the wait, since the connection can be destroyed while the choice is
    // being carried out. It is also null for a page that only chooses.
    if (!connection)
        co_return;
    // These two states have no tunnel to bring back, so a fresh connect is needed; every other
    // state, including one still in transition, goes through reconnect.
    if (connection->state() == ConnectionState::Disconnected || connection->state() == ConnectionState::Blocked)
        connection->connectTunnel();
    else
        connection->reconnect();
}

} // namespace

LocationsPageState::LocationsPageState(Sources sources, LocationChoice::Screen &screen, LocationChoice::Backend backend,
                                       PreferenceStore &preferences, QObject *parent)
    : QObject(parent), sources_(std::move(sources)), choice_(screen, std::move(backend), preferences) {
    // Both signals are needed because the no-match text depends on the group count and on the
    // typed text. Going from "xq" to "xqz" can leave the count at 0 and still change the sentence.
    connect(&groups_, &LocationListModel::filterTextChanged, this, &LocationsPageState::searchChanged);
    connect(&groups_, &LocationListModel::groupCountChanged, this, &LocationsPageState::searchChanged);
    if (sources_.latency)
        connect(sources_.latency, &LatencyMeter::changed, this, &LocationsPageState::refreshLatency);
    // The no-match text is translated when read, so the signal is enough to renew it. The cards
    // and the note store translated words and have to be built again.
    onLanguageChange(this, [this] {
        Q_EMIT searchChanged();
        // The fastest location's card and note hold their words.
        refreshLatency();
    });
}

LocationsPageState::~LocationsPageState() = default;

LocationsPageState *LocationsPageState::forScreen(HomeScreenState &state) {
    ScreenContext &context = state.context();
    // Kept as a pointer so that the lambdas below copy it and do not refer to a local of this
    // function.
    ControllerRegistry *controllers = &context.controllers();
    Sources sources;
    sources.loggedIn = [&state] { return state.loggedIn(); };
    sources.screenCurrent = [&state] { return state.isCurrent(); };
    // Found in the registry when read, as the screen would.
    sources.isLoading = [controllers] {
        return controllers->isRegistered<ServerListController>() && controllers->find<ServerListController>()->isLoading();
    };
    // An empty result makes a signed-in page show the spinner, so an unregistered controller looks
    // the same as a catalogue that has not arrived.
    sources.locations = [controllers]() -> std::optional<QJsonValue> {
        if (!controllers->isRegistered<ServerListController>())
            return std::nullopt;
        return controllers->find<ServerListController>()->locations();
    };
    sources.latency = context.latencyMeter();
    sources.connection = &context.connection();
    PreferenceStore *preferences = context.stores().preferences;
    // A missing setting becomes an empty string, which refreshLatency() treats as no chosen
    // location.
    sources.chosenHostIp = [preferences] { return preferences->getString(keys::hostIp).value_or(QString()); };
    sources.chosenCountry = [preferences] { return preferences->getString(keys::hostCountry).value_or(QString()); };
    auto screen = std::make_unique<MainScreen>(state);
    auto *page = new LocationsPageState(std::move(sources), *screen, context.backend(),
                                        *context.stores().preferences, &state);
    // Moving the unique_ptr leaves the adapter at the same address, so the reference already
    // handed to the page's constructor stays valid.
    page->ownedScreen_ = std::move(screen);

    connect(&state, &HomeScreenState::screenChanged, page, &LocationsPageState::rebuild);
    if (controllers->isRegistered<AuthController>())
        connect(controllers->find<AuthController>().get(), &Controller::changed, page, &LocationsPageState::rebuild);
    // Only while signed in: building the controller logged out would be a
    // catalogue request without a session.
    if (state.loggedIn() && controllers->isRegistered<ServerListController>())
        connect(controllers->find<ServerListController>().get(), &Controller::changed, page,
                &LocationsPageState::catalogueNotified);
    // The first reading comes after the connections. It takes a catalogue that is already loaded
    // without waiting for a notification, because catalogueDirty_ starts out true.
    page->rebuild();
    return page;
}

QString LocationsPageState::noMatchText() const {
    // A text of blanks only counts as no search, while the message itself quotes the text
    // untrimmed.
    if (groups_.groupCount() > 0 || groups_.filterText().trimmed().isEmpty())
        return QString();
    return tr(kNoMatchText).arg(groups_.filterText());
}

void LocationsPageState::catalogueNotified() {
    // Set before the rebuild, which otherwise would not compare the locations with the last ones.
    catalogueDirty_ = true;
    rebuild();
}

void LocationsPageState::rebuild() {
    // A rebuild can ask for another one (the first-run step redraws the
    // screen): that one runs once this one is over.
    if (rebuilding_) {
        rebuildAgain_ = true;
        return;
    }
    rebuilding_ = true;
    do {
        // Cleared before the pass so that a request made during it survives to the loop's test.
        // Several requests within one pass lead to just one more pass.
        rebuildAgain_ = false;
        rebuildNow();
    } while (rebuildAgain_);
    rebuilding_ = false;
}

// One pass, run only by rebuild(). Without a session the mode is Login and the locations are not
// read; the dirty flags then wait until a catalogue is available.
void LocationsPageState::rebuildNow() {
    LocationsPageMode mode = LocationsPageMode::Login;
    std::optional<QJsonValue> locations;
    if (sources_.loggedIn && sources_.loggedIn()) {
        const bool loading = sources_.isLoading && sources_.isLoading();
        if (loading)
            sawLoading_ = true;
        else if (sources_.locations)
            locations = sources_.locations();
        mode = locations ? LocationsPageMode::Catalogue : LocationsPageMode::Loading;
    }

    if (mode == LocationsPageMode::Catalogue && (catalogueDirty_ || sawLoading_)) {
        // A finished load counts as new even when its value equals the last one, so hosts are set
        // again and a measurement may start. A mere notification with an equal value only clears
        // the flags and leaves the list alone. The test for an empty lastLocations_ must precede
        // the comparison that dereferences it.
        const bool newLoad = sawLoading_ || !lastLocations_ || *lastLocations_ != *locations;
        catalogueDirty_ = false;
        sawLoading_ = false;
        if (newLoad) {
            lastLocations_ = locations;
            refreshCatalogue();
        }
    }
    // Unforced, so this does nothing when refreshCatalogue() has just run or the stored favourites
    // are unchanged.
    refreshFavorites(false);
    refreshLatency(); // the chosen location may have changed
    // Announced after the catalogue, favourites and latencies are in place, so views that switch
    // on the mode find their data ready.
    if (mode != mode_) {
        mode_ = mode;
        Q_EMIT modeChanged();
    }
    // A source without this callback counts as current. The first-run step comes last because it
    // can ask for another rebuild, which then starts from a completed pass.
    const bool current = !sources_.screenCurrent || sources_.screenCurrent();
    if (mode_ == LocationsPageMode::Catalogue && isShown() && current)
        choice_.firstRun(catalogue().entries);
}

// Requires lastLocations_ to be set; rebuildNow() stores it just before the call.
void LocationsPageState::refreshCatalogue() {
    Catalogue catalogue = Catalogue::fromLocations(*lastLocations_);
    if (catalogue.leftOut > 0) {
        // The kept entries exclude the ones left out, so both are added: 48 kept and 2 left out
        // are logged as "2 of 50".
        const qsizetype total = catalogue.entries.size() + catalogue.leftOut;
        log::debug(QStringLiteral("Catalogue: %1 of %2 entries left out (a member missing or not a text, or an empty "
                                  "country code)")
                       .arg(catalogue.leftOut)
                       .arg(total));
    }
    groups_.setCatalogue(catalogue);
    // Forced because the cards hold catalogue indexes: the same favourite address may now stand at
    // another index.
    refreshFavorites(true);
    if (sources_.latency) {
        QStringList hosts;
        for (const CatalogueEntry &entry : std::as_const(catalogue.entries))
            hosts.append(entry.hostIp);
        // The hosts are set even for a hidden page, but measuring waits for a view; setViewShown()
        // starts it when the first one appears.
        sources_.latency->setHosts(hosts);
        if (isShown())
            sources_.latency->measureIfDue();
    }
    refreshLatency();
}

// Needs a valid catalogue index and a non-null latency source, both of which refreshLatency() has
// established. A country without a known name is shown by its code.
QVariantMap LocationsPageState::entryCard(int entryIndex) const {
    const CatalogueEntry &entry = catalogue().entries.at(entryIndex);
    const QString country = countryName(entry.hostCountry).value_or(entry.hostCountry);
    return {{QStringLiteral("entryIndex"), entryIndex},
            //: A location as "country, place": "Germany, Frankfurt"
            {QStringLiteral("title"), tr("%1, %2").arg(country, entry.hostState)},
            {QStringLiteral("country"), country},
            {QStringLiteral("latencyText"), LocationListModel::latencyText(sources_.latency->latency(entry.hostIp))},
            {QStringLiteral("flagSource"), CountryInfo().flagSource(entry.hostCountry)}};
}

// Finds both fastest places in one walk over the catalogue. With the chosen address at index 0
// (DE, 40 ms), index 1 (DE, 25 ms) and index 2 (NL, 18 ms), the fastest is 2 and the fastest other
// place in the country is 1.
void LocationsPageState::refreshLatency() {
    QVariantMap fastest;
    QVariantMap fastestInCountry;
    if (sources_.latency) {
        groups_.setLatencies(sources_.latency->latencies());
        const QString chosenHost = sources_.chosenHostIp ? sources_.chosenHostIp() : QString();
        const QString chosenCountry = sources_.chosenCountry ? sources_.chosenCountry() : QString();
        const QList<CatalogueEntry> &entries = catalogue().entries;
        int best = -1;
        int bestInCountry = -1;
        Latency bestLatency;
        Latency bestInCountryLatency;
        for (int i = 0; i < entries.size(); ++i) {
            const Latency latency = sources_.latency->latency(entries.at(i).hostIp);
            // The running best starts as a default Latency, so an entry has to beat that to be
            // picked; if none does, the index stays -1 and the card stays empty.
            if (latency.isBetterThan(bestLatency)) {
                best = i;
                bestLatency = latency;
            }
            // The chosen address is skipped because this card offers a switch away from it.
            // Without a chosen country no entry qualifies.
            if (!chosenCountry.isEmpty() && entries.at(i).hostCountry == chosenCountry && entries.at(i).hostIp != chosenHost
                && latency.isBetterThan(bestInCountryLatency)) {
                bestInCountry = i;
                bestInCountryLatency = latency;
            }
        }
        if (best >= 0)
            fastest = entryCard(best);
        if (bestInCountry >= 0)
            fastestInCountry = entryCard(bestInCountry);
    }
    QString note;
    if (fastest.isEmpty() && sources_.latency) {
        if (sources_.latency->echoNotAllowed())
            note = tr("Latency unknown: this system does not allow the client to ping");
        else if (sources_.latency->isMeasuring())
            note = tr("Measuring…");
        else
            note = tr("Latency unknown");
    }
    // Compares what is shown, not what was measured, so a measurement that leaves the cards and
    // note the same does not make the views bind again.
    if (fastest == fastest_ && fastestInCountry == fastestInCountry_ && note == fastestNote_)
        return;
    fastest_ = fastest;
    fastestInCountry_ = fastestInCountry;
    fastestNote_ = note;
    Q_EMIT latencyChanged();
}

std::optional<CatalogueEntry> LocationsPageState::entryOf(const QVariantMap &card) const {
    // An empty card has no entryIndex, so the conversion fails and yields no entry; that is how
    // the connect actions do nothing while no fastest place is known.
    bool ok = false;
    const int entryIndex = card.value(QStringLiteral("entryIndex")).toInt(&ok);
    if (!ok || entryIndex < 0 || entryIndex >= catalogue().entries.size())
        return std::nullopt;
    return catalogue().entries.at(entryIndex);
}

void LocationsPageState::connectFastest() {
    if (const auto entry = entryOf(fastest_))
        startDetached(chooseAndConnect(&choice_, *entry, sources_.connection), "connect to the fastest location");
}

void LocationsPageState::reconnect() {
    if (sources_.connection)
        sources_.connection->reconnect();
}

void LocationsPageState::switchToFastestInCountry() {
    if (const auto entry = entryOf(fastestInCountry_))
        startDetached(chooseAndConnect(&choice_, *entry, sources_.connection), "switch to the fastest place in the country");
}

// Joins the stored favourite addresses with the catalogue. Favourites missing from the catalogue
// get no card, and `force` rebuilds the cards even if the addresses are unchanged.
void LocationsPageState::refreshFavorites(bool force) {
    const QStringList favorites = choice_.favorites().current(choice_.storedEmail());
    if (!force && favorites == lastFavorites_)
        return;
    lastFavorites_ = favorites;
    const QSet<QString> addresses(favorites.cbegin(), favorites.cend());
    groups_.setFavorites(addresses);
    QVariantList cards;
    const QList<CatalogueEntry> &entries = catalogue().entries;
    if (!addresses.isEmpty()) {
        const CountryInfo countries;
        for (int i = 0; i < entries.size(); ++i) {
            const CatalogueEntry &entry = entries.at(i);
            if (!addresses.contains(entry.hostIp))
                continue;
            // An 11-unit name keeps the label size of 12; a 12-unit name gets 12 * 0.8 = 9.6.
            const bool shrink = entry.hostState.size() > kCardLabelFullSizeLength;
            cards.append(QVariantMap{{QStringLiteral("entryIndex"), i},
                                     {QStringLiteral("hostState"), entry.hostState},
                                     {QStringLiteral("flagSource"), countries.flagSource(entry.hostCountry)},
                                     {QStringLiteral("labelPixelSize"), shrink ? kCardLabelSize * 0.8 : kCardLabelSize}});
        }
    }
    // Taken from the stored favourites and not from the cards, so it stays true when none of them
    // is in the catalogue.
    favoritesShown_ = !favorites.isEmpty();
    favoriteCards_ = cards;
    Q_EMIT favoritesChanged();
}

void LocationsPageState::selectLocation(int entryIndex) {
    if (entryIndex < 0 || entryIndex >= catalogue().entries.size())
        return;
    startDetached(choice_.select(catalogue().entries.at(entryIndex)), "choose a location");
}

void LocationsPageState::toggleFavorite(int entryIndex) {
    if (entryIndex < 0 || entryIndex >= catalogue().entries.size())
        return;
    // Favourites are kept by address, not by index, so entries sharing an address are marked
    // together.
    startDetached(choice_.toggleFavorite(catalogue().entries.at(entryIndex).hostIp), "toggle a favourite");
}

void LocationsPageState::setViewShown(QObject *view, bool shown) {
    if (!view)
        return;
    const bool wasShown = isShown();
    if (shown) {
        // A view destroyed without reporting itself hidden must leave the set, or the page would
        // count as shown for good. The pointer serves only as a key there, as the view is already
        // being destroyed.
        if (!shownViews_.contains(view))
            connect(view, &QObject::destroyed, this, [this, view] { shownViews_.remove(view); });
        shownViews_.insert(view);
    } else {
        shownViews_.remove(view);
    }
    // Only the step from no view to the first one matters; a second view or a repeated report
    // changes nothing here. The rebuild goes first so that a new catalogue's hosts are set before
    // measuring, and it lets the first-run step happen now that the page is on screen.
    if (!wasShown && isShown()) {
        rebuild();
        if (sources_.latency)
            sources_.latency->measureIfDue();
    }
}

} // namespace corvanta
