/*
 * Talks to the kernel's WireGuard over one generic netlink socket, opened in the tunnel's network
 * namespace. The constructor looks up the family number that later requests carry; configure() and
 * status() then each build a Request, number it with the next sequence_ and pass it to exchange().
 * That sends it, hands the attributes of the answers to a callback and reduces the outcome to 0 or
 * an errno value. One exchange has to end before the next begins, as they share the socket and the
 * counter.
 */
#include "tunneld/engine/wg_genl.h"

#include "core/errors.h"
#include "tunneld/engine/network_namespace.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <linux/genetlink.h>
#include <linux/netlink.h>
#include <linux/time_types.h>
#include <linux/wireguard.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvanta {
namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A generic netlink request: the netlink header, the family's header, then
// attributes, nested ones closed by end().
class Request {
public:
    // Begins with 16 bytes of netlink header and 4 of generic netlink header, so the first
    // attribute lies at byte 20. The total length stays open until finish().
    Request(quint16 family, int flags, quint8 command, quint8 version) {
        bytes_.resize(NLMSG_HDRLEN + GENL_HDRLEN, '\0');
        auto *header = reinterpret_cast<nlmsghdr *>(bytes_.data());
        header->nlmsg_type = family;
        header->nlmsg_flags = quint16(NLM_F_REQUEST | flags);
        auto *genl = reinterpret_cast<genlmsghdr *>(bytes_.data() + NLMSG_HDRLEN);
        genl->cmd = command;
        genl->version = version;
    }
    // A request of configure() holds the private key, so the bytes are zeroed on every way out,
    // exceptions included.
    ~Request() { wipe(); }
    Request(const Request &) = delete;
    Request &operator=(const Request &) = delete;

    // The stored length leaves out the padding, the buffer includes it: a quint16 has nla_len 4 +
    // 2 = 6 but takes 8 bytes, which keeps the next header aligned.
    void add(int type, const void *data, size_t size) {
        const qsizetype at = bytes_.size();
        bytes_.resize(at + qsizetype(NLA_ALIGN(NLA_HDRLEN + size)), '\0');
        // Taken after resize(), which can move the bytes.
        auto *attribute = reinterpret_cast<nlattr *>(bytes_.data() + at);
        attribute->nla_type = quint16(type);
        attribute->nla_len = quint16(NLA_HDRLEN + size);
        // memcpy() must not get a null pointer even for zero bytes, and begin() passes one.
        if (size > 0)
            std::memcpy(bytes_.data() + at + NLA_HDRLEN, data, size);
    }
    void add(int type, const QByteArray &data) { add(type, data.constData(), size_t(data.size())); }
    void addU8(int type, quint8 value) { add(type, &value, sizeof value); }
    void addU16(int type, quint16 value) { add(type, &value, sizeof value); }
    void addU32(int type, quint32 value) { add(type, &value, sizeof value); }
    // The name with its terminating zero, as the kernel's string policy wants.
    void addString(int type, const QByteArray &text) { add(type, text.constData(), size_t(text.size()) + 1); }

    // Gives an offset and not a pointer, because later additions can move the buffer.
    qsizetype begin(int type) {
        const qsizetype at = bytes_.size();
        add(type | NLA_F_NESTED, nullptr, 0);
        return at;
    }
    // The length runs from the attribute's own header to the present end of the message, so
    // everything nested has to be added before this call.
    void end(qsizetype at) { reinterpret_cast<nlattr *>(bytes_.data() + at)->nla_len = quint16(bytes_.size() - at); }

    // The finished message, with its length and sequence number.
    QByteArray &finish(unsigned sequence) {
        auto *header = reinterpret_cast<nlmsghdr *>(bytes_.data());
        header->nlmsg_len = quint32(bytes_.size());
        header->nlmsg_seq = sequence;
        // A reference, so that wipe() clears the very bytes that were sent.
        return bytes_;
    }
    void wipe() { bytes_.fill('\0'); }

private:
    QByteArray bytes_;
};

// The attributes in bytes [data, data + size), each handed to `each` with
// its type (without the nesting flags) and payload.
template <typename Each>
void forEachAttribute(const char *data, int size, Each each) {
    while (size >= int(NLA_HDRLEN)) {
        const auto *attribute = reinterpret_cast<const nlattr *>(data);
        // A length below the header's could keep the walk in place, and one beyond the rest would
        // read past the end; either stops it.
        if (attribute->nla_len < NLA_HDRLEN || attribute->nla_len > size)
            return;
        each(attribute->nla_type & NLA_TYPE_MASK, data + NLA_HDRLEN, int(attribute->nla_len - NLA_HDRLEN));
        // The last attribute may lack its padding: length 6 with 6 bytes left steps by 8, and the
        // size of -2 ends the loop.
        const int step = int(NLA_ALIGN(attribute->nla_len));
        data += step;
        size -= step;
    }
}

// Copied and not cast, as attributes are aligned to 4 bytes only, too little for 64-bit values. A
// payload that is too short gives no value, a longer one is read from its start.
template <typename Value>
std::optional<Value> scalar(const char *data, int size) {
    if (size < int(sizeof(Value)))
        return std::nullopt;
    Value value{};
    std::memcpy(&value, data, sizeof value);
    return value;
}

constexpr int kAnswerSize = 65536;

} // namespace

WgGenl::WgGenl(const QString &netns) {
    {
        // A socket stays in the namespace it was opened in, so the scope can end right after the
        // call.
        NetnsScope scope(netns);
        scope.require();
        fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_GENERIC);
    }
    const QString what = QStringLiteral("Could not open the kernel's WireGuard interface: ");
    if (fd_ < 0)
        throw Error(what + systemError(errno));
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here;
        // errno is saved before that.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw Error(what + systemError(error));
    }
    const int on = 1;
    ::setsockopt(fd_, SOL_NETLINK, NETLINK_EXT_ACK, &on, sizeof on);
    // After 5 s without an answer recv() fails, and exchange() returns that error instead of
    // waiting forever.
    const timeval limit{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

    // The family's number is the kernel's to choose: asked by its name.
    Request request(GENL_ID_CTRL, NLM_F_ACK, CTRL_CMD_GETFAMILY, 1);
    request.addString(CTRL_ATTR_FAMILY_NAME, QByteArrayLiteral(WG_GENL_NAME));
    // The callback stores the number in family_, and the acknowledgement asked for with NLM_F_ACK
    // ends the exchange.
    const int error = exchange(request.finish(++sequence_), [this](const char *data, int size) {
        forEachAttribute(data, size, [this](int type, const char *value, int length) {
            if (type == CTRL_ATTR_FAMILY_ID)
                family_ = scalar<quint16>(value, length).value_or(0);
        });
    });
    // An id too short to read becomes 0; without an error that is reported like ENOENT, as a
    // kernel without WireGuard.
    if (error != 0 || family_ == 0) {
        ::close(fd_);
        fd_ = -1;
        throw Error(what + (error == ENOENT || error == 0 ? QStringLiteral("this kernel has no WireGuard") : systemError(error)));
    }
}

WgGenl::~WgGenl() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Returns 0 or a positive errno value. A dump ends with NLMSG_DONE, a request with NLM_F_ACK by an
// NLMSG_ERROR message whose code is 0 on success; the data messages before that go to `each`.
template <typename Each>
int WgGenl::exchange(QByteArray &request, Each each) {
    const auto *sent = reinterpret_cast<const nlmsghdr *>(request.constData());
    const unsigned sequence = sent->nlmsg_seq;
    // NLM_F_DUMP is made of two bits that have other meanings singly, so both have to be set.
    const bool isDump = (sent->nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP;
    const ssize_t written = ::send(fd_, request.constData(), size_t(request.size()), 0);
    if (written < 0)
        return errno;
    // The answers of a device carry its private key: the buffer is wiped
    // before it goes.
    std::vector<char> buffer(kAnswerSize);
    // Its destructor runs on every return. Declared after the buffer, it is destroyed first, while
    // the bytes still exist.
    struct Wipe {
        std::vector<char> &buffer;
        ~Wipe() { ::explicit_bzero(buffer.data(), buffer.size()); }
    } wipe{buffer};
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        int left = int(n);
        // One datagram can hold several messages; NLMSG_NEXT lowers `left`, and NLMSG_OK stops at
        // an incomplete one.
        for (auto *header = reinterpret_cast<const nlmsghdr *>(buffer.data()); NLMSG_OK(header, left); header = NLMSG_NEXT(header, left)) {
            // An answer to an earlier exchange that timed out can still arrive; it carries a lower
            // number and is passed over.
            if (header->nlmsg_seq != sequence)
                continue;
            if (header->nlmsg_type == NLMSG_ERROR) {
                const auto code = scalar<int>(static_cast<const char *>(NLMSG_DATA(header)), int(header->nlmsg_len - NLMSG_HDRLEN));
                // The kernel sends errno values negated: -22 becomes 22, and the 0 of an
                // acknowledgement stays 0.
                return code ? -*code : EIO;
            }
            if (header->nlmsg_type == NLMSG_DONE) {
                // A dump that failed tells why in its last message.
                const auto code = scalar<int>(static_cast<const char *>(NLMSG_DATA(header)), int(header->nlmsg_len - NLMSG_HDRLEN));
                return code && *code < 0 ? -*code : 0;
            }
            // Keeps the payload size passed on below from becoming negative.
            if (header->nlmsg_len < NLMSG_HDRLEN + GENL_HDRLEN)
                return EIO;
            each(static_cast<const char *>(NLMSG_DATA(header)) + GENL_HDRLEN, int(header->nlmsg_len - NLMSG_HDRLEN - GENL_HDRLEN));
            // Where an acknowledgement is still due, reading goes on; returning here would leave
            // it queued in the socket.
            if (!isDump && !(header->nlmsg_flags & NLM_F_MULTI) && !(sent->nlmsg_flags & NLM_F_ACK))
                return 0;
        }
    }
}

// Sends the key, the mark and the one peer in a single request. Gives an empty text on success,
// otherwise the reason, which names no key.
QString WgGenl::configure(const QString &name, const WgConfig &config, const QHostAddress &endpoint, int fwMark) {
    QByteArray privateKey = QByteArray::fromBase64(config.privateKey.toLatin1());
    const QByteArray publicKey = QByteArray::fromBase64(config.peerPublicKey.toLatin1());
    // fromBase64() skips characters it does not know, so a damaged key mostly shows as a wrong
    // length; the right one is 32 bytes, or 44 characters of Base64.
    if (privateKey.size() != WG_KEY_LEN || publicKey.size() != WG_KEY_LEN) {
        privateKey.fill('\0');
        return QStringLiteral("a key is not of WireGuard's length");
    }
    Request request(family_, NLM_F_ACK, WG_CMD_SET_DEVICE, WG_GENL_VERSION);
    request.addString(WGDEVICE_A_IFNAME, name.toLocal8Bit());
    request.add(WGDEVICE_A_PRIVATE_KEY, privateKey);
    privateKey.fill('\0');
    request.addU32(WGDEVICE_A_FWMARK, quint32(fwMark));
    // Drops the peers set before, so a repeated call leaves just this one.
    request.addU32(WGDEVICE_A_FLAGS, WGDEVICE_F_REPLACE_PEERS);

    const qsizetype peers = request.begin(WGDEVICE_A_PEERS);
    const qsizetype peer = request.begin(0);
    request.add(WGPEER_A_PUBLIC_KEY, publicKey);
    request.addU32(WGPEER_A_FLAGS, WGPEER_F_REPLACE_ALLOWEDIPS);
    if (endpoint.protocol() == QAbstractSocket::IPv6Protocol) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(config.endpointPort);
        const Q_IPV6ADDR bytes = endpoint.toIPv6Address();
        std::memcpy(&address.sin6_addr, bytes.c, sizeof address.sin6_addr);
        // An address without a scope gives 0.
        address.sin6_scope_id = endpoint.scopeId().toUInt();
        request.add(WGPEER_A_ENDPOINT, &address, sizeof address);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(config.endpointPort);
        address.sin_addr.s_addr = htonl(endpoint.toIPv4Address());
        request.add(WGPEER_A_ENDPOINT, &address, sizeof address);
    }
    request.addU16(WGPEER_A_PERSISTENT_KEEPALIVE_INTERVAL, quint16(config.persistentKeepalive));
    const qsizetype allowed = request.begin(WGPEER_A_ALLOWEDIPS);
    for (const WgPrefix &prefix : config.allowedIps) {
        // An IPv4 range takes 4 + 8 + 8 + 8 = 28 bytes and an IPv6 one 4 + 8 + 20 + 8 = 40, so the
        // limit below leaves room for roughly 2300 or 1600 of them.
        const qsizetype one = request.begin(0);
        if (prefix.isIpv6()) {
            const Q_IPV6ADDR bytes = prefix.address.toIPv6Address();
            request.addU16(WGALLOWEDIP_A_FAMILY, AF_INET6);
            request.add(WGALLOWEDIP_A_IPADDR, bytes.c, sizeof bytes.c);
        } else {
            const quint32 bytes = htonl(prefix.address.toIPv4Address());
            request.addU16(WGALLOWEDIP_A_FAMILY, AF_INET);
            request.add(WGALLOWEDIP_A_IPADDR, &bytes, sizeof bytes);
        }
        request.addU8(WGALLOWEDIP_A_CIDR_MASK, quint8(prefix.length));
        request.end(one);
    }
    // Nothing is added between these calls, so all three attributes end at the same byte, behind
    // the last range.
    request.end(allowed);
    request.end(peer);
    request.end(peers);

    QByteArray &message = request.finish(++sequence_);
    // Attribute lengths have 16 bits. In a longer message end() may have cut them, so it is not
    // sent.
    if (message.size() > 0xffff) {
        request.wipe();
        return QStringLiteral("the peer has too many allowed ranges");
    }
    // Only the acknowledgement matters here, so the callback takes nothing.
    const int error = exchange(message, [](const char *, int) {});
    request.wipe();
    if (error != 0)
        return QStringLiteral("the kernel refused the configuration of ") + name + QStringLiteral(": ") + systemError(error);
    return QString();
}

std::optional<UapiStatus> WgGenl::status(const QString &name) {
    Request request(family_, NLM_F_DUMP, WG_CMD_GET_DEVICE, WG_GENL_VERSION);
    request.addString(WGDEVICE_A_IFNAME, name.toLocal8Bit());
    UapiStatus status;
    bool answered = false;
    // Every message of the dump runs this callback on the same `status`, so peers and byte counts
    // add up. A dump that ends without any message gives no value, even when its error is 0.
    const int error = exchange(request.finish(++sequence_), [&](const char *data, int size) {
        answered = true;
        forEachAttribute(data, size, [&](int type, const char *value, int length) {
            if (type == WGDEVICE_A_FWMARK) {
                status.fwMark = int(scalar<quint32>(value, length).value_or(0));
            } else if (type == WGDEVICE_A_PEERS) {
                // A device with many peers comes in several messages; ours has one.
                forEachAttribute(value, length, [&](int, const char *peer, int peerLength) {
                    ++status.peers;
                    forEachAttribute(peer, peerLength, [&](int field, const char *fieldValue, int fieldLength) {
                        if (field == WGPEER_A_LAST_HANDSHAKE_TIME) {
                            // The newest handshake of all peers counts: 100 and 250 give 250. The
                            // nanoseconds are dropped.
                            const auto time = scalar<__kernel_timespec>(fieldValue, fieldLength);
                            if (time)
                                status.latestHandshake = qMax(status.latestHandshake, qint64(time->tv_sec));
                        } else if (field == WGPEER_A_RX_BYTES) {
                            status.rxBytes += qint64(scalar<quint64>(fieldValue, fieldLength).value_or(0));
                        } else if (field == WGPEER_A_TX_BYTES) {
                            status.txBytes += qint64(scalar<quint64>(fieldValue, fieldLength).value_or(0));
                        }
                    });
                });
            }
        });
    });
    if (error != 0 || !answered)
        return std::nullopt;
    return status;
}

} // namespace corvanta
