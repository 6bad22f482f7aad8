#pragma once

#include "controller/controller.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QString>

#include <memory>
#include <optional>

namespace corvanta {

// Where the look-up of the machine's public address stands.
struct PublicAddress {
    enum class Lookup {
        // Not answered yet.
        Pending,
        // The echo service named `address` (possibly the empty text).
        Known,
        // The request failed in some way.
        Failed,
    };
    Lookup lookup = Lookup::Pending;
    QString address;

    // What a credential request sends as "public_ip": the address; the empty
    // text while the look-up is pending; "Error fetching IP" after a failure.
    QString sentText() const;
};

// The machine's public address as the plain-text echo service sees it, asked
// once per controller. It is what credential requests send as "public_ip".
class IpController : public Controller {
    Q_OBJECT
    Q_PROPERTY(QString publicIp READ publicIp NOTIFY changed)
public:
    // A larger reply is aborted while it arrives and counts as a failure.
    static constexpr qint64 kMaxReplySize = 64 * 1024;

    // `ipEchoServiceAddress` is the full address the GET goes to.
    explicit IpController(QString ipEchoServiceAddress = defaultIpEchoServiceAddress(), QObject *parent = nullptr);
    ~IpController() override;

    static QString defaultIpEchoServiceAddress();

    // Starts fetchIp without waiting for it.
    void onInit() override;
    // Notifies, asks the echo service, takes the trimmed reply as the known
    // address or marks the look-up failed, and notifies again.
    QCoro::Task<> fetchIp();
    // Asks the echo service once more, on a new connection (one kept from
    // before the tunnel came up would not reach it any more), leaving the
    // known address as it is (the protection check compares a fresh answer
    // with it): the trimmed reply, none after a failure or after
    // `transferLimitMs` without progress (0: no limit).
    QCoro::Task<std::optional<QString>> askEchoService(int transferLimitMs = 0);

    const PublicAddress &publicAddress() const { return publicAddress_; }
    // The text a credential request sends.
    QString publicIp() const { return publicAddress_.sentText(); }

private:
    QString ipEchoServiceAddress_;
    // Plain client: no base address, time-outs, default headers or logging.
    std::shared_ptr<QNetworkAccessManager> echoClient_;
    PublicAddress publicAddress_;
};

} // namespace corvanta
