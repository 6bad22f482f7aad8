/*
 * Talks to the tunnel's userspace daemon over its Unix socket and watches for the end of a tunnel.
 * Both daemon calls go through one exchange of request and answer with a time limit: one sums up
 * the state of the peers, the other reads the endpoints and sets them again. The watcher turns
 * kernel events on a process descriptor and a netlink socket into signals, and reports the end
 * once, whichever source sees it first.
 */
#include "platform/linux/tunnel_watch.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434
#endif

namespace corvanta {
namespace {

// The monotonic clock, so that setting the system time neither stretches nor cuts a time limit.
qint64 monotonicMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Sends `request` to the daemon on `socketPath` and yields its whole answer
// (which ends with an empty line); no value when there is none in time.
std::optional<QByteArray> exchange(const QString &socketPath, const QByteArray &request, int timeoutMs) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    // The path must leave room for the ending zero, which the zeroed address already holds.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // One deadline covers connecting, sending and receiving together, so a daemon that answers in
    // small pieces cannot extend the wait.
    const qint64 deadline = monotonicMs() + timeoutMs;
    // Waits until the socket is ready for `events`; false at the time limit.
    auto ready = [&](short events) {
        for (;;) {
            const qint64 left = deadline - monotonicMs();
            if (left <= 0)
                return false;
            // The time left is worked out anew on each round, so a poll interrupted by a signal
            // does not start the full wait again.
            pollfd p{fd, events, 0};
            const int n = ::poll(&p, 1, int(left));
            if (n > 0)
                return true;
            if (n < 0 && errno != EINTR)
                return false;
        }
    };
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (!ok && errno == EINPROGRESS && ready(POLLOUT)) {
        // The socket also becomes writable when connecting has failed; SO_ERROR tells which of the
        // two it was.
        int error = 0;
        socklen_t length = sizeof error;
        ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    QByteArray answer;
    if (ok) {
        qsizetype sent = 0;
        while (ok && sent < request.size()) {
            // MSG_NOSIGNAL: if the daemon has closed its end, send fails with EPIPE instead of
            // SIGPIPE ending the process.
            const ssize_t n = ::send(fd, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (n < 0 && (errno == EAGAIN || errno == EINTR))
                ok = ready(POLLOUT);
            else
                ok = false;
        }
    }
    // The answer is a list of key=value lines that ends with an empty line.
    while (ok && !answer.endsWith("\n\n") && answer.size() < (1 << 20)) {
        char buffer[4096];
        // Reading stops at the empty line without waiting for the daemon to close the connection.
        // The loop's limit of 1 MiB bounds an answer that never ends.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, n);
        else if (n < 0 && (errno == EAGAIN || errno == EINTR))
            ok = ready(POLLIN);
        else
            ok = false;
    }
    ::close(fd);
    // A failed connection, a time limit, an early close and an overlong answer all end up here,
    // since none of them leaves the closing empty line.
    if (!answer.endsWith("\n\n"))
        return std::nullopt;
    return answer;
}

// Whether the answer says the request succeeded ("errno=0").
bool succeeded(const QByteArray &answer) {
    return answer.contains("errno=0\n");
}

} // namespace

// The answer lists the peers one after the other. Byte counts are added up and the newest
// handshake wins: peers with rx_bytes 100 and 250 give 350.
std::optional<WgDeviceStatus> readDeviceStatus(const QString &socketPath, int timeoutMs) {
    const auto answer = exchange(socketPath, "get=1\n\n", timeoutMs);
    if (!answer)
        return std::nullopt;
    WgDeviceStatus status;
    bool answered = false;
    for (const QByteArray &line : answer->split('\n')) {
        const int equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = line.left(equals);
        const qint64 value = line.mid(equals + 1).toLongLong();
        if (key == "last_handshake_time_sec")
            status.latestHandshake = qMax(status.latestHandshake, value);
        else if (key == "rx_bytes")
            status.rxBytes += value;
        else if (key == "tx_bytes")
            status.txBytes += value;
        else if (key == "errno")
            answered = value == 0;
    }
    // The errno line carries the daemon's verdict; without "errno=0" the figures gathered so far
    // are dropped.
    if (!answered)
        return std::nullopt;
    return status;
}

bool refreshEndpoints(const QString &socketPath, int timeoutMs) {
    const auto answer = exchange(socketPath, "get=1\n\n", timeoutMs);
    if (!answer || !succeeded(*answer))
        return false;
    QByteArray request("set=1\n");
    QByteArray peer;
    // A peer's public_key line comes before its other lines, so the last one seen names the peer
    // an endpoint belongs to. A peer without an endpoint adds nothing to the request.
    for (const QByteArray &line : answer->split('\n')) {
        if (line.startsWith("public_key="))
            peer = line;
        else if (line.startsWith("endpoint=") && !peer.isEmpty())
            request += peer + '\n' + line + '\n';
    }
    // No peer has an endpoint, so there is nothing to set, and that counts as success.
    if (request == "set=1\n")
        return true;
    // The lines already end with a line break; the one added makes the empty line that ends the
    // request.
    const auto done = exchange(socketPath, request + '\n', timeoutMs);
    return done && succeeded(*done);
}

TunnelWatch::TunnelWatch(int pid, int interfaceIndex, QObject *parent) : QObject(parent), interfaceIndex_(interfaceIndex) {
    if (pid > 0) {
        // When this fails for a reason other than ESRCH, such as a kernel without the call, the
        // process is simply not watched and watchesProcess() says so.
        processFd_ = int(::syscall(SYS_pidfd_open, pid, 0));
        if (processFd_ >= 0) {
            // A process descriptor becomes readable when the process exits.
            processNotifier_ = new QSocketNotifier(processFd_, QSocketNotifier::Read, this);
            connect(processNotifier_, &QSocketNotifier::activated, this, [this] { end(QStringLiteral("wireguard-go has ended")); });
        } else if (errno == ESRCH) {
            // The process is gone already. The signal waits for the event loop, because nobody can
            // have connected to `ended` while the constructor runs.
            QTimer::singleShot(0, this, [this] { end(QStringLiteral("wireguard-go has ended")); });
        }
    }
    if (interfaceIndex > 0) {
        linkFd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
        if (linkFd_ >= 0 && ::bind(linkFd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            ::close(linkFd_);
            // Without the subscription no events would come, so watchesInterface() has to say
            // false.
            linkFd_ = -1;
        }
        if (linkFd_ >= 0) {
            linkNotifier_ = new QSocketNotifier(linkFd_, QSocketNotifier::Read, this);
            connect(linkNotifier_, &QSocketNotifier::activated, this, &TunnelWatch::readLinkEvents);
            // Gone before the events were listened to.
            char name[IF_NAMESIZE];
            // Checked only after the socket is bound: an interface deleted before that is noticed
            // here, one deleted later sends an event. Checking first would leave a gap between the
            // two.
            if (!::if_indextoname(unsigned(interfaceIndex), name))
                QTimer::singleShot(0, this, [this] { end(QStringLiteral("the tunnel interface is gone")); });
        }
    }
}

TunnelWatch::~TunnelWatch() {
    // The notifiers go before their descriptors are closed. Left to QObject's destructor, they
    // would still be watching closed ones.
    delete processNotifier_;
    delete linkNotifier_;
    if (processFd_ >= 0)
        ::close(processFd_);
    if (linkFd_ >= 0)
        ::close(linkFd_);
}

void TunnelWatch::end(const QString &why) {
    if (ended_)
        return;
    // Set before the signal, so that `ended` is sent once even if both the process and the
    // interface go. The notifiers are switched off because the descriptor of an exited process
    // stays readable and would fire again and again.
    ended_ = true;
    if (processNotifier_)
        processNotifier_->setEnabled(false);
    if (linkNotifier_)
        linkNotifier_->setEnabled(false);
    Q_EMIT ended(why);
}

void TunnelWatch::readLinkEvents() {
    bool gone = false;
    bool changed = false;
    for (;;) {
        // Aligned for nlmsghdr, as the bytes are read in place through that type.
        alignas(nlmsghdr) char buffer[16384];
        const ssize_t n = ::recv(linkFd_, buffer, sizeof buffer, 0);
        if (n < 0) {
            // Events were lost (ENOBUFS): ask the kernel directly instead.
            if (errno == ENOBUFS) {
                char name[IF_NAMESIZE];
                gone = gone || !::if_indextoname(unsigned(interfaceIndex_), name);
                continue;
            }
            break;
        }
        if (n == 0)
            break;
        int left = int(n);
        // One read can bring several messages. NLMSG_OK checks that each fits in what is left, and
        // NLMSG_NEXT counts it off.
        for (auto *header = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(header, left); header = NLMSG_NEXT(header, left)) {
            const auto type = header->nlmsg_type;
            changed = changed || type == RTM_NEWADDR || type == RTM_DELADDR || type == RTM_NEWROUTE || type == RTM_DELROUTE;
            // The length is checked before the payload is read as an ifinfomsg.
            if (type != RTM_DELLINK || header->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
                continue;
            const auto *link = static_cast<const ifinfomsg *>(NLMSG_DATA(header));
            gone = gone || link->ifi_index == interfaceIndex_;
        }
    }
    // Reported after the queue is drained, so a burst of route changes gives one networkChanged,
    // and none when the interface itself is gone.
    if (gone)
        end(QStringLiteral("the tunnel interface is gone"));
    else if (changed)
        Q_EMIT networkChanged();
}

} // namespace corvanta
