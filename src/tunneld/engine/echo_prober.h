#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace corvanta {

// Round trips to hosts that a caller names, for the latency of the
// locations where the caller's own system allows no ping sockets: ICMP echo
// over a raw socket of the service's (CAP_NET_RAW), outside any tunnel.
//
// A caller's list is checked whole before anything is sent (usableTarget).
// Every request of every caller goes out in one line, kSpacing apart, and a
// list is answered within kCallBudget: a request that would not get its
// slot and its time-out within that is not sent (kNotProbed), and the
// caller may ask again. A reply counts only when it comes from the address
// asked, as an echo reply with the request's identifier and sequence.
class EchoProber : public QObject {
    Q_OBJECT
public:
    // The most addresses one list may hold.
    static constexpr int kMaxAddresses = 64;
    // Four requests a second, whoever asks.
    static constexpr std::chrono::milliseconds kSpacing{250};
    // How long one request waits for its reply.
    static constexpr std::chrono::milliseconds kEchoTimeout{1000};
    // How long a list may take to be answered.
    static constexpr std::chrono::milliseconds kCallBudget{3000};
    // A round trip in the answer that is not one: no reply within the
    // time-out, or not sent this time.
    static constexpr qint64 kNoReply = -1;
    static constexpr qint64 kNotProbed = -2;

    explicit EchoProber(QObject *parent = nullptr);

    // `text` as the address of a single host elsewhere: an IPv4 or IPv6
    // address in its plain form (no scope, no name), not loopback,
    // unspecified, multicast, broadcast, link-local, of "this network"
    // (0.0.0.0/8) or reserved (240.0.0.0/4), nor an IPv4 address dressed as
    // IPv6 (::ffff:0:0/96). Nothing for anything else.
    static std::optional<QHostAddress> usableTarget(const QString &text);

    // The round trip to each of `targets` in microseconds, in their order,
    // or kNoReply / kNotProbed. `stillWanted` is asked right before each
    // request goes out; false leaves the rest unsent. Nothing when this
    // process cannot send echo requests at all.
    QCoro::Task<std::optional<QList<qint64>>> probe(QList<QHostAddress> targets, std::function<bool()> stillWanted);

    // Requests that went out since this object was made.
    int sentCount() const { return sent_; }

private:
    // One request, sent at `slot` (milliseconds of clock_); its round trip,
    // kNoReply, kNotProbed, or nothing when no raw socket can be opened.
    QCoro::Task<std::optional<qint64>> echo(QHostAddress target, qint64 slot, quint16 sequence, std::function<bool()> stillWanted);

    QElapsedTimer clock_;
    qint64 nextSlot_ = 0;
    quint16 identifier_ = 0;
    quint16 sequence_ = 0;
    int sent_ = 0;
};

} // namespace corvanta
