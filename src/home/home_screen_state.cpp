#include "home/home_screen_state.h"

#include "controller/connection_controller.h"
#include "controller/network_controller.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/pages/kill_switch_toggle.h"
#include "home/pages/logout.h"
#include "home/pages/website_links.h"
#include "home/server_selection/locations_page_state.h"

namespace corvanta {

HomeScreenState::HomeScreenState(QObject *parent) : HomeScreenState(*ScreenContext::current(), parent) {}

HomeScreenState::HomeScreenState(ScreenContext &context, QObject *parent)
    : QObject(parent), context_(context),
      killSwitch_(new KillSwitchToggle(ServerRecord(context.stores()), [this] { rebuildScreen(); }, this)) {
    connect(killSwitch_, &KillSwitchToggle::onChanged, this, &HomeScreenState::killSwitchOnChanged);
    loggedInShown_ = loggedIn();
    // The dialogs and messages of a press reach the screen shown now; a
    // screen on its way out (or one that started signed out) keeps quiet.
    ConnectionController *connection = &context_.connection();
    const auto whileCurrent = [this](auto emitter) {
        return [this, emitter](auto &&...arguments) {
            if (context_.screenReplacements() == replacementsAtStart_)
                (this->*emitter)(arguments...);
        };
    };
    connect(connection, &ConnectionController::progressDialogRequested, this,
            whileCurrent(&HomeScreenState::progressDialogRequested));
    connect(connection, &ConnectionController::snackBarRequested, this, whileCurrent(&HomeScreenState::snackBarRequested));
    connect(connection, &ConnectionController::snackBarRemovalRequested, this,
            whileCurrent(&HomeScreenState::snackBarRemovalRequested));
    connect(connection, &ConnectionController::failureDialogRequested, this,
            whileCurrent(&HomeScreenState::failureDialogRequested));
    // A connect reads the saved location again: the panel shows it anew.
    connect(connection, &ConnectionController::savedLocationLoaded, this, [this] { loadSavedServerData(); });
    // A fresh connectivity controller for this screen; the registry keeps one.
    const QString geoIp = context_.geoIpServiceAddress();
    auto networkInfo = makeShared<NetworkInfoController>(context_.makeConnectivityMonitor(), geoIp);
    // The look-up leaves the window's first frame alone.
    networkInfo->setStartAfter([screenContext = &context_] { return screenContext->afterFirstFrame(); });
    networkInfoController_ = context_.controllers().put(std::move(networkInfo));
    // A screen on its way out still draws while the fresh one fades in; it
    // keeps the profile it started with, so it must not act on its own.
    replacementsAtStart_ = context_.screenReplacements();
    locationsPage_ = LocationsPageState::forScreen(*this);
}

QObject *HomeScreenState::networkInfoControllerObject() const {
    return networkInfoController_.get();
}

QObject *HomeScreenState::locationsPageObject() const {
    return locationsPage_;
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::initState() {
    if (started_)
        return;
    started_ = true;
    loadSavedServerData();
    loadProfile();
    // A catalogue that failed to load is fetched again for a fresh screen of
    // a logged-in account (not only when the controller is first built).
    if (loggedIn() && context_.controllers().isRegistered<ServerListController>())
        context_.controllers().find<ServerListController>()->refreshIfMissing();
    // The signed-in screen observes the public address that credential
    // requests send: its first lookup starts the echo fetch, long before a
    // location is chosen or CONNECT is pressed.
    if (loggedIn() && context_.controllers().isRegistered<IpController>())
        connect(context_.controllers().find<IpController>().get(), &Controller::changed, locationsPage_,
                &LocationsPageState::rebuild);
    // The Locations page may act for the account from now on, with the
    // profile loaded above.
    startedLoggedIn_ = loggedIn();
    locationsPage_->rebuild();
}

void HomeScreenState::setSelectedPage(MenuPage page) {
    // A menu choice rebuilds the whole screen, even for the page shown.
    if (page != selectedPage_) {
        selectedPage_ = page;
        Q_EMIT selectedPageChanged();
    }
    rebuildScreen();
}

void HomeScreenState::setEmailInput(const QString &text) {
    if (text == emailInput_)
        return;
    emailInput_ = text;
    Q_EMIT emailInputChanged();
    refreshLoggedIn();
}

void HomeScreenState::setPasswordInput(const QString &text) {
    if (text == passwordInput_)
        return;
    passwordInput_ = text;
    Q_EMIT passwordInputChanged();
    refreshLoggedIn();
}

void HomeScreenState::setFirstRunDone() {
    if (firstRunDone_)
        return;
    firstRunDone_ = true;
    Q_EMIT firstRunDoneChanged();
}

void HomeScreenState::refreshLoggedIn() {
    const bool now = loggedIn();
    if (now == loggedInShown_)
        return;
    loggedInShown_ = now;
    Q_EMIT loggedInChanged();
}

void HomeScreenState::rebuildScreen() {
    refreshLoggedIn();
    Q_EMIT screenChanged();
}

bool HomeScreenState::loggedIn() const {
    return !context_.authToken().isEmpty();
}

bool HomeScreenState::isCurrent() const {
    return startedLoggedIn_ && context_.screenReplacements() == replacementsAtStart_;
}

ServerRecord HomeScreenState::record() const {
    return ServerRecord(context_.stores());
}

QCoro::Task<ServerMap> HomeScreenState::loadSavedServerData() {
    const ServerRecord saved = record();
    const auto hostState = saved.hostState();
    const auto hostCountry = saved.hostCountry();
    if (hostState != hostState_ || hostCountry != hostCountry_) {
        hostState_ = hostState;
        hostCountry_ = hostCountry;
        Q_EMIT hostChanged();
    }
    rebuildScreen();
    co_return saved.load();
}

void HomeScreenState::saveWireGuardCredentials(const QJsonObject &credentials) {
    record().saveWireGuardCredentials(credentials);
}

QCoro::Task<> HomeScreenState::loadProfile() {
    PreferenceStore *preferences = context_.stores().preferences;
    const auto username = preferences->getString(keys::username);
    const auto email = preferences->getString(keys::email);
    const auto phone = preferences->getString(keys::phone);
    const auto plan = preferences->getString(keys::plan);
    if (username != profileUsername_ || email != profileEmail_ || phone != profilePhone_ || plan != profilePlan_) {
        profileUsername_ = username;
        profileEmail_ = email;
        profilePhone_ = phone;
        profilePlan_ = plan;
        Q_EMIT profileChanged();
    }
    rebuildScreen();
    co_return;
}

ConnectionController &HomeScreenState::connection() const {
    return context_.connection();
}

bool HomeScreenState::killSwitchOn() const {
    return killSwitch_->isOn();
}

void HomeScreenState::readKillSwitch() {
    killSwitch_->read();
}

void HomeScreenState::flipKillSwitch(bool on) {
    killSwitch_->flip(on);
    // Without the kill switch nothing is held: a block in force ends now.
    if (!on)
        connection().liftBlock();
}

void HomeScreenState::openWebsitePage(const QString &path) {
    const WebsiteLinks links(context_.websiteBaseAddress(), context_.urlOpener());
    links.open(path);
}

void HomeScreenState::logout() {
    ScreenContext &context = context_;
    // Signing out ends a block in force and any reconnecting; a tunnel that
    // is up stays up.
    connection().signedOut();
    // The next account must not see this one's catalogue, not even briefly.
    if (context.controllers().isRegistered<ServerListController>())
        context.controllers().find<ServerListController>()->forget();
    // Not waited for: the stores are empty at once, the keychain follows.
    logOut(context.stores(), [&context] { context.replaceScreen(ScreenTransition::Fade); });
}

} // namespace corvanta
