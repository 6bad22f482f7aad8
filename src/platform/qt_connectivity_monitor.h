#pragma once

#include "platform/connectivity.h"

#include <QNetworkInformation>

namespace corvanta {

// Connectivity from the toolkit's network information (on Windows the
// system's network list manager): a reachability of "disconnected" is [none];
// any other state is one connection whose kind is the transport medium where
// the backend knows it, "other" where it does not. Linux uses
// NetlinkConnectivityMonitor instead.
class QtConnectivityMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    // Loads the platform's default backend once per process.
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
