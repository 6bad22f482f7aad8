#pragma once

#include "controller/connection_state.h"
#include "controller/tunnel/connect_sequence.h"
#include "controller/tunnel/reconnect_backoff.h"
#include "controller/tunnel/session_stats.h"
#include "controller/tunnel/tunnel_driver.h"
#include "core/cancellation.h"
#include "core/stores.h"
#include "platform/adapter_stats.h"
#include "platform/tunnel_cleanup.h"
#include "platform/tunnel_control.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvanta {

// The one connection of the client. The window's connection panel, the tray,
// the command line and the desktop notifications all read and drive it; it
// lives as long as the process and owns the connect sequence, the tunnel
// driver and the session statistics.
//
// `state` combines what the tunnel control reports with what the client is
// doing itself (asking for credentials, waiting to try again):
//  - Connected while the tunnel carries traffic;
//  - Connecting from a press of CONNECT until the tunnel is up or gave up;
//  - Reconnecting while a tunnel that was up is being brought back;
//  - Blocked while no tunnel is up and the kill switch holds all traffic;
//  - Disconnecting from DISCONNECT until the tunnel is down;
//  - Disconnected otherwise.
//
// Once connected, the controller brings the tunnel back by itself when it
// dies, its handshake goes stale, the network returns after a loss or the
// machine wakes from sleep: one attempt at a time, waiting 1, 2, 4 … up to
// 30 seconds (with a little jitter) between failed attempts. DISCONNECT ends
// that, wherever an attempt is: its credential request is aborted, nothing
// it would still do is done, and no later attempt starts until CONNECT.
class ConnectionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvanta::connection::State state READ state NOTIFY stateChanged)
    // The panel's button: DISCONNECT while this is true.
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool blocked READ isBlocked NOTIFY stateChanged)
    // The kill switch's block is in force without a tunnel (also while a
    // connect from the blocked state runs).
    Q_PROPERTY(bool trafficHeld READ trafficHeld NOTIFY trafficHeldChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(QString vpnDurationText READ vpnDurationText NOTIFY vpnDurationTextChanged)
    Q_PROPERTY(QString uploadText READ uploadText NOTIFY uploadTextChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY downloadTextChanged)
    Q_PROPERTY(QString interfaceName READ interfaceName NOTIFY interfaceChanged)
    Q_PROPERTY(bool interfaceDetected READ interfaceDetected NOTIFY interfaceChanged)
    // The Settings page's connection switches, kept in the preference store.
    Q_PROPERTY(bool connectAtStart READ connectAtStart WRITE setConnectAtStart NOTIFY settingsChanged)
    Q_PROPERTY(bool allowLocalNetwork READ allowLocalNetwork WRITE setAllowLocalNetwork NOTIFY settingsChanged)
    Q_PROPERTY(bool blockAtStartup READ blockAtStartup WRITE setBlockAtStartup NOTIFY settingsChanged)
    Q_PROPERTY(int fixedMtu READ fixedMtu WRITE setFixedMtu NOTIFY settingsChanged)
    Q_PROPERTY(int minimumMtu READ minimumMtu CONSTANT)
    Q_PROPERTY(int maximumMtu READ maximumMtu CONSTANT)

public:
    // What the controller needs from the rest of the client.
    struct Services {
        ConnectSequence::Backend backend;
        // The signed-in account's user name ("" when none).
        std::function<QString()> profileUsername;
        // Whether an account is signed in now.
        std::function<bool()> signedIn;
        // Completes once a connect can be made with what the account needs
        // (the catalogue and the public address), or after a time limit.
        std::function<QCoro::Task<>()> readyToConnect;
        // What the tunnel control's first command waits for (the window's first frame).
        std::function<QCoro::Task<>()> initializeAfter;
        // The client's own services (backend, geo-IP, address echo), which a
        // block lets through so that a reconnect can ask for credentials.
        QList<QUrl> serviceAddresses;
    };

    // Words for the states where the panel and the tray show more than a word.
    static inline const QString kBlockedTitle = QStringLiteral("BLOCKED");
    // Shown when a connect gives up because the server never answered.
    static constexpr const char *kServerUnreachableTitle = QT_TR_NOOP("Connection failed");
    static constexpr const char *kServerUnreachableMessage = QT_TR_NOOP("The server could not be reached.");

    ConnectionController(TunnelControl &tunnel, TunnelCleanup *cleanup, AdapterStats &adapter, Stores stores,
                         Services services, QObject *parent = nullptr);
    ~ConnectionController() override;

    ConnectionState state() const { return state_; }
    bool isConnected() const { return stats_->isConnected(); }
    bool isBlocked() const { return state_ == ConnectionState::Blocked; }
    bool trafficHeld() const { return tunnel_.isBlocked(); }
    // One word or phrase for the state: "Connected", "Blocked", ...
    QString stateText() const;
    QString vpnDurationText() const { return stats_->vpnDurationText(); }
    QString uploadText() const { return stats_->uploadText(); }
    QString downloadText() const { return stats_->downloadText(); }
    QString interfaceName() const { return stats_->interfaceName(); }
    bool interfaceDetected() const { return stats_->interfaceDetected(); }

    bool connectAtStart() const;
    void setConnectAtStart(bool on);
    // Counts from the next connect.
    bool allowLocalNetwork() const;
    void setAllowLocalNetwork(bool on);
    // Also handed to the tunnel control, which keeps it for the next boot.
    bool blockAtStartup() const;
    void setBlockAtStartup(bool on);
    // The tunnel's MTU as the user fixed it, counted from the next connect;
    // 0 (or a stored value out of range): found from the network. A value
    // out of range is not kept.
    int fixedMtu() const;
    void setFixedMtu(int mtu);
    static int minimumMtu() { return int(TunnelPolicy::kMinimumMtu); }
    static int maximumMtu() { return int(TunnelPolicy::kMaximumMtu); }
    // What the next start asks of the tunnel beside its configuration.
    TunnelPolicy policy() const;

    TunnelControl &tunnel() const { return tunnel_; }
    TunnelDriver &driver() const { return *driver_; }
    SessionStats &stats() const { return *stats_; }
    Stores stores() const { return stores_; }

    // The tunnel control's initialise at start, then the release of a
    // credential that an earlier run kept when no tunnel is up.
    QCoro::Task<> start();

    // The panel's button: DISCONNECT while connected, CONNECT otherwise.
    Q_INVOKABLE void press();
    // CONNECT (also from the blocked state): nothing happens while a connect
    // is already running or the tunnel is up.
    Q_INVOKABLE void connectTunnel();
    // DISCONNECT: calls off a connect or reconnect attempt where it is,
    // takes the tunnel down, lifts a held block and ends any reconnecting.
    Q_INVOKABLE void disconnectTunnel();
    // A held block is lifted without any other step (the kill switch turned
    // off, the account signed out). Nothing happens when nothing is blocked.
    void liftBlock();
    // The account signed out: a tunnel that is up stays up, but nothing is
    // brought back any more, and a block in force is lifted.
    void signedOut();
    // Connects once the account is ready, when nothing is up yet (the
    // "connect when the client starts" setting).
    QCoro::Task<> connectWhenReady();

    // The tunnel is probably gone although nobody said so: the network came
    // back after a loss, or the machine woke from sleep. A session that was
    // up is brought back at once.
    void networkReturned();
    void resumedFromSleep();
    // The user asks for the tunnel that is up to be brought back (its health
    // is poor, or another location was chosen): a new attempt at once, as a
    // reconnect makes it, the kill switch's block held meanwhile. Nothing
    // happens unless a session is up or being brought back.
    Q_INVOKABLE void reconnect();

    // Delays between reconnect attempts; tests shorten them.
    void setBackoff(ReconnectBackoff backoff) { backoff_ = std::move(backoff); }
    // The delay of every reconnect that was scheduled, in order.
    const QList<std::chrono::milliseconds> &scheduledReconnects() const { return scheduledReconnects_; }
    bool reconnectPending() const { return retryTimer_.isActive(); }

    // The saved location's words, "United Kingdom, London"; "" when none.
    using PlaceNamer = std::function<QString(const QString &countryCode, const QString &state)>;
    void setPlaceNamer(PlaceNamer namer) { placeNamer_ = std::move(namer); }
    QString placeText() const;
    // Whether an account is signed in (taken as yes without a way to ask).
    bool signedIn() const { return !services_.signedIn || services_.signedIn(); }
    // One line for the command line: "Connected to United Kingdom, London
    // for 00:01:23 (up 1.20 KB, down 3.40 KB)", "Disconnected", "Blocked: …",
    // "Not signed in".
    QString statusLine() const;
    // The blocked state in one line, for the command line and the tray.
    static QString blockedLine();

Q_SIGNALS:
    void stateChanged(corvanta::connection::State state);
    void isConnectedChanged();
    void trafficHeldChanged();
    void vpnDurationTextChanged();
    void uploadTextChanged();
    void downloadTextChanged();
    void interfaceChanged();
    // What the window shows for a press (the screen it shows now forwards them).
    void progressDialogRequested(bool open);
    void snackBarRequested(const QString &message, const QColor &color, int durationMs);
    void snackBarRemovalRequested();
    void failureDialogRequested(const QString &title, const QString &content, const QString &action);
    void notificationRequested(const QString &title, const QString &message);
    // The saved location was read again (a connect loads it): screens show it anew.
    void savedLocationLoaded();
    void settingsChanged();

private:
    class Screen;
    // Runs one connect path; `userAsked` shows the progress dialog and the
    // messages of a press, a reconnect runs quietly.
    QCoro::Task<> runConnect(bool userAsked);
    QCoro::Task<> runDisconnect();
    void onStage(TunnelStage stage);
    void scheduleReconnect(const QString &why);
    void reconnectNow(const QString &why);
    void cancelReconnect();
    // Calls off the attempt that runs, if any.
    void cancelAttempt();
    bool connecting() const { return attempt_ != nullptr; }
    void updateState();
    bool setting(const QString &key) const;
    void storeSetting(const QString &key, bool on);

    TunnelControl &tunnel_;
    Stores stores_;
    Services services_;
    std::unique_ptr<TunnelDriver> driver_;
    SessionStats *stats_;
    std::unique_ptr<Screen> screen_;
    ConnectSequence *sequence_;
    ConnectionState state_ = ConnectionState::Disconnected;
    // The user wants a tunnel up: set by CONNECT, ended by DISCONNECT.
    bool wanted_ = false;
    // The tunnel was up since the last CONNECT, so losing it is recovered.
    bool sessionUp_ = false;
    // The connect path that runs until it hands over to the tunnel's stages
    // (none otherwise). Each attempt has its own: a step of an attempt that
    // was called off or replaced finds it is no longer this one and stops.
    CancellationPtr attempt_;
    // A disconnect is running.
    bool disconnecting_ = false;
    ReconnectBackoff backoff_;
    int failedAttempts_ = 0;
    QTimer retryTimer_;
    QList<std::chrono::milliseconds> scheduledReconnects_;
    PlaceNamer placeNamer_;
};

} // namespace corvanta
