#pragma once

#include "platform/linux/wg_config.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct nlmsghdr;

namespace corvanta {

// A policy routing rule as a tunnel adds it: packets go to `table`, with
// `invertMark` only those without the firewall mark `fwMark`, with a
// `destination` only those to it; a `suppressPrefixLength` of 0 skips the
// table's default routes.
struct RoutingRule {
    bool ipv6 = false;
    int table = 0;
    int fwMark = 0;        // 0: any packet
    bool invertMark = false;
    int suppressPrefixLength = -1;
    std::optional<WgPrefix> destination;

    // "IPv4 rule not fwmark 51820 table 51820", as the tunnel's steps name it.
    QString text() const;
};

// The route-netlink socket of one network namespace, for the changes a tunnel
// makes: its link, its addresses, routes in a table of its own and policy
// rules. Each request waits for the kernel's answer; nothing runs a command.
class Rtnetlink {
public:
    // The namespace of the calling thread, or the named one (/run/netns).
    // Raises Error when the socket cannot be opened there.
    explicit Rtnetlink(const QString &netns = {});
    ~Rtnetlink();
    Rtnetlink(const Rtnetlink &) = delete;
    Rtnetlink &operator=(const Rtnetlink &) = delete;

    struct Link {
        int index = 0;
        bool up = false;
        int mtu = 0;
    };
    // No value when there is no link of that name.
    std::optional<Link> link(const QString &name) const;

    // Each of these yields 0, or the error number the kernel answered with.
    int createLink(const QString &name, const QByteArray &kind);
    int deleteLink(int index);
    int setUp(int index, int mtu);
    int addAddress(int index, const WgPrefix &address);
    int addRoute(int index, const WgPrefix &destination, int table);
    int deleteRoute(int index, const WgPrefix &destination, int table);
    // A route that answers "unreachable", at the table's last place (a
    // metric of its own), for what must not leave elsewhere when the link's
    // own route is gone.
    int addUnreachableRoute(const WgPrefix &destination, int table);
    int deleteUnreachableRoute(const WgPrefix &destination, int table);
    bool hasUnreachableRoute(const WgPrefix &destination, int table) const;
    int addRule(const RoutingRule &rule);
    int deleteRule(const RoutingRule &rule);

    // The MTU on the way to `destination` for packets with the firewall mark
    // `fwMark`: the route's own, or else its outgoing link's. 0 when there is
    // no route.
    int pathMtu(const QHostAddress &destination, int fwMark) const;

    bool hasAddress(int index, const WgPrefix &address) const;
    bool hasRoute(int index, const WgPrefix &destination, int table) const;
    bool hasRule(const RoutingRule &rule) const;

private:
    class Message;
    int request(Message &message) const;
    // Sends a dump request and hands each answer to `each`; false when the
    // dump could not be read whole.
    bool dump(Message &message, const std::function<void(const nlmsghdr *)> &each) const;
    int routeRequest(int type, int flags, int index, const WgPrefix &destination, int table);
    int ruleRequest(int type, int flags, const RoutingRule &rule);

    int fd_ = -1;
    mutable unsigned sequence_ = 0;
};

} // namespace corvanta
