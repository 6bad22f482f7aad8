#pragma once

#include "controller/connection_state.h"
#include "platform/desktop_notifications.h"

#include <QObject>
#include <QString>

namespace corvanta {

// Tells the user through the desktop's notifications when the connection
// changes while the window is away (not the active window):
//
//   Connected                                   "Connected to <place>, <country>"
//   Disconnected after Connected, Reconnecting
//   or Blocked                                  "Disconnected"
//   Reconnecting after Connected                "Connection lost", body "Reconnecting…"
//     (the kill switch holding)                 "Connection lost — traffic is blocked", body "Reconnecting…"
//   Reconnecting after Blocked or Disconnected  "Reconnecting…"
//   Blocked                                     "Connection lost — traffic is blocked"
//
// Connecting and Disconnecting pass without a word, so that a connect that
// fails says nothing and a disconnect says "Disconnected" once it is over.
// The same state reported again says nothing. While the window is active,
// or with the setting off, nothing is shown, but the states are still
// followed, so that the next change is told right.
class ConnectionNotifications : public QObject {
    Q_OBJECT
public:
    //: A desktop notification; %1 is the place and country ("London, United Kingdom")
    static constexpr const char *kConnectedTo = QT_TR_NOOP("Connected to %1");
    static constexpr const char *kConnected = QT_TR_NOOP("Connected");
    static constexpr const char *kDisconnected = QT_TR_NOOP("Disconnected");
    static constexpr const char *kConnectionLost = QT_TR_NOOP("Connection lost");
    static constexpr const char *kConnectionLostBlocked = QT_TR_NOOP("Connection lost — traffic is blocked");
    static constexpr const char *kReconnecting = QT_TR_NOOP("Reconnecting…");
    // Longer place or country names (from the catalogue) are cut to this
    // many characters.
    static constexpr int kNameLimit = 100;

    // `desktop` must outlive this object. `initial` is the connection's state
    // when the object is made; it is not told.
    explicit ConnectionNotifications(DesktopNotifications &desktop, ConnectionState initial = ConnectionState::Disconnected,
                                     QObject *parent = nullptr);

public Q_SLOTS:
    // The connection's new state; `place` and `country` (the location's place
    // and country names) count for Connected, `blocked` (the kill switch
    // holds all traffic) for Reconnecting and Blocked.
    void stateChanged(ConnectionState state, const QString &place, const QString &country, bool blocked);
    // Whether the client's window is the active window.
    void setWindowActive(bool active);
    // The "Notifications" setting.
    void setEnabled(bool enabled);

private:
    void tell(ConnectionState state, const QString &summary, const QString &body = QString());

    DesktopNotifications &desktop_;
    // The last state other than Connecting and Disconnecting, and what it said.
    ConnectionState settled_;
    QString summary_;
    QString body_;
    bool atInitialState_ = true;
    bool windowActive_ = false;
    bool enabled_ = true;
};

} // namespace corvanta
