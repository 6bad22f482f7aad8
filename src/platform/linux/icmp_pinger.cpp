/*
 * Sends one ICMP echo request per call and waits for its reply without blocking the event loop. A
 * call passes the target and interface checks, takes a send slot, sleeps until it comes, then
 * opens a socket of its own, sends, and reads until a match, an error or the time-out. Calls share
 * only the clock, the next slot, the sequence counter and the sent count. The object may be
 * destroyed while a call is suspended, so a guarded pointer is tested after each wait.
 */
#include "platform/linux/icmp_pinger.h"

#include "core/log.h"
#include "platform/linux/icmp_echo.h"
#include "platform/linux/linux_adapter_stats.h"

#include <QCoroTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvanta {
namespace {

using namespace icmp_echo;

// Only a single host's unicast address is asked: no broadcast, multicast or
// unspecified address, nothing of another family.
bool isUsableTarget(const QHostAddress &address) {
    if (address.isNull() || address.isMulticast() || address.isBroadcast())
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return address.toIPv4Address() != 0;
    // A null or unknown-protocol address ends up false here as well, since it is neither family.
    return address.protocol() == QAbstractSocket::IPv6Protocol && address != QHostAddress(QHostAddress::AnyIPv6);
}

EchoResult outcome(EchoResult::Outcome kind) {
    EchoResult result;
    result.outcome = kind;
    return result;
}

} // namespace

// Slots are measured on this clock, so it has to run before the first ping.
IcmpPinger::IcmpPinger(std::chrono::milliseconds spacing, QObject *parent) : QObject(parent), spacing_(spacing) {
    clock_.start();
}

QCoro::Task<EchoResult> IcmpPinger::ping(EchoRequest request) {
    QPointer<IcmpPinger> self(this);
    if (!isUsableTarget(request.address))
        co_return outcome(EchoResult::Outcome::NotSent);
    // An empty name is allowed and leaves the socket unbound.
    if (!request.interfaceName.isEmpty() && !LinuxAdapterStats::isValidInterfaceName(request.interfaceName))
        co_return outcome(EchoResult::Outcome::NotSent);

    // The next free slot is taken now, so that requests go out in the order asked.
    const qint64 now = clock_.elapsed();
    // With 250 ms spacing, three calls at 1000 ms get slots 1000, 1250 and 1500 and sleep 0, 250
    // and 500 ms. After an idle stretch the maximum is the present time, so unused slots do not
    // add up to a burst.
    const qint64 slot = std::max(now, nextSlot_);
    nextSlot_ = slot + spacing_.count();
    const quint16 sequence = ++sequence_;
    if (slot > now) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(slot - now));
        if (!self)
            co_return outcome(EchoResult::Outcome::NotSent);
    }
    // Asked after the sleep, because the wish may have lapsed meanwhile; the slot stays spent.
    if (request.stillWanted && !request.stillWanted())
        co_return outcome(EchoResult::Outcome::NotSent);

    const bool v6 = request.address.protocol() == QAbstractSocket::IPv6Protocol;
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, v6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP));
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EPROTONOSUPPORT || error == EAFNOSUPPORT)
            co_return outcome(EchoResult::Outcome::NotAllowed);
        log::debug(QStringLiteral("Ping: no socket: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
        co_return outcome(EchoResult::Outcome::NotSent);
    }
    // Declared before the notifier, so it is destroyed after it and the descriptor is still open
    // while the notifier watches it.
    const SocketCloser closer(fd);
    if (!request.interfaceName.isEmpty()) {
        const QByteArray name = request.interfaceName.toLatin1();
        if (::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, name.constData(), socklen_t(name.size())) != 0) {
            log::debug(QStringLiteral("Ping: cannot bind to %1: %2")
                           .arg(request.interfaceName, QString::fromLocal8Bit(std::strerror(errno))));
            co_return outcome(EchoResult::Outcome::NotSent);
        }
    }

    // The kernel puts in the identifier of the socket.
    const Packet packet = echoRequest(v6, 0, sequence);
    sockaddr_storage target{};
    const socklen_t targetSize = socketAddress(request.address, &target);
    QElapsedTimer sentAt;
    sentAt.start();
    if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr *>(&target), targetSize) < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            co_return outcome(EchoResult::Outcome::NotAllowed);
        // No route, or the network already knows the host cannot be reached.
        co_return outcome(EchoResult::Outcome::NoReply);
    }
    // Counted only once sendto has succeeded.
    ++sent_;

    // Woken by the socket becoming readable or by the time-out, whichever is first.
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    QTimer wake;
    wake.setSingleShot(true);
    // Both events end in the timer firing, so the loop has a single thing to await; a start with 0
    // replaces the time still left.
    connect(&readable, &QSocketNotifier::activated, &wake, [&wake] { wake.start(0); });
    const qint64 limit = request.timeout.count();
    const quint8 replyType = v6 ? kReplyV6 : kReplyV4;
    for (;;) {
        std::array<quint8, 512> reply{};
        const ssize_t size = ::recv(fd, reply.data(), reply.size(), MSG_DONTWAIT);
        // The cast keeps the comparison signed; otherwise a size of -1 would pass as a huge
        // number. Bytes 6 and 7 hold the sequence, high byte first: 258 is 1 and 2.
        if (size >= qsizetype(kHeaderSize) && reply[0] == replyType && reply[6] == packet[6] && reply[7] == packet[7]) {
            EchoResult result;
            result.outcome = EchoResult::Outcome::Reply;
            result.roundTrip = std::chrono::microseconds(sentAt.nsecsElapsed() / 1000);
            co_return result;
        }
        if (size >= 0 || errno == EINTR)
            continue; // another packet (an old reply, a stray): read on
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            co_return outcome(EchoResult::Outcome::NoReply); // an error the network reported
        // Only the rest of the limit is waited: of 1000 ms with 400 gone, 600. The socket is read
        // before this test, so a reply already there at the deadline still counts.
        const qint64 remaining = limit - sentAt.elapsed();
        if (remaining <= 0)
            co_return outcome(EchoResult::Outcome::NoReply);
        wake.start(int(remaining));
        co_await wake;
        if (!self)
            co_return outcome(EchoResult::Outcome::NotSent);
    }
}

} // namespace corvanta
