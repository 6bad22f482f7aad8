/*
 * Reads and changes links, addresses, routes and policy rules through one route-netlink socket,
 * opened in a chosen network namespace and tied to it from then on. Message builds a request in a
 * fixed buffer, and dump() sends it and hands the matching answers to a callback. The changing
 * methods go through request(), which yields 0 or a positive errno value; the lookups read the
 * answers themselves. The lookups for routes and rules compare the fields that the adding methods
 * write, so both sides have to change together. Nothing locks the socket or the sequence number:
 * one exchange has to end before the next begins.
 */
#include "tunneld/engine/rtnetlink.h"

#include "core/errors.h"
#include "tunneld/engine/network_namespace.h"

#include <cerrno>
#include <cstring>

#include <linux/fib_rules.h>
#include <linux/if.h>
#include <linux/if_addr.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvanta {
namespace {

// An address's bytes as the kernel takes them: 4 or 16, network order.
QByteArray addressBytes(const QHostAddress &address) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 value = address.toIPv4Address();
        const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    }
    const Q_IPV6ADDR value = address.toIPv6Address();
    return QByteArray(reinterpret_cast<const char *>(value.c), 16);
}

// The attributes that follow a message's fixed part of `fixedSize` bytes.
template <typename Each>
void forEachAttribute(const nlmsghdr *header, size_t fixedSize, Each each) {
    // Attributes start after the netlink header and the aligned fixed part: for the 12 bytes of
    // rtmsg that is 16 + 12 = 28. The data passed to the callback is a view into the receive
    // buffer, not a copy, and must not be kept once dump() moves on.
    const int offset = int(NLMSG_SPACE(fixedSize));
    int left = int(header->nlmsg_len) - offset;
    for (auto *attribute = reinterpret_cast<const rtattr *>(reinterpret_cast<const char *>(header) + offset); RTA_OK(attribute, left);
         attribute = RTA_NEXT(attribute, left))
        each(attribute->rta_type, QByteArray::fromRawData(static_cast<const char *>(RTA_DATA(attribute)), int(RTA_PAYLOAD(attribute))));
}

// The metric of unreachable routes: after any other route of the table.
constexpr quint32 kUnreachableMetric = 0xfffffff0;

// Reads a number in host byte order; memcpy because the data need not be aligned. Fewer than four
// bytes count as 0.
quint32 u32(const QByteArray &data) {
    quint32 value = 0;
    if (data.size() >= 4)
        std::memcpy(&value, data.constData(), 4);
    return value;
}

} // namespace

// Mark and table are written in decimal, the main table by name, and parts that are not set are
// left out. Mark 51820, inverted, with table 51820 gives "IPv4 rule not fwmark 51820 table 51820".
QString RoutingRule::text() const {
    QString text = ipv6 ? QStringLiteral("IPv6 rule") : QStringLiteral("IPv4 rule");
    if (destination)
        text += QStringLiteral(" to ") + destination->text();
    if (fwMark != 0)
        text += (invertMark ? QStringLiteral(" not fwmark ") : QStringLiteral(" fwmark ")) + QString::number(fwMark);
    text += table == RT_TABLE_MAIN ? QStringLiteral(" table main") : QStringLiteral(" table ") + QString::number(table);
    if (suppressPrefixLength >= 0)
        text += QStringLiteral(" suppress_prefixlength ") + QString::number(suppressPrefixLength);
    return text;
}

// One request: the netlink header, the fixed part of its kind, attributes.
class Rtnetlink::Message {
public:
    // The length is rounded up at the end so that the first attribute starts on a netlink
    // boundary. The zeroed buffer also makes the padding between attributes zero.
    Message(int type, int flags, const void *fixed, size_t fixedSize) {
        std::memset(buffer_, 0, sizeof buffer_);
        header()->nlmsg_type = quint16(type);
        header()->nlmsg_flags = quint16(NLM_F_REQUEST | flags);
        header()->nlmsg_len = NLMSG_LENGTH(fixedSize);
        std::memcpy(NLMSG_DATA(header()), fixed, fixedSize);
        header()->nlmsg_len = NLMSG_ALIGN(header()->nlmsg_len);
    }
    nlmsghdr *header() { return reinterpret_cast<nlmsghdr *>(buffer_); }

    // Appends one attribute at the current end. rta_len counts its header and data without
    // padding, while the message grows by the padded size: 5 bytes of data give rta_len 9 and move
    // the end by 12. What would not fit in the buffer raises Error before anything is written.
    void add(int type, const void *data, size_t size) {
        const size_t offset = header()->nlmsg_len;
        if (offset + RTA_SPACE(size) > sizeof buffer_)
            throw Error(QStringLiteral("A network request grew too large"));
        auto *attribute = reinterpret_cast<rtattr *>(buffer_ + offset);
        attribute->rta_type = quint16(type);
        attribute->rta_len = quint16(RTA_LENGTH(size));
        if (size > 0)
            std::memcpy(RTA_DATA(attribute), data, size);
        header()->nlmsg_len = quint32(offset + RTA_SPACE(size));
    }
    void add(int type, quint32 value) { add(type, &value, sizeof value); }
    void add(int type, const QByteArray &bytes) { add(type, bytes.constData(), size_t(bytes.size())); }
    // A nested attribute: begin() yields the place that end() closes.
    size_t begin(int type) {
        // The nested attribute starts out as a bare header of 4 bytes. Attributes added before
        // end() land behind it, and end() sets its length to cover them: a 9-byte value inside
        // takes 16 bytes padded, so the outer length becomes 20.
        const size_t offset = header()->nlmsg_len;
        add(type, nullptr, 0);
        return offset;
    }
    void end(size_t offset) {
        reinterpret_cast<rtattr *>(buffer_ + offset)->rta_len = quint16(header()->nlmsg_len - offset);
    }

private:
    alignas(nlmsghdr) char buffer_[1024];
};

Rtnetlink::Rtnetlink(const QString &netns) {
    // A socket stays in the namespace it was created in, so the scope is needed only here; the
    // other methods work from whatever namespace their thread is in. require() comes before
    // socket(), or a failed switch would open the socket in the wrong namespace.
    NetnsScope scope(netns);
    scope.require();
    fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd_ < 0)
        throw Error(QStringLiteral("Could not open a route-netlink socket: ") + QString::fromLocal8Bit(std::strerror(errno)));
    // The port id stays 0, which lets the kernel assign a unique one.
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    if (::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
        // close() may overwrite errno, so it is saved first. The destructor does not run for a
        // constructor that throws, hence the explicit close.
        const int error = errno;
        ::close(fd_);
        throw Error(QStringLiteral("Could not open a route-netlink socket: ") + QString::fromLocal8Bit(std::strerror(error)));
    }
    // The kernel's answer says why a request was refused; it never takes long.
    const int on = 1;
    ::setsockopt(fd_, SOL_NETLINK, NETLINK_EXT_ACK, &on, sizeof on);
    // Without a limit, recv() would block forever on an answer that never comes. After five
    // seconds it fails instead and dump() returns false.
    const timeval limit{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

Rtnetlink::~Rtnetlink() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Reading ends at NLMSG_DONE for a list, or at NLMSG_ERROR, which with error 0 is a plain
// acknowledgement. A request that is no dump therefore needs NLM_F_ACK, or a successful one would
// wait for the time limit. False means that sending or receiving failed or that a dump was
// refused. A refused plain request still returns true: its error reaches only the callback.
bool Rtnetlink::dump(Message &message, const std::function<void(const nlmsghdr *)> &each) const {
    nlmsghdr *header = message.header();
    // A new number for each request lets the loop tell its own answers from late ones still queued
    // in the socket.
    header->nlmsg_seq = ++sequence_;
    // (NLM_F_EXCL of a new object shares a bit with NLM_F_DUMP.)
    const bool isDump = (header->nlmsg_flags & NLM_F_DUMP) == NLM_F_DUMP && !(header->nlmsg_flags & NLM_F_CREATE);
    if (::send(fd_, header, header->nlmsg_len, 0) < 0)
        return false;
    for (;;) {
        alignas(nlmsghdr) char buffer[32768];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // One datagram can hold several messages, and a long list can take several datagrams, so
        // only an end message leaves the outer loop.
        int left = int(n);
        for (auto *answer = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(answer, left); answer = NLMSG_NEXT(answer, left)) {
            if (answer->nlmsg_seq != header->nlmsg_seq)
                continue; // an answer to an earlier request that gave up
            if (answer->nlmsg_type == NLMSG_DONE)
                return true;
            if (answer->nlmsg_type == NLMSG_ERROR) {
                const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(answer));
                each(answer);
                // For a dump, error 0 is no end: the list goes on until NLMSG_DONE.
                if (!isDump || error->error != 0)
                    return error->error == 0 || !isDump;
                continue;
            }
            each(answer);
        }
    }
}

// The kernel reports errors as negative numbers, so -EEXIST comes back as EEXIST and success as 0.
int Rtnetlink::request(Message &message) const {
    message.header()->nlmsg_flags |= NLM_F_ACK;
    // Stays when no acknowledgement could be read. The kernel may have made the change even so.
    int result = EIO;
    dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type == NLMSG_ERROR)
            result = -static_cast<const nlmsgerr *>(NLMSG_DATA(answer))->error;
    });
    return result;
}

std::optional<Rtnetlink::Link> Rtnetlink::link(const QString &name) const {
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    Message message(RTM_GETLINK, 0, &info, sizeof info);
    message.add(IFLA_IFNAME, name.toLocal8Bit() + '\0');
    // Stays empty when there is no such link and also when the exchange failed; the caller cannot
    // tell the two apart.
    std::optional<Link> found;
    // The link's description alone does not end dump(); the acknowledgement after it does.
    message.header()->nlmsg_flags |= NLM_F_ACK;
    dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWLINK || answer->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
            return;
        const auto *shown = static_cast<const ifinfomsg *>(NLMSG_DATA(answer));
        Link link;
        link.index = shown->ifi_index;
        link.up = shown->ifi_flags & IFF_UP;
        forEachAttribute(answer, sizeof(ifinfomsg), [&](int type, const QByteArray &data) {
            if (type == IFLA_MTU)
                link.mtu = int(u32(data));
        });
        found = link;
    });
    return found;
}

// Asks the kernel which route it would take to the destination. An MTU set on that route wins;
// otherwise the MTU of its outgoing link counts. With no MTU on the route and link 2 at 1500, the
// result is 1500; with no route found it is 0.
int Rtnetlink::pathMtu(const QHostAddress &destination, int fwMark) const {
    const bool ipv6 = destination.protocol() == QAbstractSocket::IPv6Protocol;
    rtmsg route{};
    route.rtm_family = ipv6 ? AF_INET6 : AF_INET;
    // The full length asks about this one host, not about a prefix.
    route.rtm_dst_len = ipv6 ? 128 : 32;
    Message message(RTM_GETROUTE, NLM_F_ACK, &route, sizeof route);
    message.add(RTA_DST, addressBytes(destination));
    // The lookup then follows the same policy rules as packets that carry the mark, which may lead
    // to another table and link than unmarked ones.
    if (fwMark != 0)
        message.add(RTA_MARK, quint32(fwMark));
    int mtu = 0;
    int index = 0;
    dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWROUTE || answer->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
            return;
        forEachAttribute(answer, sizeof(rtmsg), [&](int type, const QByteArray &data) {
            if (type == RTA_OIF) {
                index = int(u32(data));
            } else if (type == RTA_METRICS) {
                // The metrics are a list of attributes inside the attribute, with RTAX_ numbers as
                // their types.
                int left = int(data.size());
                for (auto *metric = reinterpret_cast<const rtattr *>(data.constData()); RTA_OK(metric, left); metric = RTA_NEXT(metric, left)) {
                    if (metric->rta_type == RTAX_MTU && RTA_PAYLOAD(metric) >= 4)
                        std::memcpy(&mtu, RTA_DATA(metric), 4);
                }
            }
        });
    });
    // Without an outgoing link there is nothing further to ask, and mtu is still 0 then.
    if (mtu > 0 || index <= 0)
        return mtu;
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    info.ifi_index = index;
    Message linkMessage(RTM_GETLINK, NLM_F_ACK, &info, sizeof info);
    dump(linkMessage, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWLINK || answer->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
            return;
        forEachAttribute(answer, sizeof(ifinfomsg), [&](int type, const QByteArray &data) {
            if (type == IFLA_MTU)
                mtu = int(u32(data));
        });
    });
    return mtu;
}

int Rtnetlink::createLink(const QString &name, const QByteArray &kind) {
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    // NLM_F_EXCL makes a name already in use fail with EEXIST instead of changing the existing
    // link.
    Message message(RTM_NEWLINK, NLM_F_CREATE | NLM_F_EXCL, &info, sizeof info);
    message.add(IFLA_IFNAME, name.toLocal8Bit() + '\0');
    const size_t linkInfo = message.begin(IFLA_LINKINFO);
    message.add(IFLA_INFO_KIND, kind);
    message.end(linkInfo);
    return request(message);
}

int Rtnetlink::deleteLink(int index) {
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    info.ifi_index = index;
    Message message(RTM_DELLINK, 0, &info, sizeof info);
    return request(message);
}

int Rtnetlink::setUp(int index, int mtu) {
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    info.ifi_index = index;
    // ifi_change is the mask of flags to touch: only IFF_UP is set, and the link's other flags
    // stay as they are.
    info.ifi_flags = IFF_UP;
    info.ifi_change = IFF_UP;
    Message message(RTM_NEWLINK, 0, &info, sizeof info);
    message.add(IFLA_MTU, quint32(mtu));
    return request(message);
}

int Rtnetlink::addAddress(int index, const WgPrefix &address) {
    ifaddrmsg info{};
    info.ifa_family = address.isIpv6() ? AF_INET6 : AF_INET;
    info.ifa_prefixlen = quint8(address.length);
    info.ifa_index = quint32(index);
    Message message(RTM_NEWADDR, NLM_F_CREATE | NLM_F_EXCL, &info, sizeof info);
    // Local address and peer address are the same, which means that the address has no separate
    // peer.
    message.add(IFA_LOCAL, addressBytes(address.address));
    message.add(IFA_ADDRESS, addressBytes(address.address));
    return request(message);
}

// Reads the addresses of the family and picks out link, prefix length and address here. False also
// when the list could not be read, so it does not prove that the address is absent.
bool Rtnetlink::hasAddress(int index, const WgPrefix &address) const {
    ifaddrmsg info{};
    info.ifa_family = address.isIpv6() ? AF_INET6 : AF_INET;
    Message message(RTM_GETADDR, NLM_F_DUMP, &info, sizeof info);
    const QByteArray wanted = addressBytes(address.address);
    bool found = false;
    const bool read = dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWADDR || answer->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg)))
            return;
        const auto *shown = static_cast<const ifaddrmsg *>(NLMSG_DATA(answer));
        if (int(shown->ifa_index) != index || shown->ifa_prefixlen != address.length)
            return;
        forEachAttribute(answer, sizeof(ifaddrmsg), [&](int type, const QByteArray &data) {
            // IPv4 answers usually carry both attributes, IPv6 ones without a peer only
            // IFA_ADDRESS, so either may match.
            if ((type == IFA_LOCAL || type == IFA_ADDRESS) && data == wanted)
                found = true;
        });
    });
    return read && found;
}

// Shared by adding and deleting. An `index` of 0 or less stands for an unreachable route, which
// has no link.
int Rtnetlink::routeRequest(int type, int flags, int index, const WgPrefix &destination, int table) {
    rtmsg route{};
    route.rtm_family = destination.isIpv6() ? AF_INET6 : AF_INET;
    route.rtm_dst_len = quint8(destination.length);
    // The header's table field has 8 bits and could not hold a table such as 51820; the number
    // goes into RTA_TABLE instead.
    route.rtm_table = RT_TABLE_UNSPEC;
    if (type == RTM_NEWROUTE) {
        route.rtm_protocol = RTPROT_BOOT;
        // A route through the link itself, without a gateway; without a
        // link, one that answers "unreachable".
        route.rtm_scope = destination.isIpv6() || index <= 0 ? RT_SCOPE_UNIVERSE : RT_SCOPE_LINK;
        route.rtm_type = index > 0 ? RTN_UNICAST : RTN_UNREACHABLE;
    } else {
        // For a deletion this scope matches any, as do the type and protocol left at 0. The route
        // is found by table, destination, and link or metric.
        route.rtm_scope = RT_SCOPE_NOWHERE;
    }
    Message message(type, flags, &route, sizeof route);
    message.add(RTA_TABLE, quint32(table));
    // A default route has length 0 and goes without RTA_DST.
    if (destination.length > 0)
        message.add(RTA_DST, addressBytes(destination.address));
    // The lower metric wins among routes to the same prefix, so an unreachable route takes effect
    // only once the others are gone. In a deletion, the metric keeps a link's route to the same
    // destination from being taken for it.
    if (index > 0)
        message.add(RTA_OIF, quint32(index));
    else
        message.add(RTA_PRIORITY, kUnreachableMetric);
    return request(message);
}

int Rtnetlink::addUnreachableRoute(const WgPrefix &destination, int table) {
    return routeRequest(RTM_NEWROUTE, NLM_F_CREATE | NLM_F_EXCL, 0, destination, table);
}

int Rtnetlink::deleteUnreachableRoute(const WgPrefix &destination, int table) {
    return routeRequest(RTM_DELROUTE, 0, 0, destination, table);
}

bool Rtnetlink::hasUnreachableRoute(const WgPrefix &destination, int table) const {
    rtmsg route{};
    route.rtm_family = destination.isIpv6() ? AF_INET6 : AF_INET;
    Message message(RTM_GETROUTE, NLM_F_DUMP, &route, sizeof route);
    // The kernel leaves RTA_DST out for a default route, so an empty value is expected there, not
    // an address of zeros.
    const QByteArray wanted = destination.length > 0 ? addressBytes(destination.address) : QByteArray();
    bool found = false;
    const bool read = dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWROUTE || answer->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
            return;
        const auto *shown = static_cast<const rtmsg *>(NLMSG_DATA(answer));
        if (shown->rtm_dst_len != destination.length || shown->rtm_type != RTN_UNREACHABLE)
            return;
        // The 8-bit field serves only until RTA_TABLE, which carries the full number, replaces it.
        int shownTable = shown->rtm_table;
        QByteArray shownDestination;
        forEachAttribute(answer, sizeof(rtmsg), [&](int type, const QByteArray &data) {
            if (type == RTA_TABLE)
                shownTable = int(u32(data));
            else if (type == RTA_DST)
                shownDestination = QByteArray(data.constData(), data.size());
        });
        found = found || (shownTable == table && shownDestination == wanted);
    });
    return read && found;
}

int Rtnetlink::addRoute(int index, const WgPrefix &destination, int table) {
    return routeRequest(RTM_NEWROUTE, NLM_F_CREATE | NLM_F_EXCL, index, destination, table);
}

int Rtnetlink::deleteRoute(int index, const WgPrefix &destination, int table) {
    return routeRequest(RTM_DELROUTE, 0, index, destination, table);
}

// Table, link and destination must all match; metric, scope and type are not compared. As with the
// other lookups, a list that could not be read gives false.
bool Rtnetlink::hasRoute(int index, const WgPrefix &destination, int table) const {
    rtmsg route{};
    route.rtm_family = destination.isIpv6() ? AF_INET6 : AF_INET;
    Message message(RTM_GETROUTE, NLM_F_DUMP, &route, sizeof route);
    const QByteArray wanted = destination.length > 0 ? addressBytes(destination.address) : QByteArray();
    bool found = false;
    const bool read = dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWROUTE || answer->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
            return;
        const auto *shown = static_cast<const rtmsg *>(NLMSG_DATA(answer));
        if (shown->rtm_dst_len != destination.length)
            return;
        int shownTable = shown->rtm_table;
        int shownIndex = 0;
        QByteArray shownDestination;
        forEachAttribute(answer, sizeof(rtmsg), [&](int type, const QByteArray &data) {
            if (type == RTA_TABLE)
                shownTable = int(u32(data));
            else if (type == RTA_OIF)
                shownIndex = int(u32(data));
            else if (type == RTA_DST)
                shownDestination = QByteArray(data.constData(), data.size());
        });
        // The list is read to its end, so a later route that differs must not clear an earlier
        // match.
        found = found || (shownTable == table && shownIndex == index && shownDestination == wanted);
    });
    return read && found;
}

int Rtnetlink::ruleRequest(int type, int flags, const RoutingRule &rule) {
    fib_rule_hdr header{};
    header.family = rule.ipv6 ? AF_INET6 : AF_INET;
    header.action = FR_ACT_TO_TBL;
    // Tables up to 255 fit the header, such as 254 for main. A larger one is left unspecified
    // there, and FRA_TABLE below carries the number in either case.
    header.table = rule.table < 256 ? quint8(rule.table) : quint8(RT_TABLE_UNSPEC);
    // The kernel inverts the whole match of the rule, a destination included, not the mark alone.
    if (rule.invertMark)
        header.flags |= FIB_RULE_INVERT;
    if (rule.destination)
        header.dst_len = quint8(rule.destination->length);
    Message message(type, flags, &header, sizeof header);
    message.add(FRA_TABLE, quint32(rule.table));
    if (rule.destination)
        message.add(FRA_DST, addressBytes(rule.destination->address));
    if (rule.fwMark != 0)
        message.add(FRA_FWMARK, quint32(rule.fwMark));
    // 0 is a real value, so a negative one means "not set". With 0, a rule for the main table
    // ignores default routes found there, while more specific routes still apply.
    if (rule.suppressPrefixLength >= 0)
        message.add(FRA_SUPPRESS_PREFIXLEN, quint32(rule.suppressPrefixLength));
    return request(message);
}

// No priority is sent, so the kernel picks one ahead of the rules added this way before. The order
// of the calls thus decides which rule is consulted first.
int Rtnetlink::addRule(const RoutingRule &rule) {
    return ruleRequest(RTM_NEWRULE, NLM_F_CREATE | NLM_F_EXCL, rule);
}

int Rtnetlink::deleteRule(const RoutingRule &rule) {
    return ruleRequest(RTM_DELRULE, 0, rule);
}

// Compares everything that ruleRequest() writes. The priority is not looked at, since the kernel
// chose it.
bool Rtnetlink::hasRule(const RoutingRule &rule) const {
    const QByteArray wanted = rule.destination ? addressBytes(rule.destination->address) : QByteArray();
    const int wantedLength = rule.destination ? rule.destination->length : 0;
    fib_rule_hdr header{};
    header.family = rule.ipv6 ? AF_INET6 : AF_INET;
    Message message(RTM_GETRULE, NLM_F_DUMP, &header, sizeof header);
    bool found = false;
    const bool read = dump(message, [&](const nlmsghdr *answer) {
        if (answer->nlmsg_type != RTM_NEWRULE || answer->nlmsg_len < NLMSG_LENGTH(sizeof(fib_rule_hdr)))
            return;
        const auto *shown = static_cast<const fib_rule_hdr *>(NLMSG_DATA(answer));
        int table = shown->table;
        int mark = 0;
        // The default for a rule without the attribute. A reported 0xffffffff also turns into -1
        // below, so both compare equal to a rule that sets no suppression.
        int suppress = -1;
        QByteArray destination;
        forEachAttribute(answer, sizeof(fib_rule_hdr), [&](int type, const QByteArray &data) {
            if (type == FRA_DST)
                destination = data;
            else if (type == FRA_TABLE)
                table = int(u32(data));
            else if (type == FRA_FWMARK)
                mark = int(u32(data));
            else if (type == FRA_SUPPRESS_PREFIXLEN)
                suppress = int(u32(data));
        });
        const bool inverted = shown->flags & FIB_RULE_INVERT;
        found = found
                || (shown->action == FR_ACT_TO_TBL && table == rule.table && mark == rule.fwMark && inverted == rule.invertMark
                    && suppress == rule.suppressPrefixLength && shown->dst_len == wantedLength && destination == wanted);
    });
    return read && found;
}

} // namespace corvanta
