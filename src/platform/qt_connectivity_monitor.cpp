/*
 * Turns Qt's network information into a list of connection kinds and announces when that list
 * changes. Both Qt signals lead to report(), which works out the kinds afresh and compares them
 * with the list last seen. Without a backend the list stays [other] and nothing is announced.
 */
#include "platform/qt_connectivity_monitor.h"

namespace corvanta {
namespace {

// Asks for an existing instance first, so a backend loaded earlier in the process is reused.
QNetworkInformation *loadedInformation() {
    if (QNetworkInformation *information = QNetworkInformation::instance())
        return information;
    if (QNetworkInformation::loadDefaultBackend())
        return QNetworkInformation::instance();
    return nullptr;
}

} // namespace

QtConnectivityMonitor::QtConnectivityMonitor(QObject *parent) : ConnectivityMonitor(parent), information_(loadedInformation()) {
    // The baseline is taken before any signal is connected, so a first signal that brings no new
    // kind stays silent.
    last_ = current();
    if (!information_)
        return;
    connect(information_, &QNetworkInformation::reachabilityChanged, this, &QtConnectivityMonitor::report);
    connect(information_, &QNetworkInformation::transportMediumChanged, this, &QtConnectivityMonitor::report);
}

QList<ConnectionKind> QtConnectivityMonitor::current() const {
    if (!information_)
        return {ConnectionKind::other};
    return kindsFor(information_->reachability(), information_->transportMedium());
}

QList<ConnectionKind> QtConnectivityMonitor::kindsFor(QNetworkInformation::Reachability reachability,
                                                      QNetworkInformation::TransportMedium medium) {
    using Reachability = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    // Tested before the medium: disconnected WiFi gives [none], while WiFi with unknown
    // reachability still gives [wifi].
    if (reachability == Reachability::Disconnected)
        return {ConnectionKind::none};
    switch (medium) {
    case Medium::Ethernet: return {ConnectionKind::ethernet};
    case Medium::WiFi: return {ConnectionKind::wifi};
    case Medium::Cellular: return {ConnectionKind::mobile};
    case Medium::Bluetooth: return {ConnectionKind::bluetooth};
    case Medium::Unknown: break;
    }
    return {ConnectionKind::other};
}

// Both signals may fire for one change; only a change of the kinds is reported.
void QtConnectivityMonitor::report() {
    const QList<ConnectionKind> kinds = current();
    if (kinds == last_)
        return;
    last_ = kinds;
    Q_EMIT changed(kinds);
}

} // namespace corvanta
