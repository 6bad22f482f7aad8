#pragma once

#include "platform/connectivity.h"

#include <QNetworkInformation>

namespace corvanta {

// Connectivity from the toolkit's network information: a reachability of
// "disconnected" (on Linux: no default route) is [none]; any other state is
// one connection whose kind is the transport medium where the backend knows
// it, "other" where it does not.
class QtConnectivityMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    // Loads the backend once per process: on Linux the "glib" one, which
    // watches the routes of the current network namespace and needs no
    // network manager; elsewhere the platform's default.
    explicit QtConnectivityMonitor(QObject *parent = nullptr);

    QList<ConnectionKind> current() const override;
    // False when no backend could be loaded: no change is ever reported then.
    bool isActive() const { return information_ != nullptr; }

    static QList<ConnectionKind> kindsFor(QNetworkInformation::Reachability reachability,
                                          QNetworkInformation::TransportMedium medium);

private:
    void report();

    QNetworkInformation *information_ = nullptr;
    QList<ConnectionKind> last_;
};

} // namespace corvanta
