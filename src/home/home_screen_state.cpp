#include "home/home_screen_state.h"

#include "app/app.h"
#include "app/settings.h"
#include "controller/network_controller.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/pages/kill_switch_toggle.h"
#include "home/pages/logout.h"
#include "home/pages/website_links.h"
#include "home/server_selection/locations_page_state.h"
#include "home/tunnel/connect_sequence.h"

namespace corvanta {

HomeScreenState::HomeScreenState(QObject *parent) : HomeScreenState(*App::instance(), parent) {}

HomeScreenState::HomeScreenState(App &app, QObject *parent)
    : QObject(parent), app_(app), stats_(new SessionStats(app.adapterStats(), {}, SessionStats::kTickPeriod, this)),
      killSwitch_(new KillSwitchToggle(ServerRecord(app.stores()), [this] { rebuildScreen(); }, this)) {
    connect(killSwitch_, &KillSwitchToggle::onChanged, this, &HomeScreenState::killSwitchOnChanged);
    // The stage, the clock and the counters redraw only what shows them.
    const std::pair<void (SessionStats::*)(), void (HomeScreenState::*)()> forwarded[] = {
        {&SessionStats::isConnectedChanged, &HomeScreenState::isConnectedChanged},
        {&SessionStats::vpnDurationTextChanged, &HomeScreenState::vpnDurationTextChanged},
        {&SessionStats::uploadTextChanged, &HomeScreenState::uploadTextChanged},
        {&SessionStats::downloadTextChanged, &HomeScreenState::downloadTextChanged},
        {&SessionStats::interfaceDetectedChanged, &HomeScreenState::interfaceChanged},
        {&SessionStats::interfaceNameChanged, &HomeScreenState::interfaceChanged}};
    for (const auto &[from, to] : forwarded) {
        connect(stats_, from, this, &HomeScreenState::refreshLoggedIn);
        connect(stats_, from, this, to);
    }
    loggedInShown_ = loggedIn();
    // The process's tunnel control is created on first use.
    app_.tunnel();
    // A fresh connectivity controller for this screen; the registry keeps one.
    const Platform &platform = app_.platform();
    auto connectivity = platform.makeConnectivityMonitor ? platform.makeConnectivityMonitor() : nullptr;
    const QString geoIp = platform.geoIpServiceAddress.isEmpty() ? NetworkInfoController::defaultGeoIpServiceAddress()
                                                                 : platform.geoIpServiceAddress;
    networkInfoController_ = app_.controllers().put(makeShared<NetworkInfoController>(std::move(connectivity), geoIp));
    // A screen on its way out still draws while the fresh one fades in; it
    // keeps the profile it started with, so it must not act on its own.
    replacementsAtStart_ = app_.screenReplacements();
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
    initializeAtStart();
    loadSavedServerData();
    loadProfile();
    // The tunnel control tells a new subscriber its current stage at once, so
    // a fresh screen shows a tunnel that is already up as connected.
    stats_->subscribeTo(app_.tunnel());
    // A catalogue that failed to load is fetched again for a fresh screen of
    // a logged-in account (not only when the controller is first built).
    if (loggedIn() && app_.controllers().isRegistered<ServerListController>())
        app_.controllers().find<ServerListController>()->refreshIfMissing();
    // The signed-in screen observes the public address that credential
    // requests send: its first lookup starts the echo fetch, long before a
    // location is chosen or CONNECT is pressed.
    if (loggedIn() && app_.controllers().isRegistered<IpController>())
        connect(app_.controllers().find<IpController>().get(), &Controller::changed, locationsPage_,
                &LocationsPageState::rebuild);
    // The Locations page may act for the account from now on, with the
    // profile loaded above.
    startedLoggedIn_ = loggedIn();
    locationsPage_->rebuild();
}

void HomeScreenState::setSelectedPage(const QString &page) {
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
    return !app_.authToken().isEmpty();
}

bool HomeScreenState::isCurrent() const {
    return startedLoggedIn_ && app_.screenReplacements() == replacementsAtStart_;
}

ServerRecord HomeScreenState::record() const {
    return ServerRecord(app_.stores());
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

QCoro::Task<QString> HomeScreenState::getKillSwitchValue() {
    co_return co_await record().getKillSwitchValue();
}

QCoro::Task<> HomeScreenState::setKillSwitchValue(QString value) {
    co_await record().setKillSwitchValue(value);
}

void HomeScreenState::saveWireGuardCredentials(const QJsonObject &credentials) {
    record().saveWireGuardCredentials(credentials);
}

QCoro::Task<> HomeScreenState::initialize() {
    co_await app_.tunnelDriver().initialize();
}

QCoro::Task<> HomeScreenState::initializeAtStart() {
    QPointer<HomeScreenState> self(this);
    PreferenceStore *preferences = app_.stores().preferences;
    const auto kept = preferences->getString(keys::peerPublicKey);
    co_await initialize();
    if (!self)
        co_return;
    // No tunnel up (or coming up) at start: a credential the last run kept
    // is given back, unless a connect pressed meanwhile has stored a fresh one.
    if (app_.tunnel().currentStage() == TunnelStage::disconnected && preferences->getString(keys::peerPublicKey) == kept) {
        ConnectSequence *sequence = ConnectSequence::forScreen(*this);
        sequence->releaseUnusedCredential();
        sequence->deleteLater();
    }
}

QCoro::Task<> HomeScreenState::connectToWireGuard(ServerMap map, std::function<void(QString)> startFailed) {
    QPointer<HomeScreenState> self(this);
    // A named local: g++ 12 destroys a temporary built inside a co_await
    // expression twice, which here released the guard's reference twice.
    std::function<void()> closeProgressDialog = [self] {
        if (self)
            self->closeProgressDialog();
    };
    co_await app_.tunnelDriver().connectToWireGuard(std::move(map), std::move(closeProgressDialog), std::move(startFailed));
}

QCoro::Task<> HomeScreenState::disconnect() {
    co_await app_.tunnelDriver().disconnect();
}

QCoro::Task<> HomeScreenState::loadProfile() {
    PreferenceStore *preferences = app_.stores().preferences;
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

void HomeScreenState::pressConnectButton() {
    ConnectSequence *sequence = ConnectSequence::forScreen(*this);
    QCoro::connect(sequence->press(), sequence, [sequence] { sequence->deleteLater(); });
}

bool HomeScreenState::killSwitchOn() const {
    return killSwitch_->isOn();
}

void HomeScreenState::readKillSwitch() {
    killSwitch_->read();
}

void HomeScreenState::flipKillSwitch(bool on) {
    killSwitch_->flip(on);
}

void HomeScreenState::openWebsitePage(const QString &path) {
    // The platform's address when it gives one (tests), the built-in setting otherwise.
    const QString given = app_.platform().websiteBaseAddress;
    const WebsiteLinks links(given.isEmpty() ? settings::websiteBaseAddress() : given, app_.platform().urlOpener);
    links.open(path);
}

void HomeScreenState::logout() {
    App &app = app_;
    // The next account must not see this one's catalogue, not even briefly.
    if (app.controllers().isRegistered<ServerListController>())
        app.controllers().find<ServerListController>()->forget();
    // Not waited for: the stores are empty at once, the keychain follows.
    logOut(app.stores(), [&app] { app.replaceScreen(App::Transition::fade); });
}

} // namespace corvanta
