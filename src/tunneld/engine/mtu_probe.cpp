/*
 * Measures how large a packet can travel to a host and back, using echo requests that must not be
 * fragmented. The probe opens one PingSocket in the given namespace, tries the floor, then the
 * ceiling, and halves the gap when the first is answered and the second is not. One sequence
 * counter runs through all attempts, so a reply is matched to its own request. Between checks the
 * coroutine suspends, leaving the thread's event loop free to run.
 */
#include "tunneld/engine/mtu_probe.h"

#include "tunneld/engine/network_namespace.h"

#include <QCoroTimer>
#include <QElapsedTimer>

#include <cerrno>
#include <cstring>

#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace corvanta {
namespace {

constexpr int kTries = 3;
constexpr auto kAnswerWithin = 300ms;
// Sizes closer than this are not told apart.
constexpr int kResolution = 4;

// An ICMP echo socket connected to the target; the kernel fills in the
// identifier and the checksum.
class PingSocket {
public:
    PingSocket(const QString &netns, const QHostAddress &target) : ipv6_(target.protocol() == QAbstractSocket::IPv6Protocol) {
        // A socket stays in the namespace it was created in, so the thread has to be there for
        // this constructor alone. Nothing suspends while it is switched, so no other coroutine
        // runs in the wrong namespace.
        NetnsScope scope(netns);
        if (!scope.error().isEmpty()) {
            error_ = scope.error();
            return;
        }
        fd_ = ::socket(ipv6_ ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, ipv6_ ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP));
        if (fd_ < 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        // "Don't fragment", whatever the kernel learnt of the path so far.
        const int probe = ipv6_ ? IPV6_PMTUDISC_PROBE : IP_PMTUDISC_PROBE;
        ::setsockopt(fd_, ipv6_ ? IPPROTO_IPV6 : IPPROTO_IP, ipv6_ ? IPV6_MTU_DISCOVER : IP_MTU_DISCOVER, &probe, sizeof probe);
        sockaddr_storage address{};
        socklen_t length = 0;
        if (ipv6_) {
            auto *in6 = reinterpret_cast<sockaddr_in6 *>(&address);
            in6->sin6_family = AF_INET6;
            const Q_IPV6ADDR bytes = target.toIPv6Address();
            std::memcpy(&in6->sin6_addr, bytes.c, 16);
            length = sizeof *in6;
        } else {
            auto *in4 = reinterpret_cast<sockaddr_in *>(&address);
            in4->sin_family = AF_INET;
            in4->sin_addr.s_addr = htonl(target.toIPv4Address());
            length = sizeof *in4;
        }
        if (::connect(fd_, reinterpret_cast<sockaddr *>(&address), length) != 0) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PingSocket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PingSocket(const PingSocket &) = delete;
    PingSocket &operator=(const PingSocket &) = delete;

    const QString &error() const { return error_; }

    // One echo request that makes a packet of `size` bytes; false when it
    // could not leave (larger than the link takes).
    bool send(int size, quint16 sequence) {
        // The size includes the IP header, which the kernel adds: 1420 bytes means an ICMP message
        // of 1400 over IPv4 and 1380 over IPv6. The message is at least its own 8-byte header.
        const int headers = ipv6_ ? 40 : 20;
        QByteArray packet(qMax(8, size - headers), '\0');
        packet[0] = char(ipv6_ ? ICMP6_ECHO_REQUEST : ICMP_ECHO);
        packet[6] = char(sequence >> 8);
        packet[7] = char(sequence & 0xff);
        return ::send(fd_, packet.constData(), size_t(packet.size()), 0) == packet.size();
    }

    // Whether an echo reply with `sequence` has arrived.
    bool answered(quint16 sequence) {
        char buffer[128];
        bool seen = false;
        for (;;) {
            // MSG_TRUNC returns the real length of a reply longer than the buffer; the fields read
            // here lie in its first 8 bytes. Reading on until recv fails, as it does on an empty
            // queue, also discards late replies to earlier requests.
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_TRUNC);
            if (n < 0)
                return seen;
            const quint8 reply = ipv6_ ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY;
            if (n >= 8 && quint8(buffer[0]) == reply && (quint16(quint8(buffer[6])) << 8 | quint8(buffer[7])) == sequence)
                seen = true;
        }
    }

private:
    bool ipv6_ = false;
    int fd_ = -1;
    QString error_;
};

} // namespace

QCoro::Task<MtuProbeResult> probePathMtu(QString netns, QHostAddress target, int ceiling, int floor) {
    PingSocket socket(netns, target);
    if (!socket.error().isEmpty())
        co_return MtuProbeResult{0, QStringLiteral("no echo requests can be sent (") + socket.error() + QLatin1Char(')')};
    quint16 sequence = 0;
    auto comesThrough = [&](int size) -> QCoro::Task<bool> {
        for (int i = 0; i < kTries; ++i) {
            // A fresh number for each try keeps a late reply to an earlier one from counting for
            // this size.
            const quint16 ours = ++sequence;
            if (!socket.send(size, ours))
                co_return false;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < std::chrono::milliseconds(kAnswerWithin).count()) {
                co_await QCoro::sleepFor(5ms);
                if (socket.answered(ours))
                    co_return true;
            }
        }
        co_return false;
    };
    // Without an answer at the smallest size, silence at larger ones would say nothing about the
    // MTU.
    if (!co_await comesThrough(floor))
        co_return MtuProbeResult{0, target.toString() + QStringLiteral(" does not answer echo requests")};
    if (co_await comesThrough(ceiling))
        co_return MtuProbeResult{ceiling, QString()};
    int good = floor;
    int lost = ceiling;
    // The size in good was answered, the one in lost was not. From 1280 and 1420 on a path that
    // takes 1400: 1350 and 1385 pass, 1402 is lost, 1393, 1397 and 1399 pass; the gap is then 3
    // and 1399 is returned.
    while (lost - good > kResolution) {
        const int size = good + (lost - good) / 2;
        if (co_await comesThrough(size))
            good = size;
        else
            lost = size;
    }
    co_return MtuProbeResult{good, QString()};
}

} // namespace corvanta
