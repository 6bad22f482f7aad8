#pragma once

#include <QHostAddress>

#include <array>
#include <cstddef>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvanta::icmp_echo {

// An ICMP echo request as the client's ping sockets and the tunnel
// service's raw socket send it: the header (type, code, checksum,
// identifier, sequence) and a short payload.
constexpr quint8 kRequestV4 = 8;
constexpr quint8 kReplyV4 = 0;
constexpr quint8 kRequestV6 = 128;
constexpr quint8 kReplyV6 = 129;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kPacketSize = kHeaderSize + 16;
using Packet = std::array<quint8, kPacketSize>;

// A request with its identifier and sequence; the checksum is left to the
// kernel (ping sockets, ICMPv6) or to the caller.
inline Packet echoRequest(bool v6, quint16 identifier, quint16 sequence) {
    Packet packet{};
    packet[0] = v6 ? kRequestV6 : kRequestV4;
    packet[4] = quint8(identifier >> 8);
    packet[5] = quint8(identifier & 0xff);
    packet[6] = quint8(sequence >> 8);
    packet[7] = quint8(sequence & 0xff);
    for (std::size_t i = kHeaderSize; i < packet.size(); ++i)
        packet[i] = quint8(i);
    return packet;
}

// `address` as a socket address in *to; its size.
inline socklen_t socketAddress(const QHostAddress &address, sockaddr_storage *to) {
    *to = sockaddr_storage{};
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(to);
        v6->sin6_family = AF_INET6;
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&v6->sin6_addr, bytes.c, sizeof(bytes.c));
        return sizeof(sockaddr_in6);
    }
    auto *v4 = reinterpret_cast<sockaddr_in *>(to);
    v4->sin_family = AF_INET;
    v4->sin_addr.s_addr = htonl(address.toIPv4Address());
    return sizeof(sockaddr_in);
}

// Closes a socket when it goes out of scope.
class SocketCloser {
public:
    explicit SocketCloser(int fd) : fd_(fd) {}
    ~SocketCloser() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SocketCloser(const SocketCloser &) = delete;
    SocketCloser &operator=(const SocketCloser &) = delete;

private:
    int fd_;
};

} // namespace corvanta::icmp_echo
