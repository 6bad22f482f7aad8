/*
 * Waits on two kernel descriptors through the Qt event loop, one for the daemon process and one
 * for rtnetlink events, and turns them into signals. The constructor sets up whichever of the two
 * applies. Both ways of losing the tunnel meet in end(), which lets only the first reason out and
 * silences both notifiers. The object owns both descriptors until it is destroyed.
 */
#include "tunneld/engine/tunnel_watch.h"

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
#include <sys/wait.h>
#include <unistd.h>

#ifndef P_PIDFD
// Has to stay below the includes: where <sys/wait.h> declares this name as an enumerator, an
// earlier macro would break that declaration.
#define P_PIDFD 3
#endif

namespace corvanta {

TunnelWatch::TunnelWatch(int processFd, int interfaceIndex, QObject *parent)
    : QObject(parent), processFd_(processFd), interfaceIndex_(interfaceIndex) {
    if (processFd_ >= 0) {
        // A process descriptor becomes readable when the process exits.
        processNotifier_ = new QSocketNotifier(processFd_, QSocketNotifier::Read, this);
        connect(processNotifier_, &QSocketNotifier::activated, this, [this] {
            // A child of ours is reaped here; any other process is not ours to reap.
            siginfo_t info{};
            ::waitid(idtype_t(P_PIDFD), id_t(processFd_), &info, WEXITED | WNOHANG);
            // The result of waitid() is not looked at, as it fails for a process that is no child;
            // the readable descriptor is proof enough.
            end(QStringLiteral("wireguard-go has ended"));
        });
    }
    if (interfaceIndex > 0) {
        // Non-blocking because readLinkEvents() reads until nothing is left, and would otherwise
        // hang the event loop there.
        linkFd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
        if (linkFd_ >= 0 && ::bind(linkFd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            ::close(linkFd_);
            linkFd_ = -1;
        }
        if (linkFd_ >= 0) {
            linkNotifier_ = new QSocketNotifier(linkFd_, QSocketNotifier::Read, this);
            connect(linkNotifier_, &QSocketNotifier::activated, this, &TunnelWatch::readLinkEvents);
            // Gone before the events were listened to.
            char name[IF_NAMESIZE];
            // Checked after bind(), so a deletion is caught either here or as an event, with no
            // gap between. The timer puts end() off until the event loop runs, when the creator
            // has had a chance to connect to the signal.
            if (!::if_indextoname(unsigned(interfaceIndex), name))
                QTimer::singleShot(0, this, [this] { end(QStringLiteral("the tunnel interface is gone")); });
        }
    }
}

TunnelWatch::~TunnelWatch() {
    // The notifiers go before their descriptors are closed; left to QObject's child cleanup, they
    // would outlive them.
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
    ended_ = true;
    // An exited process keeps its descriptor readable, so an enabled notifier would fire again and
    // again.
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
        alignas(nlmsghdr) char buffer[16384];
        const ssize_t n = ::recv(linkFd_, buffer, sizeof buffer, 0);
        if (n < 0) {
            // Events were lost (ENOBUFS): ask the kernel directly instead.
            if (errno == ENOBUFS) {
                char name[IF_NAMESIZE];
                gone = gone || !::if_indextoname(unsigned(interfaceIndex_), name);
                continue;
            }
            // Usually EAGAIN: the queue is drained.
            break;
        }
        if (n == 0)
            break;
        int left = int(n);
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
    // A whole batch yields at most one signal. Deletion wins, since address and route events may
    // arrive along with it.
    if (gone)
        end(QStringLiteral("the tunnel interface is gone"));
    else if (changed)
        Q_EMIT networkChanged();
}

} // namespace corvanta
