/*
 * Turns the stream of connection states into desktop notifications. stateChanged picks the wording
 * for each state and leaves it to tell, which compares it with the last settled state and texts,
 * records it and shows it if allowed. Connecting and Disconnecting return before anything is
 * recorded, so the next state is judged against the one that held before them.
 */
#include "controller/connection_notifications.h"

namespace corvanta {
namespace {

// A name from the catalogue on one line, and not without end.
QString tidy(const QString &name) {
    const QString line = name.simplified();
    if (line.size() <= ConnectionNotifications::kNameLimit)
        return line;
    // The ellipsis takes the place of the last character, so a name of 130 characters comes out at
    // exactly 100: 99 kept and one "…".
    return line.left(ConnectionNotifications::kNameLimit - 1) + QStringLiteral("…");
}

} // namespace

ConnectionNotifications::ConnectionNotifications(DesktopNotifications &desktop, ConnectionState initial, QObject *parent)
    : QObject(parent), desktop_(desktop), settled_(initial) {}

void ConnectionNotifications::setWindowActive(bool active) {
    windowActive_ = active;
}

void ConnectionNotifications::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void ConnectionNotifications::stateChanged(ConnectionState state, const QString &place, const QString &country, bool blocked) {
    const QString lost = tr(blocked ? kConnectionLostBlocked : kConnectionLost);
    const QString reconnecting = tr(kReconnecting);
    switch (state) {
    case ConnectionState::Connecting:
    case ConnectionState::Disconnecting:
        return;
    case ConnectionState::Connected: {
        QStringList names;
        // Either name may be empty once tidied; it is left out, so no stray comma shows and two
        // empty names give the plain "Connected".
        for (const QString &name : {tidy(place), tidy(country)}) {
            if (!name.isEmpty())
                names << name;
        }
        tell(state, names.isEmpty() ? tr(kConnected) : tr(kConnectedTo).arg(names.join(QStringLiteral(", "))));
        return;
    }
    case ConnectionState::Disconnected:
        // From Disconnected (a connect that failed) there is nothing to tell.
        if (settled_ == ConnectionState::Disconnected)
            return;
        tell(state, tr(kDisconnected));
        return;
    case ConnectionState::Reconnecting:
        // Further attempts after "Reconnecting…" add nothing.
        if (settled_ == ConnectionState::Reconnecting && summary_ == reconnecting)
            return;
        // A repeat while Reconnecting goes to tell with the same texts and stays silent there, but
        // if `blocked` has changed since, the summary differs and is told.
        if (settled_ == ConnectionState::Connected || settled_ == ConnectionState::Reconnecting)
            tell(state, lost, reconnecting);
        else
            tell(state, reconnecting);
        return;
    case ConnectionState::Blocked:
        tell(state, tr(kConnectionLostBlocked));
        return;
    }
}

void ConnectionNotifications::tell(ConnectionState state, const QString &summary, const QString &body) {
    // The state the object was made in, reported again: known already.
    const bool initial = std::exchange(atInitialState_, false) && state == settled_;
    if (initial || (state == settled_ && summary == summary_ && body == body_)) {
        summary_ = summary;
        body_ = body;
        return;
    }
    // Recorded before the window and setting are looked at, so a change that was not shown is
    // still the base for the next one.
    settled_ = state;
    summary_ = summary;
    body_ = body;
    if (enabled_ && !windowActive_)
        desktop_.show(summary, body);
}

} // namespace corvanta
