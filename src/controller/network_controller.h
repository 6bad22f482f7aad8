#pragma once

#include "controller/controller.h"
#include "platform/connectivity.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QString>

#include <functional>
#include <memory>

namespace corvanta {

// The machine's public address as the geo-IP service sees it, kept current
// across connectivity changes. `ipAddress` is observed on its own
// (`ipAddressChanged`), so only what shows it is redrawn.
class NetworkInfoController : public Controller {
    Q_OBJECT
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)
public:
    // Shown while no connection is up.
    static const QString kFetching;
    // Set when the service's reply names no address.
    static constexpr const char *kUnknown = QT_TR_NOOP("Unknown");
    // A larger reply is aborted while it arrives and counts as a failure.
    static constexpr qint64 kMaxReplySize = 64 * 1024;

    // `connectivity` may be null: no changes are watched then.
    // `geoIpServiceAddress` is the service's scheme and host.
    explicit NetworkInfoController(std::unique_ptr<ConnectivityMonitor> connectivity,
                                   QString geoIpServiceAddress = defaultGeoIpServiceAddress(), QObject *parent = nullptr);
    ~NetworkInfoController() override;

    static QString defaultGeoIpServiceAddress();

    // Starts fetchIP without waiting, then watches connectivity (once what
    // `setStartAfter` names has completed).
    void onInit() override;
    // What the first look-up waits for (the window's first frame); set
    // before the registry receives the controller. Nothing when unset.
    void setStartAfter(std::function<QCoro::Task<>()> gate) { startAfter_ = std::move(gate); }

    // Asks the geo-IP service for the address; any failure leaves the value
    // as it is and logs nothing.
    QCoro::Task<> fetchIP();
    // Subscribes to connectivity changes for the controller's lifetime: a
    // change with any connection fetches again, one without sets "fetching".
    void monitorNetworkChanges();
    QCoro::Task<> startWhenAllowed();

    QString ipAddress() const { return ipAddress_; }
    ConnectivityMonitor *connectivity() const { return connectivity_.get(); }

Q_SIGNALS:
    void ipAddressChanged(const QString &ipAddress);

private:
    void setIpAddress(const QString &value);
    void onConnectivityChanged(const QList<ConnectionKind> &kinds);

    std::unique_ptr<ConnectivityMonitor> connectivity_;
    QString geoIpServiceAddress_;
    std::shared_ptr<QNetworkAccessManager> http_;
    QString ipAddress_;
    bool monitoring_ = false;
    std::function<QCoro::Task<>()> startAfter_;
};

} // namespace corvanta
