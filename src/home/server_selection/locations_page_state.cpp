#include "home/server_selection/locations_page_state.h"

#include "core/detached.h"
#include "core/language.h"
#include "home/screen_context.h"
#include "controller/auth_controller.h"
#include "controller/server_list_controller.h"
#include "core/log.h"
#include "home/home_screen_state.h"
#include "home/server_selection/country_info.h"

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
    HomeScreenState &state_;
};

} // namespace

LocationsPageState::LocationsPageState(Sources sources, LocationChoice::Screen &screen, LocationChoice::Backend backend,
                                       PreferenceStore &preferences, QObject *parent)
    : QObject(parent), sources_(std::move(sources)), choice_(screen, std::move(backend), preferences) {
    connect(&groups_, &LocationListModel::filterTextChanged, this, &LocationsPageState::searchChanged);
    connect(&groups_, &LocationListModel::groupCountChanged, this, &LocationsPageState::searchChanged);
    onLanguageChange(this, [this] { Q_EMIT searchChanged(); });
}

LocationsPageState::~LocationsPageState() = default;

LocationsPageState *LocationsPageState::forScreen(HomeScreenState &state) {
    ScreenContext &context = state.context();
    ControllerRegistry *controllers = &context.controllers();
    Sources sources;
    sources.loggedIn = [&state] { return state.loggedIn(); };
    sources.screenCurrent = [&state] { return state.isCurrent(); };
    // Found in the registry when read, as the screen would.
    sources.isLoading = [controllers] {
        return controllers->isRegistered<ServerListController>() && controllers->find<ServerListController>()->isLoading();
    };
    sources.locations = [controllers]() -> std::optional<QJsonValue> {
        if (!controllers->isRegistered<ServerListController>())
            return std::nullopt;
        return controllers->find<ServerListController>()->locations();
    };
    auto screen = std::make_unique<MainScreen>(state);
    auto *page = new LocationsPageState(std::move(sources), *screen, context.backend(),
                                        *context.stores().preferences, &state);
    page->ownedScreen_ = std::move(screen);

    connect(&state, &HomeScreenState::screenChanged, page, &LocationsPageState::rebuild);
    if (controllers->isRegistered<AuthController>())
        connect(controllers->find<AuthController>().get(), &Controller::changed, page, &LocationsPageState::rebuild);
    // Only while signed in: building the controller logged out would be a
    // catalogue request without a session.
    if (state.loggedIn() && controllers->isRegistered<ServerListController>())
        connect(controllers->find<ServerListController>().get(), &Controller::changed, page,
                &LocationsPageState::catalogueNotified);
    page->rebuild();
    return page;
}

QString LocationsPageState::noMatchText() const {
    if (groups_.groupCount() > 0 || groups_.filterText().trimmed().isEmpty())
        return QString();
    return tr(kNoMatchText).arg(groups_.filterText());
}

void LocationsPageState::catalogueNotified() {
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
        rebuildAgain_ = false;
        rebuildNow();
    } while (rebuildAgain_);
    rebuilding_ = false;
}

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
        const bool newLoad = sawLoading_ || !lastLocations_ || *lastLocations_ != *locations;
        catalogueDirty_ = false;
        sawLoading_ = false;
        if (newLoad) {
            lastLocations_ = locations;
            refreshCatalogue();
        }
    }
    refreshFavorites(false);
    if (mode != mode_) {
        mode_ = mode;
        Q_EMIT modeChanged();
    }
    const bool current = !sources_.screenCurrent || sources_.screenCurrent();
    if (mode_ == LocationsPageMode::Catalogue && isShown() && current)
        choice_.firstRun(catalogue().entries);
}

void LocationsPageState::refreshCatalogue() {
    Catalogue catalogue = Catalogue::fromLocations(*lastLocations_);
    if (catalogue.leftOut > 0) {
        const qsizetype total = catalogue.entries.size() + catalogue.leftOut;
        log::debug(QStringLiteral("Catalogue: %1 of %2 entries left out (a member missing or not a text, or an empty "
                                  "country code)")
                       .arg(catalogue.leftOut)
                       .arg(total));
    }
    groups_.setCatalogue(catalogue);
    refreshFavorites(true);
}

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
            const bool shrink = entry.hostState.size() > kCardLabelFullSizeLength;
            cards.append(QVariantMap{{QStringLiteral("entryIndex"), i},
                                     {QStringLiteral("hostState"), entry.hostState},
                                     {QStringLiteral("flagSource"), countries.flagSource(entry.hostCountry)},
                                     {QStringLiteral("labelPixelSize"), shrink ? kCardLabelSize * 0.8 : kCardLabelSize}});
        }
    }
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
    startDetached(choice_.toggleFavorite(catalogue().entries.at(entryIndex).hostIp), "toggle a favourite");
}

void LocationsPageState::setViewShown(QObject *view, bool shown) {
    if (!view)
        return;
    const bool wasShown = isShown();
    if (shown) {
        if (!shownViews_.contains(view))
            connect(view, &QObject::destroyed, this, [this, view] { shownViews_.remove(view); });
        shownViews_.insert(view);
    } else {
        shownViews_.remove(view);
    }
    if (!wasShown && isShown())
        rebuild();
}

} // namespace corvanta
