#pragma once

#include "core/cancellation.h"
#include "core/preference_store.h"
#include "controller/tunnel/server_record.h"

#include <QCoroTask>
#include <QColor>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvanta {


// What a press of the connection panel's button does: with a tunnel up, take
// it down and report the release of the credentials; otherwise ask the
// backend for fresh credentials for the saved location, store them and start
// the tunnel from the saved server record.
//
// The press never changes the connected flag itself: the tunnel's stage
// events that follow do.
class ConnectSequence : public QObject {
    Q_OBJECT
public:
    // The main screen as the sequence sees it.
    class Screen {
    public:
        virtual ~Screen() = default;
        virtual bool isConnected() const = 0;
        // The profile's user name, "" when none is loaded.
        virtual QString profileUsername() const = 0;
        virtual QCoro::Task<ServerMap> loadSavedServerData() = 0;
        virtual void saveWireGuardCredentials(const QJsonObject &credentials) = 0;
        virtual QCoro::Task<> initialize() = 0;
        virtual QCoro::Task<> disconnect() = 0;
        // Closes the progress dialog once the start has succeeded or failed;
        // after a failed start, calls `startFailed` with the reason.
        virtual QCoro::Task<> connectToWireGuard(ServerMap map, std::function<void(QString)> startFailed) = 0;

        virtual void openProgressDialog() = 0;
        // Closes the progress dialog if it is open; other dialogs stay.
        virtual void closeProgressDialog() = 0;
        virtual void removeSnackBar() = 0;
        virtual void showNoLocationSnackBar() = 0;
        virtual void showAuthenticationFailedDialog() = 0;
        // What shows the reason of a failed start in the notification bar. It
        // may be called after this screen has gone, so it must not need it.
        virtual std::function<void(QString)> startFailureNotifier() = 0;
    };

    // The backend operations the sequence uses: those of ServerListController
    // and the public address that IpController holds.
    struct Backend {
        // Host name, public address, server address, user name -> the HTTP
        // status of the credential request, none when it failed. A cancelled
        // cancellation (when there is one) aborts the request: none.
        std::function<QCoro::Task<std::optional<int>>(QString, QString, QString, QString, CancellationPtr)> getWgAuth;
        // The credentials map kept from the last reply with status 200.
        std::function<QJsonObject()> wgAuthData;
        // Peer public key, server address, tunnel address -> status, or none.
        std::function<QCoro::Task<std::optional<int>>(QString, QString, QString)> deleteAuth;
        std::function<QString()> publicIp;
    };

    // The user-visible texts of the sequence.
    static constexpr const char *kNoLocationMessage = QT_TR_NOOP("Please choose a location");
    static inline const QColor kNoLocationColor = QColor(0xF4, 0x43, 0x36);
    static constexpr int kNoLocationDurationMs = 4000;
    static constexpr const char *kFailureTitle = QT_TR_NOOP("Authentication Failed!");
    static constexpr const char *kFailureContent = QT_TR_NOOP("Go to profile, log out, and log back in to the app.");
    //: The one button of a message dialog
    static constexpr const char *kFailureAction = QT_TR_NOOP("OK");
    // The notification bar's title over the reason of a failed start.
    static constexpr const char *kStartFailedTitle = QT_TR_NOOP("Could not connect");

    // `screen` must outlive this object.
    ConnectSequence(Screen &screen, Backend backend, PreferenceStore &preferences, QObject *parent = nullptr);
    ~ConnectSequence() override;

    // The press handler. Nothing waits for it.
    QCoro::Task<> press();
    QCoro::Task<> disconnectPath();
    // Stops after the step it is in once `cancellation` is cancelled (the
    // credential request is aborted): nothing is saved or started after that.
    QCoro::Task<> connectPath(CancellationPtr cancellation = {});
    // Given the status code of the credential request (none when it failed).
    QCoro::Task<> credentialResult(std::optional<int> statusCode);
    // For a start of the client that finds no tunnel up: a stored credential
    // that was never given back (its run ended before DISCONNECT) is released
    // with the same request as DISCONNECT, once.
    void releaseUnusedCredential();

private:
    // Sends the release of the stored credential and remembers it as released.
    void releaseStoredCredential();
    // The same for a sequence that may be gone by then.
    static void releaseCredential(const Backend &backend, PreferenceStore &preferences);
    // What a failed start does: tell the user why and release the credential
    // the press was just given, as DISCONNECT would. Holds no reference to
    // the sequence or its screen, which may be gone when the start ends.
    std::function<void(QString)> startFailureHandler();

    Screen &screen_;
    Backend backend_;
    PreferenceStore &preferences_;
};

} // namespace corvanta
