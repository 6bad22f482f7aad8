/*
 * Turns presses, tunnel stages, wake-ups and network changes into connect, disconnect and
 * reconnect runs, and reduces the result to one ConnectionState. A connect goes through
 * runConnect() to the ConnectSequence, which reaches the driver and the window's signals through
 * the nested Screen. attempt_ marks the run that owns the state: a connect compares its own copy
 * after a wait and leaves if it was replaced. wanted_ and sessionUp_ decide whether a lost tunnel
 * is brought back, and updateState() works out the state afresh after such changes.
 */
#include "controller/connection_controller.h"

#include "core/detached.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/switch_setting.h"

#include <QPointer>

namespace corvanta {

// The connect sequence's view of the client: the controller itself, with the
// window reached through the controller's signals.
class ConnectionController::Screen : public ConnectSequence::Screen {
public:
    explicit Screen(ConnectionController &controller) : controller_(controller) {}

    // Whether the press that runs now was the user's (a reconnect is quiet).
    bool userAsked = true;
    // Whether the connect path that runs now has handed over to the start.
    bool startLaunched = false;

    bool isConnected() const override { return controller_.isConnected(); }
    QString profileUsername() const override {
        return controller_.services_.profileUsername ? controller_.services_.profileUsername() : QString();
    }
    QCoro::Task<ServerMap> loadSavedServerData() override {
        Q_EMIT controller_.savedLocationLoaded();
        co_return ServerRecord(controller_.stores_).load();
    }
    void saveWireGuardCredentials(const QJsonObject &credentials) override {
        ServerRecord(controller_.stores_).saveWireGuardCredentials(credentials);
    }
    QCoro::Task<> initialize() override { return controller_.driver_->initialize(); }
    // Goes through runDisconnect() and not straight to the driver, so that disconnecting_ is set
    // for a stop the sequence asks for as well.
    QCoro::Task<> disconnect() override { return controller_.runDisconnect(); }
    QCoro::Task<> connectToWireGuard(ServerMap map, std::function<void(QString)> startFailed) override {
        // Set before the wait: runConnect() reads it afterwards and, finding it true, leaves
        // ending the attempt to this method.
        startLaunched = true;
        QPointer<ConnectionController> controller(&controller_);
        // Copied before the wait, because attempt_ may be empty or belong to a newer run by the
        // time the driver returns.
        const CancellationPtr attempt = controller_.attempt_;
        // Holds a QPointer and not a reference, so a call that comes after the controller has gone
        // does nothing.
        std::function<void()> closeProgressDialog = [controller] {
            if (controller)
                Q_EMIT controller->progressDialogRequested(false);
        };
        co_await controller_.driver_->connectToWireGuard(std::move(map), std::move(closeProgressDialog), std::move(startFailed),
                                                         attempt);
        // Gone, or the attempt was called off (DISCONNECT saw to the state).
        if (!controller || controller->attempt_ != attempt)
            co_return;
        // From here on the tunnel's stages tell how the start goes.
        controller->attempt_.reset();
        controller->updateState();
    }
    void openProgressDialog() override {
        if (userAsked)
            Q_EMIT controller_.progressDialogRequested(true);
    }
    void closeProgressDialog() override { Q_EMIT controller_.progressDialogRequested(false); }
    void removeSnackBar() override { Q_EMIT controller_.snackBarRemovalRequested(); }
    void showNoLocationSnackBar() override {
        Q_EMIT controller_.snackBarRequested(ConnectSequence::tr(ConnectSequence::kNoLocationMessage), ConnectSequence::kNoLocationColor,
                                             ConnectSequence::kNoLocationDurationMs);
    }
    void showAuthenticationFailedDialog() override {
        Q_EMIT controller_.failureDialogRequested(ConnectSequence::tr(ConnectSequence::kFailureTitle),
                                                  ConnectSequence::tr(ConnectSequence::kFailureContent),
                                                  ConnectSequence::tr(ConnectSequence::kFailureAction));
    }
    std::function<void(QString)> startFailureNotifier() override {
        QPointer<ConnectionController> controller(&controller_);
        // Copied by value: the next runConnect() overwrites userAsked, while this notifier must
        // keep to the run it was made for.
        const bool tell = userAsked;
        return [controller, tell](QString reason) {
            // A reconnect that fails is tried again; the log has its reason.
            if (controller && tell)
                Q_EMIT controller->notificationRequested(ConnectSequence::tr(ConnectSequence::kStartFailedTitle), reason);
        };
    }

private:
    ConnectionController &controller_;
};

// The sequence is built from *screen_, so screen_ has to be declared before sequence_ in the
// class; members are initialised in that order, whatever the order written here.
// stores.preferences is dereferenced here and must not be null.
ConnectionController::ConnectionController(TunnelControl &tunnel, TunnelCleanup *cleanup, AdapterStats &adapter, Stores stores,
                                           Services services, QObject *parent)
    : QObject(parent), tunnel_(tunnel), stores_(stores), services_(std::move(services)),
      driver_(std::make_unique<TunnelDriver>(tunnel, cleanup, ServerRecord(stores))),
      stats_(new SessionStats(adapter, {}, SessionStats::kTickPeriod, this)), screen_(std::make_unique<Screen>(*this)),
      sequence_(new ConnectSequence(*screen_, services_.backend, *stores.preferences, this)) {
    if (services_.initializeAfter)
        driver_->setInitializeAfter(services_.initializeAfter);
    // Statistics signals passed on unchanged. The two interface signals share interfaceChanged, so
    // a listener reads both values when it fires.
    const std::pair<void (SessionStats::*)(), void (ConnectionController::*)()> forwarded[] = {
        {&SessionStats::isConnectedChanged, &ConnectionController::isConnectedChanged},
        {&SessionStats::vpnDurationTextChanged, &ConnectionController::vpnDurationTextChanged},
        {&SessionStats::uploadTextChanged, &ConnectionController::uploadTextChanged},
        {&SessionStats::downloadTextChanged, &ConnectionController::downloadTextChanged},
        {&SessionStats::interfaceDetectedChanged, &ConnectionController::interfaceChanged},
        {&SessionStats::interfaceNameChanged, &ConnectionController::interfaceChanged}};
    for (const auto &[from, to] : forwarded)
        connect(stats_, from, this, to);
    // The statistics follow the stages first, so that the state below sees
    // the connected flag of the same stage.
    stats_->subscribeTo(tunnel_);
    tunnel_.subscribe(this, [this](TunnelStage stage) { onStage(stage); });
    connect(&tunnel_, &TunnelControl::blockedChanged, this, &ConnectionController::updateState);
    // Connected after updateState(), and slots run in the order of their connection, so a listener
    // to trafficHeldChanged finds the state already brought up to date.
    connect(&tunnel_, &TunnelControl::blockedChanged, this, &ConnectionController::trafficHeldChanged);
    connect(&tunnel_, &TunnelControl::serverUnreachable, this, [this] {
        // Tells the user only about a connect of their own that has not come up yet; automatic
        // reconnects and an established session stay quiet.
        if (screen_->userAsked && !sessionUp_)
            Q_EMIT notificationRequested(tr(kServerUnreachableTitle), tr(kServerUnreachableMessage));
    });
    // Each wait is armed anew by scheduleReconnect(), and isActive() doubles as the sign that a
    // reconnect is due.
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { reconnectNow(QStringLiteral("its wait is over")); });
    updateState();
}

ConnectionController::~ConnectionController() = default;

QString ConnectionController::stateText() const {
    switch (state_) {
    case ConnectionState::Connected:
        return tr("Connected");
    case ConnectionState::Connecting:
        return tr("Connecting…");
    case ConnectionState::Reconnecting:
        return tr("Reconnecting…");
    case ConnectionState::Blocked:
        return tr("Blocked");
    case ConnectionState::Disconnecting:
        return tr("Disconnecting…");
    case ConnectionState::Disconnected:
        break;
    }
    return tr("Disconnected");
}

// Reads the saved record at each call. A code that the namer turns into "United Kingdom" and the
// place "London" give "United Kingdom, London"; if one part is empty, the other stands alone
// without a comma. Without a namer the stored code is shown as it is.
QString ConnectionController::placeText() const {
    const ServerRecord record(stores_);
    const QString code = record.hostCountry().value_or(QString());
    const QString place = record.hostState().value_or(QString());
    if (code.isEmpty() && place.isEmpty())
        return QString();
    const QString country = placeNamer_ ? placeNamer_(code, place) : code;
    if (place.isEmpty())
        return country;
    return country.isEmpty() ? place : country + QStringLiteral(", ") + place;
}

bool ConnectionController::setting(const QString &key) const {
    return switchStoredOn(stores_.preferences->getString(key));
}

void ConnectionController::storeSetting(const QString &key, bool on) {
    // An unchanged value causes neither a write nor a settingsChanged signal.
    if (setting(key) == on)
        return;
    // The store's view changes at once; the file follows.
    startDetached(stores_.preferences->setString(key, switchStoredText(on)), "store a setting");
    Q_EMIT settingsChanged();
}

bool ConnectionController::connectAtStart() const {
    return setting(keys::connectAtStart);
}

void ConnectionController::setConnectAtStart(bool on) {
    storeSetting(keys::connectAtStart, on);
}

bool ConnectionController::allowLocalNetwork() const {
    return setting(keys::allowLocalNetwork);
}

void ConnectionController::setAllowLocalNetwork(bool on) {
    storeSetting(keys::allowLocalNetwork, on);
}

bool ConnectionController::blockAtStartup() const {
    return setting(keys::blockAtStartup);
}

void ConnectionController::setBlockAtStartup(bool on) {
    // Tested here as well as in storeSetting(), whose early return would not keep the tunnel from
    // being called again.
    if (blockAtStartup() == on)
        return;
    storeSetting(keys::blockAtStartup, on);
    startDetached(tunnel_.setBlockAtStartup(on), "keep the block at start-up");
}

// Gives 0 for "no fixed MTU": when nothing is stored, when the text is not a number, and when the
// number lies outside the limits. Callers therefore get either 0 or a value within minimumMtu()
// and maximumMtu(), both included.
int ConnectionController::fixedMtu() const {
    bool ok = false;
    const int mtu = stores_.preferences->getString(keys::tunnelMtu).value_or(QString()).trimmed().toInt(&ok);
    return ok && mtu >= minimumMtu() && mtu <= maximumMtu() ? mtu : 0;
}

void ConnectionController::setFixedMtu(int mtu) {
    // 0 passes the range test because it clears the setting; other values outside the limits are
    // ignored without a signal.
    if ((mtu != 0 && (mtu < minimumMtu() || mtu > maximumMtu())) || mtu == fixedMtu())
        return;
    // Clearing stores an empty text, which toInt() rejects, so fixedMtu() reads it back as 0.
    startDetached(stores_.preferences->setString(keys::tunnelMtu, mtu == 0 ? QString() : QString::number(mtu)), "store a setting");
    Q_EMIT settingsChanged();
}

// Built from the stored settings at each call. runConnect() hands it to the tunnel before the
// sequence begins, so a changed setting applies at the latest with the next connect.
TunnelPolicy ConnectionController::policy() const {
    TunnelPolicy policy;
    policy.allowLocalNetwork = allowLocalNetwork();
    policy.mtu = uint(fixedMtu());
    policy.serviceAddresses = services_.serviceAddresses;
    return policy;
}

QString ConnectionController::statusLine() const {
    // Comes before the state, so this line is given even while a tunnel is up.
    if (!signedIn())
        return tr("Not signed in");
    const QString place = placeText();
    switch (state_) {
    case ConnectionState::Connected:
        if (place.isEmpty())
            //: The command line's status: %1 the session clock, %2 and %3 the bytes sent and received
            return tr("Connected for %1 (up %2, down %3)").arg(vpnDurationText(), uploadText(), downloadText());
        //: The command line's status: %1 the place ("United Kingdom, London"), %2 the session clock, %3 and %4 the bytes sent and received
        return tr("Connected to %1 for %2 (up %3, down %4)").arg(place, vpnDurationText(), uploadText(), downloadText());
    case ConnectionState::Connecting:
        return place.isEmpty() ? tr("Connecting") : tr("Connecting to %1").arg(place);
    case ConnectionState::Reconnecting:
        return place.isEmpty() ? tr("Reconnecting") : tr("Reconnecting to %1").arg(place);
    case ConnectionState::Blocked:
        return blockedLine();
    case ConnectionState::Disconnecting:
        return tr("Disconnecting");
    case ConnectionState::Disconnected:
        break;
    }
    return tr("Disconnected");
}

QString ConnectionController::blockedLine() {
    return tr("Blocked: traffic is blocked until you reconnect or disconnect");
}

QCoro::Task<> ConnectionController::start() {
    QPointer<ConnectionController> self(this);
    PreferenceStore *preferences = stores_.preferences;
    // Read before the wait, so that the comparison below can notice a key stored in the meantime.
    const auto kept = preferences->getString(keys::peerPublicKey);
    co_await driver_->initialize();
    if (!self)
        co_return;
    // No tunnel up (or coming up) at start: a credential the last run kept
    // is given back, unless a connect pressed meanwhile has stored a fresh one.
    if (tunnel_.currentStage() == TunnelStage::disconnected && preferences->getString(keys::peerPublicKey) == kept)
        sequence_->releaseUnusedCredential();
    updateState();
}

// While an attempt runs and the tunnel is not up, a press goes to connectTunnel(), which returns
// at once; calling the attempt off takes disconnectTunnel().
void ConnectionController::press() {
    if (isConnected())
        disconnectTunnel();
    else
        connectTunnel();
}

void ConnectionController::connectTunnel() {
    // One attempt at a time, and none while the tunnel is up.
    if (connecting() || tunnel_.currentStage() == TunnelStage::connected)
        return;
    wanted_ = true;
    // Cleared before runConnect() calls updateState(): left true, a connect the user pressed would
    // be shown as Reconnecting.
    sessionUp_ = false;
    failedAttempts_ = 0;
    cancelReconnect();
    startDetached(runConnect(/*userAsked=*/true), "connect");
}

void ConnectionController::disconnectTunnel() {
    // Cleared before the stop begins, so that onStage() does not take the disconnected stage that
    // follows for a lost tunnel and schedule a reconnect.
    wanted_ = false;
    sessionUp_ = false;
    cancelReconnect();
    // Before the stop, so that a start this attempt has not handed over yet
    // never follows it.
    cancelAttempt();
    startDetached(sequence_->disconnectPath(), "disconnect");
}

void ConnectionController::cancelAttempt() {
    if (!attempt_)
        return;
    log::debug(lcApp(), QStringLiteral("The connect attempt is called off"));
    // attempt_ is emptied before cancel() runs, so code that cancel() sets going already finds the
    // attempt no longer current. The coroutines waiting on it see the mismatch and leave the state
    // alone.
    std::exchange(attempt_, nullptr)->cancel();
    Q_EMIT progressDialogRequested(false);
    updateState();
}

void ConnectionController::liftBlock() {
    // With the tunnel up, the stop below would end the session, so nothing is done then.
    if (!tunnel_.isBlocked() || tunnel_.currentStage() == TunnelStage::connected)
        return;
    log::debug(lcApp(), QStringLiteral("Lifting the block on traffic"));
    // Stopping is what lifts it; a reconnect that is due still follows.
    startDetached(runDisconnect(), "lift the block");
}

// Drops the intention to bring a session back. A tunnel whose stage is connected keeps running,
// since liftBlock() returns early for it.
void ConnectionController::signedOut() {
    wanted_ = false;
    sessionUp_ = false;
    cancelReconnect();
    liftBlock();
    updateState();
}

QCoro::Task<> ConnectionController::connectWhenReady() {
    QPointer<ConnectionController> self(this);
    if (services_.readyToConnect)
        co_await services_.readyToConnect();
    if (!self)
        co_return;
    // Looked up after the wait, as the sign-in may have changed during it. Without a signedIn
    // callback the answer counts as no.
    const bool signedIn = services_.signedIn && services_.signedIn();
    // wanted_ is true if the user pressed connect during the wait, or if onStage() found a tunnel
    // already up; either way there is nothing to start.
    if (!signedIn || wanted_ || connecting())
        co_return;
    if (state_ != ConnectionState::Disconnected && state_ != ConnectionState::Blocked)
        co_return;
    log::debug(lcApp(), QStringLiteral("Connecting at start to the saved location"));
    connectTunnel();
}

void ConnectionController::networkReturned() {
    // Unlike after a sleep, a tunnel whose stage is still connected is left alone here.
    if (!wanted_ || !sessionUp_ || tunnel_.currentStage() == TunnelStage::connected)
        return;
    // Starts the backoff over: if the immediate try fails, the next wait is delay(0) again and not
    // the long one reached while the network was away.
    failedAttempts_ = 0;
    reconnectNow(QStringLiteral("the network is back"));
}

void ConnectionController::resumedFromSleep() {
    // The stage is deliberately not tested: a tunnel may still report connected after the sleep,
    // and it is reconnected all the same.
    if (!wanted_ || !sessionUp_)
        return;
    // The server may have forgotten the session while the machine slept.
    failedAttempts_ = 0;
    reconnectNow(QStringLiteral("the machine woke from sleep"));
}

// Also works on a tunnel that is up. The run goes through runConnect(), so it picks up the current
// policy.
void ConnectionController::reconnect() {
    if (!wanted_ || !sessionUp_)
        return;
    failedAttempts_ = 0;
    reconnectNow(QStringLiteral("asked for"));
}

// Runs one attempt, which can end in three ways. Without a start it is reset here; after a start,
// Screen::connectToWireGuard() resets it once the driver returns; if it was called off or
// replaced, neither touches attempt_ again.
QCoro::Task<> ConnectionController::runConnect(bool userAsked) {
    QPointer<ConnectionController> self(this);
    const CancellationPtr attempt = std::make_shared<Cancellation>();
    // From this line on, an earlier run that is still waiting finds a different attempt_ and gives
    // up its claim on the state.
    attempt_ = attempt;
    tunnel_.setPolicy(policy());
    // The one Screen serves every run, so both flags are set again before the sequence can call
    // it.
    screen_->userAsked = userAsked;
    screen_->startLaunched = false;
    updateState();
    co_await sequence_->connectPath(attempt);
    // Called off or replaced meanwhile: the one that runs now owns the state.
    if (!self || attempt_ != attempt)
        co_return;
    // No start was made (no location chosen): the attempt ends here.
    if (!screen_->startLaunched) {
        attempt_.reset();
        updateState();
    }
}

QCoro::Task<> ConnectionController::runDisconnect() {
    QPointer<ConnectionController> self(this);
    // Raised before the wait: onStage() reads it to tell a stop of ours from a lost tunnel, and
    // updateState() to show Disconnecting.
    disconnecting_ = true;
    updateState();
    co_await driver_->disconnect();
    if (!self)
        co_return;
    disconnecting_ = false;
    updateState();
}

void ConnectionController::onStage(TunnelStage stage) {
    switch (stage) {
    case TunnelStage::connected:
        // Also a tunnel found up at start (left by an earlier run): it is
        // brought back when it dies, as one connected in this run is.
        if (!disconnecting_) {
            // Skipped during a stop, because a late connected stage would otherwise set again the
            // flags that disconnectTunnel() has just cleared.
            wanted_ = true;
            sessionUp_ = true;
        }
        // A tunnel that came up ends the series of failures, so the next loss starts with the
        // first delay.
        failedAttempts_ = 0;
        cancelReconnect();
        break;
    case TunnelStage::disconnected:
    case TunnelStage::noConnection:
        // Gone by itself: neither a stop nor a start of ours brought it down.
        if (wanted_ && sessionUp_ && !connecting() && !disconnecting_)
            scheduleReconnect(QStringLiteral("the tunnel ended"));
        break;
    case TunnelStage::reconnect:
        if (wanted_ && sessionUp_ && !connecting())
            scheduleReconnect(QStringLiteral("the server stopped answering"));
        break;
    default:
        break;
    }
    // Comes last because it reads the flags and the retry timer that the cases above change.
    updateState();
}

void ConnectionController::scheduleReconnect(const QString &why) {
    // One loss can arrive as several stages, such as reconnect and then disconnected. The first
    // arms the timer; the later ones must neither restart the wait nor raise the count.
    if (retryTimer_.isActive() || connecting())
        return;
    // The count is raised after use: the first loss waits delay(0), a failed retry delay(1), the
    // next delay(2), until a connected stage sets it back to 0.
    const std::chrono::milliseconds wait = backoff_.delay(failedAttempts_++);
    scheduledReconnects_.append(wait);
    log::debug(lcApp(), QStringLiteral("Reconnecting in %1 ms: %2").arg(wait.count()).arg(why));
    retryTimer_.start(wait);
    // The active timer now turns the state to Reconnecting, even though the tunnel itself may
    // report disconnected.
    updateState();
}

void ConnectionController::reconnectNow(const QString &why) {
    // Stopped even if no run follows: when the network returns during a wait, the pending retry
    // would otherwise fire on top of this one.
    retryTimer_.stop();
    if (!wanted_ || connecting())
        return;
    log::debug(lcApp(), QStringLiteral("Reconnecting: ") + why);
    startDetached(runConnect(/*userAsked=*/false), "reconnect");
}

// Ends only the wait. A reconnect whose attempt is already running is ended by cancelAttempt().
void ConnectionController::cancelReconnect() {
    retryTimer_.stop();
}

// The first branch that matches wins, so their order sets the priority. After a lost session the
// stage may be disconnected with traffic blocked: while the retry timer runs this gives
// Reconnecting, and only with no timer and no attempt does it reach Blocked.
void ConnectionController::updateState() {
    // An empty optional equals none of the stages, so without a known stage the flags, the timer
    // and the block decide alone.
    const std::optional<TunnelStage> stage = tunnel_.currentStage();
    ConnectionState next = ConnectionState::Disconnected;
    const auto coming = [this] { return sessionUp_ ? ConnectionState::Reconnecting : ConnectionState::Connecting; };
    // A stop made within an attempt, as Screen::disconnect() allows, is shown as part of that
    // connect and not as Disconnecting.
    if (disconnecting_ && !connecting()) {
        next = ConnectionState::Disconnecting;
    } else if (connecting() && sessionUp_) {
        // Bringing a session back, also from a tunnel that still looks up.
        next = ConnectionState::Reconnecting;
    } else if (stage == TunnelStage::connected) {
        next = ConnectionState::Connected;
    } else if (connecting()) {
        next = ConnectionState::Connecting;
    } else if (retryTimer_.isActive() || stage == TunnelStage::reconnect) {
        next = ConnectionState::Reconnecting;
    } else if (stage == TunnelStage::connecting || stage == TunnelStage::preparing || stage == TunnelStage::waitingConnection
               || stage == TunnelStage::authenticating) {
        // Reached once the start was handed over and attempt_ reset: the stages alone show
        // progress now, and sessionUp_ tells a first connect from a returning one.
        next = coming();
    } else if (stage == TunnelStage::disconnecting || stage == TunnelStage::exiting) {
        next = ConnectionState::Disconnecting;
    } else if (tunnel_.isBlocked()) {
        next = ConnectionState::Blocked;
    }
    // Makes repeated calls harmless: stateChanged goes out only for a real change, so callers need
    // not check first.
    if (next == state_)
        return;
    state_ = next;
    log::debug(lcApp(), QStringLiteral("Connection: ") + stateText());
    Q_EMIT stateChanged(state_);
}

} // namespace corvanta
