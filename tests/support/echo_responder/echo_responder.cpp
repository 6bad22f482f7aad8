// Answers ICMP echo requests after a fixed delay, as a host that far away
// would: run inside a test's network namespace whose kernel no longer
// answers them itself (net.ipv4.icmp_echo_ignore_all=1).
//
//     corvanta-echo-responder --delay-ms 40
//
// Reads the requests on a raw ICMP socket and sends each reply, with the
// request's identifier, sequence and payload, once its delay is over.
// Prints "ready" once it listens; ends on SIGTERM or SIGINT.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Pending {
    Clock::time_point due;
    sockaddr_in to;
    std::vector<std::uint8_t> reply;
};

std::uint16_t checksum(const std::uint8_t *data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += std::uint32_t(data[i] << 8 | data[i + 1]);
    if (size % 2)
        sum += std::uint32_t(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return std::uint16_t(~sum);
}

} // namespace

int main(int argc, char **argv) {
    int delayMs = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--delay-ms") == 0)
            delayMs = std::atoi(argv[i + 1]);
    }
    const int fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (fd < 0) {
        std::perror("echo responder: raw socket");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::deque<Pending> pending;
    for (;;) {
        int timeout = -1;
        if (!pending.empty()) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(pending.front().due - Clock::now()).count();
            timeout = int(std::max<long long>(0, wait));
        }
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, timeout) > 0 && (watch.revents & POLLIN)) {
            std::uint8_t packet[2048];
            sockaddr_in from{};
            socklen_t fromSize = sizeof(from);
            const ssize_t size = ::recvfrom(fd, packet, sizeof(packet), 0, reinterpret_cast<sockaddr *>(&from), &fromSize);
            if (size > 0) {
                const std::size_t header = std::size_t(packet[0] & 0x0f) * 4;
                if (std::size_t(size) >= header + 8 && packet[header] == 8 && packet[header + 1] == 0) {
                    Pending reply{Clock::now() + std::chrono::milliseconds(delayMs), from,
                                  std::vector<std::uint8_t>(packet + header, packet + size)};
                    reply.reply[0] = 0; // echo reply
                    reply.reply[2] = reply.reply[3] = 0;
                    const std::uint16_t sum = checksum(reply.reply.data(), reply.reply.size());
                    reply.reply[2] = std::uint8_t(sum >> 8);
                    reply.reply[3] = std::uint8_t(sum & 0xff);
                    pending.push_back(std::move(reply));
                }
            }
        }
        while (!pending.empty() && pending.front().due <= Clock::now()) {
            const Pending &due = pending.front();
            ::sendto(fd, due.reply.data(), due.reply.size(), 0, reinterpret_cast<const sockaddr *>(&due.to), sizeof(due.to));
            pending.pop_front();
        }
    }
}
