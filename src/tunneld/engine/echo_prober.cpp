/*
 * Measures round trips with ICMP echo requests, each over a raw socket of its own. probe() books a
 * send slot for each target and starts its echo() coroutine at once, then gathers the results in
 * order, so the requests wait side by side and not one after another. Overlapping calls share the
 * slot line and the sequence counter without a lock, so they belong on one thread. probe() does
 * not check its targets; that is usableTarget()'s part.
 */
#include "tunneld/engine/echo_prober.h"

#include "core/log.h"
#include "platform/linux/icmp_echo.h"

#include <QCoroTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/socket.h>

namespace corvanta {
namespace {

using namespace icmp_echo;

// The longest plain form of an address (IPv6 with an IPv4 tail).
constexpr qsizetype kMaxAddressText = 45;

// The internet checksum of an ICMP message (IPv4; the kernel computes
// ICMPv6's itself).
quint16 checksum(const quint8 *data, std::size_t size) {
    // Adds the bytes as big-endian 16-bit words: 08 00 12 34 00 01 gives 0x1a35, and its
    // complement 0xe5ca is returned. The checksum field is added too, so it must be zero on entry.
    quint32 sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += quint32(data[i]) << 8 | data[i + 1];
    if (size % 2)
        sum += quint32(data[size - 1]) << 8;
    // Carries go back in at the low end, which can carry again: 0x1ffff becomes 0x10000, then 1.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

bool inPrefix(const QHostAddress &address, const char *prefix) {
    return address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(prefix)));
}

} // namespace

EchoProber::EchoProber(QObject *parent) : QObject(parent), identifier_(quint16(QRandomGenerator::global()->generate())) {
    clock_.start();
}

std::optional<QHostAddress> EchoProber::usableTarget(const QString &text) {
    if (text.isEmpty() || text.size() > kMaxAddressText || text.contains(QLatin1Char('%')) || text.trimmed() != text)
        return std::nullopt;
    QHostAddress address;
    if (!address.setAddress(text))
        return std::nullopt;
    if (address.isNull() || address.isLoopback() || address.isMulticast() || address.isBroadcast() || address.isLinkLocal())
        return std::nullopt;
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        if (inPrefix(address, "0.0.0.0/8") || inPrefix(address, "240.0.0.0/4"))
            return std::nullopt;
        return address;
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol || address == QHostAddress(QHostAddress::AnyIPv6)
        || inPrefix(address, "::ffff:0:0/96") || inPrefix(address, "::/96"))
        return std::nullopt;
    return address;
}

QCoro::Task<std::optional<QList<qint64>>> EchoProber::probe(QList<QHostAddress> targets, std::function<bool()> stillWanted) {
    QPointer<EchoProber> self(this);
    // Each request takes the next free slot now, so that all callers' go
    // out in one line; one whose answer could not come within the budget
    // is not sent this time.
    const qint64 now = clock_.elapsed();
    // The last slot is 3000 - 1000 = 2000 ms from now. On a free line the slots 0, 250 and so on
    // up to 2000 fit, so 9 of 64 targets get one and the other 55 stay kNotProbed.
    const qint64 lastSlot = now + (kCallBudget - kEchoTimeout).count();
    std::vector<QCoro::Task<std::optional<qint64>>> echoes;
    echoes.reserve(std::size_t(targets.size()));
    QList<qint64> answers(targets.size(), kNotProbed);
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const qint64 slot = std::max(now, nextSlot_);
        if (slot > lastSlot)
            break;
        nextSlot_ = slot + kSpacing.count();
        // The task runs up to its first wait right here, so a request whose slot is now goes out
        // before the next is booked.
        echoes.push_back(echo(targets.at(i), slot, ++sequence_, stillWanted));
    }
    bool cannotSend = false;
    for (std::size_t i = 0; i < echoes.size(); ++i) {
        const std::optional<qint64> answer = co_await std::move(echoes[i]);
        if (!self)
            co_return std::nullopt;
        // One request without a socket voids the whole list, but the rest are still awaited.
        if (!answer)
            cannotSend = true;
        else
            answers[qsizetype(i)] = *answer;
    }
    if (cannotSend)
        co_return std::nullopt;
    co_return answers;
}

QCoro::Task<std::optional<qint64>> EchoProber::echo(QHostAddress target, qint64 slot, quint16 sequence, std::function<bool()> stillWanted) {
    QPointer<EchoProber> self(this);
    const qint64 wait = slot - clock_.elapsed();
    if (wait > 0) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
        if (!self)
            co_return kNotProbed;
    }
    // Asked after the wait, as up to 2 s may have passed since the call; an empty function counts
    // as yes.
    if (stillWanted && !stillWanted())
        co_return kNotProbed;

    const bool v6 = target.protocol() == QAbstractSocket::IPv6Protocol;
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, v6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP));
    if (fd < 0) {
        log::debug(QStringLiteral("Echo requests: no raw socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        co_return std::nullopt;
    }
    const SocketCloser closer(fd);

    Packet packet = echoRequest(v6, identifier_, sequence);
    if (!v6) {
        const quint16 sum = checksum(packet.data(), packet.size());
        packet[2] = quint8(sum >> 8);
        packet[3] = quint8(sum & 0xff);
    }
    sockaddr_storage to{};
    const socklen_t toSize = socketAddress(target, &to);
    QElapsedTimer sentAt;
    sentAt.start();
    if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr *>(&to), toSize) < 0)
        co_return kNoReply; // no route, or the network already knows the host cannot be reached
    ++sent_;

    // A packet and the time-out both fire `wake`, so the loop has a single thing to await. It need
    // not know which it was: it reads first and looks at the time only when the socket is empty,
    // so a reply already there when time runs out still counts.
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    QTimer wake;
    wake.setSingleShot(true);
    connect(&readable, &QSocketNotifier::activated, &wake, [&wake] { wake.start(0); });
    const quint8 replyType = v6 ? kReplyV6 : kReplyV4;
    for (;;) {
        std::array<quint8, 1024> reply{};
        sockaddr_storage from{};
        socklen_t fromSize = sizeof(from);
        const ssize_t size = ::recvfrom(fd, reply.data(), reply.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (size >= 0) {
            // A raw IPv4 socket hands over the IP header as well.
            std::size_t start = 0;
            // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes.
            if (!v6 && size > 0)
                start = std::size_t(reply[0] & 0x0f) * 4;
            const bool fromTarget = QHostAddress(reinterpret_cast<const sockaddr *>(&from)) == target;
            const quint8 *icmp = reply.data() + start;
            // The length is tested before the ICMP bytes are read. Bytes 4 to 7 hold the
            // identifier and sequence; the sequence tells this object's own requests to one host
            // apart.
            if (fromTarget && std::size_t(size) >= start + kHeaderSize && icmp[0] == replyType && icmp[1] == 0 && icmp[4] == packet[4]
                && icmp[5] == packet[5] && icmp[6] == packet[6] && icmp[7] == packet[7])
                co_return sentAt.nsecsElapsed() / 1000;
            continue; // every other ICMP message of the machine: read on
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            co_return kNoReply;
        // Counted from the sending, so unrelated messages do not extend the wait: woken after 400
        // ms, it waits 600 more.
        const qint64 remaining = kEchoTimeout.count() - sentAt.elapsed();
        if (remaining <= 0)
            co_return kNoReply;
        wake.start(int(remaining));
        co_await wake;
        if (!self)
            co_return kNotProbed;
    }
}

} // namespace corvanta
