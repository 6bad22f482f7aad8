#pragma once

#include <QObject>

namespace corvanta {

// Where the one connection of the client stands, as the window, the tray,
// the command line and the desktop notifications tell it.
namespace connection {
Q_NAMESPACE

enum class State {
    // No tunnel, nothing blocked.
    Disconnected,
    // A connect asked for credentials or is bringing the tunnel up.
    Connecting,
    // The tunnel carries the traffic.
    Connected,
    // The tunnel went away by itself; a new attempt follows on its own.
    Reconnecting,
    // No tunnel, and the kill switch holds all traffic until the user
    // reconnects or disconnects.
    Blocked,
    // The tunnel is being taken down.
    Disconnecting,
};
Q_ENUM_NS(State)

} // namespace connection

using ConnectionState = connection::State;

} // namespace corvanta
