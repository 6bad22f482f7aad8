#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <functional>

namespace corvanta {

// The answer to one ICMP echo request.
struct EchoResult {
    enum class Outcome {
        // The host answered; `roundTrip` holds how long it took.
        Reply,
        // No answer within the time-out (or the network said the host cannot be reached).
        NoReply,
        // The system does not let this user send echo requests (no ping sockets).
        NotAllowed,
        // Nothing was sent: the address is unusable or the request was called off.
        NotSent,
    };
    Outcome outcome = Outcome::NotSent;
    std::chrono::microseconds roundTrip{0};
};

// One echo request: where to, how long to wait for the answer, and what it
// must not cross.
struct EchoRequest {
    QHostAddress address;
    std::chrono::milliseconds timeout{2000};
    // Sent out of this interface only (the tunnel's), when not empty.
    QString interfaceName;
    // Asked right before the request goes out; false calls it off (the
    // connection came up meanwhile, say). None: always sent.
    std::function<bool()> stillWanted;
};

// Sends ICMP echo requests (ping) without privileges. One instance per
// process: it spaces every request it sends, whoever asked, so that the
// client never sends more than a few a second.
class Pinger {
public:
    virtual ~Pinger() = default;
    // Completes with the answer or its absence; never raises.
    virtual QCoro::Task<EchoResult> ping(EchoRequest request) = 0;
};

} // namespace corvanta
