/*
 * Decides from the connected flag whether a press takes the tunnel down or brings it up. Going up,
 * it asks the backend for credentials, saves a 200 answer through the screen, loads the saved
 * server data and hands the start to the screen with a failure handler. Going down, it starts the
 * disconnect and gives the stored credential back. Both ways of giving back end in the static
 * releaseCredential, which records the peer key so that releaseUnusedCredential can skip a key
 * already given back. Screen and backend are reached through interfaces, which forScreen ties to
 * the app's real state and controllers.
 */
#include "home/tunnel/connect_sequence.h"

#include "app/app.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "core/keys.h"
#include "home/home_screen_state.h"

#include <QPointer>

namespace corvanta {
namespace {

// A step that is started and not waited for.
void startDetached(QCoro::Task<> task) {
    // A QCoro task is already running when it is returned, and destroying the task object does not
    // cancel it. What is given up is the result, including an exception the coroutine ends with.
    Q_UNUSED(task);
}

template<typename T>
void startDetached(QCoro::Task<T> task) {
    Q_UNUSED(task);
}

// The main screen's state behind the sequence's view of it.
class MainScreen : public ConnectSequence::Screen {
public:
    explicit MainScreen(HomeScreenState &state) : state_(state) {}

    bool isConnected() const override { return state_.isConnected(); }
    QString profileUsername() const override { return state_.profileUsernameValue().value_or(QString()); }
    QCoro::Task<ServerMap> loadSavedServerData() override { return state_.loadSavedServerData(); }
    void saveWireGuardCredentials(const QJsonObject &credentials) override { state_.saveWireGuardCredentials(credentials); }
    QCoro::Task<> initialize() override { return state_.initialize(); }
    QCoro::Task<> disconnect() override { return state_.disconnect(); }
    QCoro::Task<> connectToWireGuard(ServerMap map, std::function<void(QString)> startFailed) override {
        return state_.connectToWireGuard(std::move(map), std::move(startFailed));
    }
    void openProgressDialog() override { Q_EMIT state_.progressDialogRequested(true); }
    void closeProgressDialog() override { state_.closeProgressDialog(); }
    void removeSnackBar() override { Q_EMIT state_.snackBarRemovalRequested(); }
    void showNoLocationSnackBar() override {
        Q_EMIT state_.snackBarRequested(ConnectSequence::kNoLocationMessage, ConnectSequence::kNoLocationColor,
                                        ConnectSequence::kNoLocationDurationMs);
    }
    void showAuthenticationFailedDialog() override {
        Q_EMIT state_.failureDialogRequested(ConnectSequence::kFailureTitle, ConnectSequence::kFailureContent,
                                             ConnectSequence::kFailureAction);
    }
    std::function<void(QString)> startFailureNotifier() override {
        // The App outlives every screen.
        App *app = &state_.app();
        // The notifier holds the App pointer and neither this object nor state_, so it stays
        // callable after the sequence is gone.
        return [app](QString reason) { app->showNotification(ConnectSequence::kStartFailedTitle, reason); };
    }

private:
    HomeScreenState &state_;
};

} // namespace

// Screen and store are kept as references, so both must outlive the sequence. A screen passed in
// directly stays the caller's; ownedScreen_ is filled by forScreen.
ConnectSequence::ConnectSequence(Screen &screen, Backend backend, PreferenceStore &preferences, QObject *parent)
    : QObject(parent), screen_(screen), backend_(std::move(backend)), preferences_(preferences) {}

ConnectSequence::~ConnectSequence() = default;

ConnectSequence *ConnectSequence::forScreen(HomeScreenState &state) {
    auto screen = std::make_unique<MainScreen>(state);
    auto *sequence = new ConnectSequence(*screen, backendFor(state.app()), *state.app().stores().preferences, &state);
    // The constructor needs a reference before the sequence can own anything, so ownership follows
    // here. Moving the unique_ptr leaves the screen at its address and screen_ stays valid.
    sequence->ownedScreen_ = std::move(screen);
    return sequence;
}

ConnectSequence::Backend ConnectSequence::backendFor(App &app) {
    // Found in the registry when the step uses them, as the screen would.
    ControllerRegistry *controllers = &app.controllers();
    Backend backend;
    // The lambdas capture the registry pointer alone, so a copied Backend, such as the one in
    // startFailureHandler, works like the first and does not depend on the sequence.
    backend.getWgAuth = [controllers](QString hostName, QString publicIp, QString serverIp, QString userName) {
        return controllers->find<ServerListController>()->getWgAuth(hostName, publicIp, serverIp, userName);
    };
    backend.wgAuthData = [controllers] {
        // A missing answer or one that is not an object becomes an empty object, which
        // credentialResult then treats as a refusal because it has no message.
        return controllers->find<ServerListController>()->wgAuthData().value_or(QJsonValue()).toObject();
    };
    backend.deleteAuth = [controllers](QString peerPublicKey, QString serverIp, QString address) {
        return controllers->find<ServerListController>()->deleteAuth(peerPublicKey, serverIp, address);
    };
    backend.publicIp = [controllers] { return controllers->find<IpController>()->publicIp(); };
    return backend;
}

QCoro::Task<> ConnectSequence::press() {
    // The preference store is opened once, before any screen exists; the
    // connected flag decides which way the press goes.
    if (screen_.isConnected())
        co_await disconnectPath();
    else
        co_await connectPath();
}

QCoro::Task<> ConnectSequence::disconnectPath() {
    // Neither step is waited for: the request to give the credential back goes out while the
    // tunnel may still be closing, and a failing disconnect does not hold it back.
    startDetached(screen_.disconnect());
    releaseStoredCredential();
    co_return;
}

void ConnectSequence::releaseStoredCredential() {
    releaseCredential(backend_, preferences_);
}

void ConnectSequence::releaseUnusedCredential() {
    const QString peerPublicKey = preferences_.getString(keys::peerPublicKey).value_or(QString());
    // With key K1 stored and no marker, K1 is given back and the marker becomes K1, so the next
    // call stops here. Once a new key K2 is stored, the two differ again.
    if (peerPublicKey.isEmpty() || preferences_.getString(keys::releasedPeerPublicKey) == peerPublicKey)
        return;
    releaseStoredCredential();
}

// Static, with all it needs passed in, so that a failure handler can run it after the sequence is
// destroyed. The marker means that the return was asked for, not that it succeeded.
void ConnectSequence::releaseCredential(const Backend &backend, PreferenceStore &preferences) {
    // Each may be absent: then it travels as an empty text.
    const QString peerPublicKey = preferences.getString(keys::peerPublicKey).value_or(QString());
    const QString hostIp = preferences.getString(keys::hostIp).value_or(QString());
    const QString address = preferences.getString(keys::address).value_or(QString());
    // A later start of the client must not give it back a second time.
    startDetached(preferences.setString(keys::releasedPeerPublicKey, peerPublicKey));
    // The outcome is not looked at.
    startDetached(backend.deleteAuth(peerPublicKey, hostIp, address));
}

std::function<void(QString)> ConnectSequence::startFailureHandler() {
    // Captures copies and the store's pointer but not this, since a start may fail after the
    // screen has closed; the store must outlive the handler. The keys are read when the failure
    // happens, not when the handler is made.
    return [notify = screen_.startFailureNotifier(), backend = backend_, preferences = &preferences_](QString reason) {
        notify(reason);
        releaseCredential(backend, *preferences);
    };
}

QCoro::Task<> ConnectSequence::connectPath() {
    // The sequence can be destroyed during any wait below. The guard is therefore tested after
    // each one, before a member is touched again.
    QPointer<ConnectSequence> self(this);
    screen_.openProgressDialog();
    // No location chosen yet: say so and stop.
    if (!preferences_.containsKey(keys::hostCountry)) {
        screen_.removeSnackBar();
        screen_.showNoLocationSnackBar();
        screen_.closeProgressDialog();
        co_return;
    }
    // Fresh credentials for the saved location.
    const QString hostName = preferences_.getString(keys::hostName).value_or(QString());
    const QString hostIp = preferences_.getString(keys::hostIp).value_or(QString());
    const QString publicIp = backend_.publicIp();
    const QString userName = screen_.profileUsername();
    const std::optional<int> statusCode = co_await backend_.getWgAuth(hostName, publicIp, hostIp, userName);
    if (!self)
        co_return;
    co_await credentialResult(statusCode);
    if (!self)
        co_return;
    startDetached(screen_.initialize());
    // Loading comes after credentialResult, which may just have saved new credentials. The
    // initialize step above is not waited for and may still be running.
    ServerMap map = co_await screen_.loadSavedServerData();
    if (!self)
        co_return;
    // The start step closes the progress dialog; a start that fails says
    // why and gives the credential back.
    startDetached(screen_.connectToWireGuard(std::move(map), startFailureHandler()));
}

QCoro::Task<> ConnectSequence::credentialResult(std::optional<int> statusCode) {
    // An empty status compares unequal to 200, so it ends here like any other code and the
    // credentials are not touched.
    if (statusCode != 200)
        co_return;
    const QJsonObject credentials = backend_.wgAuthData();
    screen_.saveWireGuardCredentials(credentials);
    // The comparison is between JSON values: a missing message is undefined and a number has
    // another type, so neither equals the string and both show the failure dialog.
    if (credentials.value(QStringLiteral("message")) != QJsonValue(QStringLiteral("success"))) {
        screen_.closeProgressDialog();
        screen_.showAuthenticationFailedDialog();
    }
}

} // namespace corvanta
