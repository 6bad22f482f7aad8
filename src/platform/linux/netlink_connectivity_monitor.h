#pragma once

#include "platform/connectivity.h"

#include <QSocketNotifier>
#include <QTimer>

#include <memory>

namespace corvanta {

// Connectivity from the kernel's routing tables (rtnetlink), for the network
// namespace the monitor was created in: a connection is a default route
// (IPv4 or IPv6) in the main table or in a table that a policy rule selects,
// or the pair of half routes 0/1 and 128/1 that a tunnel adds to take all
// traffic; none of them at all is [none]. The kind is that of the route's
// outgoing link: wifi, ethernet, vpn (tunnel links) or other.
//
// The toolkit's "glib" network information backend cannot serve here: the
// route-watching monitor underneath it never announces a change of its
// connectivity, so routes coming and going are not reported.
class NetlinkConnectivityMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    explicit NetlinkConnectivityMonitor(QObject *parent = nullptr);
    ~NetlinkConnectivityMonitor() override;

    QList<ConnectionKind> current() const override { return last_; }
    // False when the kernel could not be asked: no change is reported then.
    bool isActive() const { return eventSocket_ >= 0 && querySocket_ >= 0; }

private:
    void onEvents();
    void refresh();
    QList<ConnectionKind> query() const;

    int eventSocket_ = -1;
    int querySocket_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer settle_;
    QList<ConnectionKind> last_;
};

} // namespace corvanta
