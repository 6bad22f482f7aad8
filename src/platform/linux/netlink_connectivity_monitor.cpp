/*
 * Works out which kinds of link carry the machine's default traffic and emits changed() when that
 * set differs from last_. The event socket only wakes the object, the query socket fetches full
 * dumps. onEvents() empties the first and starts settle_, whose timeout runs refresh(). query()
 * reads links and policy rules before routes, because routes are judged by both. Off Linux the
 * answer is fixed.
 */
#include "platform/linux/netlink_connectivity_monitor.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#if defined(Q_OS_LINUX)
#include <linux/fib_rules.h>
#include <linux/if_arp.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace corvanta {

#if defined(Q_OS_LINUX)
namespace {

// Changes often come in bursts (a link going down takes its routes along):
// they are read once the burst is over.
constexpr int kSettleMs = 100;

// With groups 0 the socket blocks, as dump() waits in recv for its answers; otherwise it joins
// those multicast groups and is non-blocking. Returns -1 on failure, else a descriptor the caller
// must close.
int openRouteSocket(unsigned groups) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | (groups ? SOCK_NONBLOCK : 0), NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = groups;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends one dump request and hands every answer message to `each`. False
// when the kernel could not be asked.
template<typename Each>
bool dump(int fd, quint16 type, unsigned char family, Each each) {
    static quint32 sequence = 0;
    struct {
        nlmsghdr header;
        rtgenmsg body;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    // Answers are matched by this number: messages left unread by a dump that ended early carry an
    // older one and are skipped below.
    request.header.nlmsg_seq = ++sequence;
    request.body.rtgen_family = family;
    if (::send(fd, &request, sizeof request, 0) < 0)
        return false;
    std::vector<char> buffer(32768);
    // A dump can arrive as several datagrams, each with one or more messages, so reading goes on
    // until NLMSG_DONE.
    for (;;) {
        const ssize_t length = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (length < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        int remaining = int(length);
        for (auto *message = reinterpret_cast<nlmsghdr *>(buffer.data()); NLMSG_OK(message, remaining);
             message = NLMSG_NEXT(message, remaining)) {
            if (message->nlmsg_seq != request.header.nlmsg_seq)
                continue;
            if (message->nlmsg_type == NLMSG_DONE)
                return true;
            if (message->nlmsg_type == NLMSG_ERROR)
                return false;
            each(message);
        }
    }
}

struct Link {
    unsigned short type = 0;
    QString name;
    QByteArray kind; // IFLA_INFO_KIND: "wireguard", "tun", "veth", ...
};

// The tunnel test comes first because a tap device has kind "tun" but type ARPHRD_ETHER, and would
// otherwise pass as ethernet.
ConnectionKind kindOf(const Link &link) {
    if (link.kind == "wireguard" || link.kind == "tun" || link.type == ARPHRD_NONE || link.type == ARPHRD_TUNNEL
        || link.type == ARPHRD_TUNNEL6)
        return ConnectionKind::vpn;
    if (link.type == ARPHRD_ETHER) {
        if (!link.name.isEmpty() && QFileInfo::exists(QStringLiteral("/sys/class/net/%1/wireless").arg(link.name)))
            return ConnectionKind::wifi;
        return ConnectionKind::ethernet;
    }
    return ConnectionKind::other;
}

} // namespace

NetlinkConnectivityMonitor::NetlinkConnectivityMonitor(QObject *parent)
    : ConnectivityMonitor(parent), eventSocket_(openRouteSocket(RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE)),
      querySocket_(openRouteSocket(0)) {
    // Both sockets are opened by now, so a change during this first reading waits in the event
    // socket until the notifier sees it. The result seeds last_ without a signal.
    last_ = query();
    if (!isActive())
        return;
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &NetlinkConnectivityMonitor::refresh);
    notifier_ = std::make_unique<QSocketNotifier>(eventSocket_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &NetlinkConnectivityMonitor::onEvents);
}

NetlinkConnectivityMonitor::~NetlinkConnectivityMonitor() {
    // The notifier goes before its descriptor is closed, or it would watch a number that may
    // already belong to something else.
    notifier_.reset();
    if (eventSocket_ >= 0)
        ::close(eventSocket_);
    if (querySocket_ >= 0)
        ::close(querySocket_);
}

void NetlinkConnectivityMonitor::onEvents() {
    // What changed does not matter: the table is read again afterwards.
    char buffer[8192];
    // Reads until nothing is left, or the notifier would fire again at once. An overflowed socket
    // buffer also ends the loop, but settle_ still starts and the full state is read, so lost
    // messages do not matter.
    while (::recv(eventSocket_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    // start() restarts a running timer: events at 0, 60 and 90 ms lead to one refresh at about 190
    // ms.
    settle_.start();
}

void NetlinkConnectivityMonitor::refresh() {
    const QList<ConnectionKind> kinds = query();
    if (kinds == last_)
        return;
    last_ = kinds;
    Q_EMIT changed(kinds);
}

// Gives the distinct kinds in sorted order, none alone when no default route is found, or other
// alone when links or routes cannot be read.
QList<ConnectionKind> NetlinkConnectivityMonitor::query() const {
    if (querySocket_ < 0)
        return {ConnectionKind::other};
    QHash<int, Link> links;
    const bool linksRead = dump(querySocket_, RTM_GETLINK, AF_UNSPEC, [&](nlmsghdr *message) {
        if (message->nlmsg_type != RTM_NEWLINK)
            return;
        auto *info = static_cast<ifinfomsg *>(NLMSG_DATA(message));
        Link link;
        link.type = info->ifi_type;
        int length = int(IFLA_PAYLOAD(message));
        for (auto *attribute = IFLA_RTA(info); RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
            if (attribute->rta_type == IFLA_IFNAME) {
                link.name = QString::fromUtf8(static_cast<const char *>(RTA_DATA(attribute)));
            } else if (attribute->rta_type == IFLA_LINKINFO) {
                int nested = int(RTA_PAYLOAD(attribute));
                for (auto *item = static_cast<rtattr *>(RTA_DATA(attribute)); RTA_OK(item, nested); item = RTA_NEXT(item, nested))
                    if (item->rta_type == IFLA_INFO_KIND)
                        link.kind = QByteArray(static_cast<const char *>(RTA_DATA(item)));
            }
        }
        links.insert(info->ifi_index, link);
    });

    // The tables that policy rules send traffic to: a tunnel that takes all
    // traffic often puts its default route into a table of its own, picked
    // by a rule. The main and default tables are always consulted.
    QSet<unsigned> tables{RT_TABLE_MAIN, RT_TABLE_DEFAULT};
    for (const unsigned char family : {AF_INET, AF_INET6}) {
        dump(querySocket_, RTM_GETRULE, family, [&](nlmsghdr *message) {
            if (message->nlmsg_type != RTM_NEWRULE)
                return;
            auto *rule = static_cast<fib_rule_hdr *>(NLMSG_DATA(message));
            if (rule->action != FR_ACT_TO_TBL)
                return;
            // The header field has eight bits, so a table such as 1000 is given in FRA_TABLE,
            // which overrides it.
            unsigned table = rule->table;
            int length = int(message->nlmsg_len - NLMSG_LENGTH(sizeof(fib_rule_hdr)));
            for (auto *attribute = reinterpret_cast<rtattr *>(reinterpret_cast<char *>(rule) + NLMSG_ALIGN(sizeof(fib_rule_hdr)));
                 RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
                if (attribute->rta_type == FRA_TABLE)
                    table = *static_cast<const quint32 *>(RTA_DATA(attribute));
            }
            if (table != RT_TABLE_LOCAL && table != RT_TABLE_UNSPEC)
                tables.insert(table);
        });
    }

    QList<ConnectionKind> kinds;
    const auto add = [&kinds](ConnectionKind kind) {
        if (!kinds.contains(kind))
            kinds << kind;
    };
    // A default route is 0/0; the two halves 0/1 and 128/1 (or ::/1 and
    // 8000::/1) together take all traffic as well, ahead of it: tunnels that
    // leave the default route alone add those.
    struct Halves {
        int seen = 0; // bit 0: the lower half, bit 1: the upper half
        QList<ConnectionKind> kinds;
    };
    // Keyed by family and table, so a lower half in one table never pairs with an upper half in
    // another.
    QHash<QPair<int, unsigned>, Halves> halves;
    // A family whose table cannot be read (IPv6 switched off) has no routes.
    bool routesRead = false;
    for (const unsigned char family : {AF_INET, AF_INET6}) {
        // dump() stands left of || so that IPv6 is still read after IPv4 succeeded; the other way
        // round it would be skipped.
        routesRead = dump(querySocket_, RTM_GETROUTE, family, [&](nlmsghdr *message) {
            if (message->nlmsg_type != RTM_NEWROUTE)
                return;
            auto *route = static_cast<rtmsg *>(NLMSG_DATA(message));
            if (route->rtm_dst_len > 1 || route->rtm_type != RTN_UNICAST)
                return;
            int length = int(RTM_PAYLOAD(message));
            unsigned table = route->rtm_table;
            // Stays 0 for a route without RTA_OIF, such as a multipath one; no link has that
            // index, so the kind becomes other.
            int outgoing = 0;
            int upperHalf = 0;
            for (auto *attribute = RTM_RTA(route); RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length)) {
                if (attribute->rta_type == RTA_TABLE)
                    table = *static_cast<const quint32 *>(RTA_DATA(attribute));
                else if (attribute->rta_type == RTA_OIF)
                    outgoing = *static_cast<const int *>(RTA_DATA(attribute));
                else if (attribute->rta_type == RTA_DST && RTA_PAYLOAD(attribute) > 0)
                    upperHalf = (*static_cast<const unsigned char *>(RTA_DATA(attribute)) & 0x80) ? 1 : 0;
            }
            if (!tables.contains(table))
                return;
            const ConnectionKind kind = links.contains(outgoing) ? kindOf(links.value(outgoing)) : ConnectionKind::other;
            if (route->rtm_dst_len == 0) {
                add(kind);
                return;
            }
            Halves &pair = halves[qMakePair(int(route->rtm_family), table)];
            // 0/1 sets bit 0 (seen = 1), 128/1 adds bit 1 (seen = 3); a half alone stays at 1 or 2
            // and is left out below.
            pair.seen |= 1 << upperHalf;
            if (!pair.kinds.contains(kind))
                pair.kinds << kind;
        }) || routesRead;
    }
    for (const Halves &pair : std::as_const(halves)) {
        if (pair.seen == 3) {
            for (ConnectionKind kind : pair.kinds)
                add(kind);
        }
    }
    // Tested before the empty case, so a failed reading is not reported as being offline.
    if (!linksRead || !routesRead)
        return {ConnectionKind::other};
    if (kinds.isEmpty())
        return {ConnectionKind::none};
    // The order of discovery depends on the route dump; sorting lets refresh() compare with ==
    // without false changes.
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

#else

// Without netlink last_ stays other and refresh() does nothing, so changed() is not emitted from
// here.
NetlinkConnectivityMonitor::NetlinkConnectivityMonitor(QObject *parent) : ConnectivityMonitor(parent), last_{ConnectionKind::other} {}
NetlinkConnectivityMonitor::~NetlinkConnectivityMonitor() = default;
void NetlinkConnectivityMonitor::onEvents() {}
void NetlinkConnectivityMonitor::refresh() {}
QList<ConnectionKind> NetlinkConnectivityMonitor::query() const { return last_; }

#endif

} // namespace corvanta
