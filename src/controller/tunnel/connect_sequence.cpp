#include "controller/tunnel/connect_sequence.h"

#include "core/detached.h"
#include "core/keys.h"

#include <QPointer>

namespace corvanta {

ConnectSequence::ConnectSequence(Screen &screen, Backend backend, PreferenceStore &preferences, QObject *parent)
    : QObject(parent), screen_(screen), backend_(std::move(backend)), preferences_(preferences) {}

ConnectSequence::~ConnectSequence() = default;

QCoro::Task<> ConnectSequence::press() {
    // The preference store is opened once, before any screen exists; the
    // connected flag decides which way the press goes.
    if (screen_.isConnected())
        co_await disconnectPath();
    else
        co_await connectPath();
}

QCoro::Task<> ConnectSequence::disconnectPath() {
    startDetached(screen_.disconnect(), "disconnect");
    releaseStoredCredential();
    co_return;
}

void ConnectSequence::releaseStoredCredential() {
    releaseCredential(backend_, preferences_);
}

void ConnectSequence::releaseUnusedCredential() {
    const QString peerPublicKey = preferences_.getString(keys::peerPublicKey).value_or(QString());
    if (peerPublicKey.isEmpty() || preferences_.getString(keys::releasedPeerPublicKey) == peerPublicKey)
        return;
    releaseStoredCredential();
}

void ConnectSequence::releaseCredential(const Backend &backend, PreferenceStore &preferences) {
    // Each may be absent: then it travels as an empty text.
    const QString peerPublicKey = preferences.getString(keys::peerPublicKey).value_or(QString());
    const QString hostIp = preferences.getString(keys::hostIp).value_or(QString());
    const QString address = preferences.getString(keys::address).value_or(QString());
    // A later start of the client must not give it back a second time.
    startDetached(preferences.setString(keys::releasedPeerPublicKey, peerPublicKey), "remember the released credential");
    // The outcome is not looked at.
    startDetached(backend.deleteAuth(peerPublicKey, hostIp, address), "release the credential");
}

std::function<void(QString)> ConnectSequence::startFailureHandler() {
    return [notify = screen_.startFailureNotifier(), backend = backend_, preferences = &preferences_](QString reason) {
        notify(reason);
        releaseCredential(backend, *preferences);
    };
}

QCoro::Task<> ConnectSequence::connectPath(CancellationPtr cancellation) {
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
    const std::optional<int> statusCode = co_await backend_.getWgAuth(hostName, publicIp, hostIp, userName, cancellation);
    // Called off meanwhile (DISCONNECT): whatever came back is not used, and
    // the stored credentials start nothing.
    if (!self || isCancelled(cancellation))
        co_return;
    co_await credentialResult(statusCode);
    if (!self || isCancelled(cancellation))
        co_return;
    startDetached(screen_.initialize(), "initialise the tunnel control");
    ServerMap map = co_await screen_.loadSavedServerData();
    if (!self || isCancelled(cancellation))
        co_return;
    // The start step closes the progress dialog; a start that fails says
    // why and gives the credential back.
    startDetached(screen_.connectToWireGuard(std::move(map), startFailureHandler()), "start the tunnel");
}

QCoro::Task<> ConnectSequence::credentialResult(std::optional<int> statusCode) {
    if (statusCode != 200)
        co_return;
    const QJsonObject credentials = backend_.wgAuthData();
    screen_.saveWireGuardCredentials(credentials);
    if (credentials.value(QStringLiteral("message")) != QJsonValue(QStringLiteral("success"))) {
        screen_.closeProgressDialog();
        screen_.showAuthenticationFailedDialog();
    }
}

} // namespace corvanta
