/*
 * Talks to a WireGuard daemon over its Unix control socket in a text protocol of key=value lines.
 * Each request opens its own connection, sends the text and reads until the empty line that ends
 * the answer, all within one time limit. On top of this, the device's status is read, its
 * configuration is set, and the endpoints it reports are set again. Finding the process behind the
 * socket needs no request: the kernel gives its id for a bare connection. Failures come back as
 * return values (no value, false, an error text or 0).
 */
#include "tunneld/engine/wg_uapi.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace corvanta {
namespace {

// Monotonic, so that a change of the wall clock neither stretches nor cuts short a time limit.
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
    // The path must leave room for its terminating zero, which the zeroed structure supplies; a
    // longer one is refused, not cut, since a cut path would name another socket.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // One deadline covers connecting, sending and receiving: with a limit of 1000 ms, a connect
    // that waits 300 ms leaves 700 ms for the rest.
    const qint64 deadline = monotonicMs() + timeoutMs;
    // Waits until the socket is ready for `events`; false at the time limit.
    auto ready = [&](short events) {
        for (;;) {
            const qint64 left = deadline - monotonicMs();
            if (left <= 0)
                return false;
            pollfd p{fd, events, 0};
            const int n = ::poll(&p, 1, int(left));
            // An error or hang-up also counts as ready; the send or recv that follows then reports
            // it.
            if (n > 0)
                return true;
            // An interrupted wait goes round again with the time left worked out anew.
            if (n < 0 && errno != EINTR)
                return false;
        }
    };
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (!ok && errno == EINPROGRESS && ready(POLLOUT)) {
        int error = 0;
        socklen_t length = sizeof error;
        // Being writable only means that the connect has ended; SO_ERROR tells whether it
        // succeeded.
        ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    QByteArray answer;
    if (ok) {
        qsizetype sent = 0;
        while (ok && sent < request.size()) {
            // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE could end
            // the process.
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
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, n);
        else if (n < 0 && (errno == EAGAIN || errno == EINTR))
            ok = ready(POLLIN);
        else
            ok = false;
    }
    ::close(fd);
    // A peer that closes early, a timeout or an answer that reaches 1 MiB without its empty line
    // ends up here, so callers never see a partial answer.
    if (!answer.endsWith("\n\n"))
        return std::nullopt;
    return answer;
}

// Whether the answer says the request succeeded ("errno=0").
bool succeeded(const QByteArray &answer) {
    return answer.contains("errno=0\n");
}

// A key of the configuration in the form the socket takes: hex, not base64.
QByteArray hexKey(const QString &base64) {
    QByteArray key = QByteArray::fromBase64(base64.toLatin1());
    QByteArray hex = key.toHex();
    // Wipes the decoded key; the hex copy returned is the caller's to wipe.
    key.fill('\0');
    return hex;
}

} // namespace


std::optional<UapiStatus> readDeviceStatus(const QString &socketPath, int timeoutMs) {
    const auto answer = exchange(socketPath, uapi::kGetRequest, timeoutMs);
    if (!answer)
        return std::nullopt;
    try {
        return uapi::parseGetReply(*answer);
    } catch (const UapiError &) {
        // An answer that cannot be parsed looks to the caller like no answer.
        return std::nullopt;
    }
}

// Reads the peers' endpoints and sends the same values back. The request has no replace_peers, so
// it leaves the peer list in place.
bool refreshEndpoints(const QString &socketPath, int timeoutMs) {
    const auto answer = exchange(socketPath, uapi::kGetRequest, timeoutMs);
    if (!answer || !succeeded(*answer))
        return false;
    QByteArray request("set=1\n");
    QByteArray peer;
    for (const QByteArray &line : answer->split('\n')) {
        // A peer's public_key line comes before its other lines, so the last one seen tells whose
        // endpoint follows. A peer without an endpoint adds nothing to the request.
        if (line.startsWith("public_key="))
            peer = line;
        else if (line.startsWith("endpoint=") && !peer.isEmpty())
            request += peer + '\n' + line + '\n';
    }
    // With no endpoint to set there is nothing to send, which counts as success.
    if (request == "set=1\n")
        return true;
    const auto done = exchange(socketPath, request + '\n', timeoutMs);
    return done && succeeded(*done);
}


QString configureDevice(const QString &socketPath, const WgConfig &config, const QHostAddress &endpoint, int fwMark, int timeoutMs) {
    // The brackets keep the colons of an IPv6 address apart from the one before the port.
    const QString host = endpoint.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + endpoint.toString() + QLatin1Char(']')
                                                                              : endpoint.toString();
    QByteArray privateKey = hexKey(config.privateKey);
    // Order matters: the device's own settings come before the first public_key, and what follows
    // that line applies to that peer. replace_peers drops earlier peers, so the one given here is
    // the only one left.
    QByteArray request = "set=1\nprivate_key=" + privateKey + "\nfwmark=" + QByteArray::number(fwMark)
                         + "\nreplace_peers=true\npublic_key=" + hexKey(config.peerPublicKey) + "\nendpoint=" + host.toLatin1() + ':'
                         + QByteArray::number(config.endpointPort) + "\npersistent_keepalive_interval="
                         + QByteArray::number(config.persistentKeepalive) + "\nreplace_allowed_ips=true\n";
    for (const WgPrefix &prefix : config.allowedIps)
        request += "allowed_ip=" + prefix.text().toLatin1() + '\n';
    // The empty line ends the request; the daemon reads on until it gets it.
    request += '\n';
    const auto answer = exchange(socketPath, request, timeoutMs);
    // The key leaves no copy behind in this process's memory.
    request.fill('\0');
    // Wiped before the answer is looked at, so that no early return below skips it.
    privateKey.fill('\0');
    if (!answer)
        return QStringLiteral("wireguard-go did not answer on ") + socketPath;
    if (!succeeded(*answer)) {
        const int at = answer->indexOf("errno=");
        // Skips the six characters of "errno=" and takes the rest of the line: "errno=-22" gives
        // "-22".
        const QByteArray code = at < 0 ? QByteArray("?") : answer->mid(at + 6).split('\n').value(0);
        return QStringLiteral("wireguard-go refused the configuration (errno=") + QString::fromLatin1(code) + QLatin1Char(')');
    }
    return QString();
}

// Yields the process id of the listener on the socket, or 0 when there is none. A socket file left
// behind by a dead daemon refuses the connection and so gives 0 too.
int socketOwner(const QString &socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return 0;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    int pid = 0;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) {
        ucred peer{};
        socklen_t length = sizeof peer;
        // For a connecting socket, the kernel reports the credentials recorded when the other side
        // called listen.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0)
            pid = peer.pid;
    }
    ::close(fd);
    return pid;
}

} // namespace corvanta
