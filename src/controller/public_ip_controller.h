#pragma once

#include "controller/controller.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QString>

#include <memory>

namespace corvanta {

// The machine's public address as the plain-text echo service sees it, asked
// once per controller. It is what credential requests send as "public_ip".
class IpController : public Controller {
    Q_OBJECT
    Q_PROPERTY(QString publicIp READ publicIp NOTIFY changed)
public:
    static const QString kErrorFetchingIp;
    // A larger reply is aborted while it arrives and counts as a failure.
    static constexpr qint64 kMaxReplySize = 64 * 1024;

    // `ipEchoServiceAddress` is the full address the GET goes to.
    explicit IpController(QString ipEchoServiceAddress = defaultIpEchoServiceAddress(), QObject *parent = nullptr);
    ~IpController() override;

    static QString defaultIpEchoServiceAddress();

    // Starts fetchIp without waiting for it.
    void onInit() override;
    // Notifies, asks the echo service, sets publicIp to the trimmed reply or
    // "Error fetching IP" on any failure, and notifies again.
    QCoro::Task<> fetchIp();

    QString publicIp() const { return publicIp_; }

private:
    QString ipEchoServiceAddress_;
    // Plain client: no base address, time-outs, default headers or logging.
    std::shared_ptr<QNetworkAccessManager> echoClient_;
    QString publicIp_;
};

} // namespace corvanta
