#pragma once

#include "platform/pinger.h"

#include <QElapsedTimer>
#include <QObject>

#include <chrono>

namespace corvanta {

// Echo requests through the kernel's ping sockets (a datagram socket of
// protocol ICMP or ICMPv6), which an unprivileged user may open where
// net.ipv4.ping_group_range holds one of the user's groups; elsewhere every
// request comes back NotAllowed. The kernel fills in the identifier and the
// checksum and hands each socket only the replies to its own requests.
//
// Requests go out one at a time, `spacing` apart (four a second by
// default), in the order they were asked for; each has a socket of its own.
// A request with an interface name is bound to that interface
// (SO_BINDTODEVICE), so that it cannot leave by another way.
class IcmpPinger final : public QObject, public Pinger {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultSpacing{250};

    explicit IcmpPinger(std::chrono::milliseconds spacing = kDefaultSpacing, QObject *parent = nullptr);

    QCoro::Task<EchoResult> ping(EchoRequest request) override;

    // Requests that went out since this object was made.
    int sentCount() const { return sent_; }

private:
    std::chrono::milliseconds spacing_;
    QElapsedTimer clock_;
    // When the next request may go out, in milliseconds of `clock_`.
    qint64 nextSlot_ = 0;
    quint16 sequence_ = 0;
    int sent_ = 0;
};

} // namespace corvanta
