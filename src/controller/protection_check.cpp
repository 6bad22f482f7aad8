/*
 * Checks whether traffic really goes through the tunnel and words the outcome for the user. check
 * asks for the tunnel's report and the public address, then gathers four points in a fixed order:
 * address, DNS, IPv6 and kill switch. The DNS and IPv6 points rest on outgoingInterface, which
 * asks the Linux kernel for the route to an address and gives the interface to compare with the
 * tunnel's. running_ counts the checks under way, and generation_ decides whose result is kept.
 * Since check and checkDns are coroutines, each looks after a wait whether the object still
 * exists.
 */
#include "controller/protection_check.h"

#include "core/errors.h"
#include "core/language.h"
#include "core/log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCoroAbstractSocket>
#include <QPointer>
#include <QRandomGenerator>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/time.h>
#endif

namespace corvanta {
namespace {

// A DNS question for the root zone's name servers ("." NS): answered by any
// resolver, and it names nothing of the user's.
QByteArray dnsQuestion(quint16 id) {
    QByteArray query;
    // The id goes high byte first, as DNS wants it: 0x1234 becomes 0x12, 0x34. The lengths given
    // to the appends below are needed because the literals hold zero bytes, at which a plain C
    // string would end. The whole question is 17 bytes: a header of 12 and 5 for the question
    // itself.
    query.append(char(id >> 8)).append(char(id & 0xff));
    query.append("\x01\x00", 2);                 // recursion desired
    query.append("\x00\x01\x00\x00\x00\x00\x00\x00", 8); // one question
    query.append("\x00", 1);                     // the root name
    query.append("\x00\x02\x00\x01", 4);         // NS, IN
    return query;
}

// Whether `reply` is an answer to the question `id`: its id, the answer bit.
bool answers(const QByteArray &reply, quint16 id) {
    // A DNS header is 12 bytes, so the size test also guards the three reads after it. The
    // response code is not looked at: a server that refuses the question has still been reached.
    return reply.size() >= 12 && quint8(reply.at(0)) == (id >> 8) && quint8(reply.at(1)) == (id & 0xff) && (quint8(reply.at(2)) & 0x80);
}

// The tunnel interface's index in the namespace the client runs in; 0 when
// it is not there.
int interfaceIndex(const QString &name) {
#if defined(Q_OS_UNIX)
    // IF_NAMESIZE counts the closing zero, so a name of that length cannot exist. if_nametoindex
    // gives 0 for an unknown name, and no real interface has index 0, which is why callers test
    // for it.
    return name.isEmpty() || name.size() >= IF_NAMESIZE ? 0 : int(::if_nametoindex(name.toLocal8Bit().constData()));
#else
    Q_UNUSED(name);
    return 0;
#endif
}

QString interfaceName(int index) {
#if defined(Q_OS_UNIX)
    char name[IF_NAMESIZE] = {};
    // The interface can vanish between the route look-up and this call; its number is shown then.
    return ::if_indextoname(unsigned(index), name) ? QString::fromLocal8Bit(name) : QString::number(index);
#else
    return QString::number(index);
#endif
}

QString kindName(ProtectionPoint::Kind kind) {
    switch (kind) {
    case ProtectionPoint::Kind::address:
        return QCoreApplication::translate("ProtectionCheck", "Public address");
    case ProtectionPoint::Kind::dns:
        return QCoreApplication::translate("ProtectionCheck", "DNS");
    case ProtectionPoint::Kind::ipv6:
        return QCoreApplication::translate("ProtectionCheck", "IPv6");
    case ProtectionPoint::Kind::killSwitch:
        return QCoreApplication::translate("ProtectionCheck", "Kill switch");
    }
    return {};
}

// What the summary says of a failed point.
QString failureName(const ProtectionPoint &point) {
    // Only meant for points that are not held. An unchecked point of a kind without its own
    // wording here falls through to the second switch.
    if (point.unchecked) {
        switch (point.kind) {
        case ProtectionPoint::Kind::dns:
            return QCoreApplication::translate("ProtectionCheck", "DNS could not be checked");
        case ProtectionPoint::Kind::killSwitch:
            return QCoreApplication::translate("ProtectionCheck", "the kill switch could not be checked");
        case ProtectionPoint::Kind::address:
            return QCoreApplication::translate("ProtectionCheck", "the address before connecting is not known");
        default:
            break;
        }
    }
    switch (point.kind) {
    case ProtectionPoint::Kind::address:
        return QCoreApplication::translate("ProtectionCheck", "the public address did not change");
    case ProtectionPoint::Kind::dns:
        return QCoreApplication::translate("ProtectionCheck", "DNS goes outside the VPN");
    case ProtectionPoint::Kind::ipv6:
        return QCoreApplication::translate("ProtectionCheck", "IPv6 goes outside the VPN");
    case ProtectionPoint::Kind::killSwitch:
        return QCoreApplication::translate("ProtectionCheck", "the kill switch's rules are missing");
    }
    return {};
}

} // namespace

QString dnsMechanismText(const QString &mechanism) {
    if (mechanism == QLatin1String("resolved"))
        return QStringLiteral("systemd-resolved");
    if (mechanism == QLatin1String("resolvconf"))
        return QStringLiteral("resolvconf");
    if (mechanism == QLatin1String("file"))
        return QStringLiteral("/etc/resolv.conf");
    if (mechanism == QLatin1String("redirect"))
        return QCoreApplication::translate("ProtectionCheck", "redirection by the firewall table");
    // Any other value ends here, an empty one included. A mechanism the service newly reports
    // needs a line above, or it is shown as "none".
    return QCoreApplication::translate("ProtectionCheck", "none");
}

bool ProtectionResult::allHeld() const {
    // all_of is true for an empty list, so the first test is what keeps a result without points,
    // as from a check that ended early, from reading as protected.
    return !points.isEmpty() && std::all_of(points.cbegin(), points.cend(), [](const ProtectionPoint &point) { return point.held; });
}

QString ProtectionResult::summary() const {
    if (allHeld())
        return tr("Protected: traffic, DNS and IPv6 go through the VPN");
    QStringList failed;
    for (const ProtectionPoint &point : points) {
        if (!point.held)
            failed << failureName(point);
    }
    //: %1 lists what failed, such as "DNS goes outside the VPN; IPv6 goes outside the VPN".
    return tr("Not protected: %1").arg(failed.join(QStringLiteral("; ")));
}

QString ProtectionResult::shortSummary() const {
    if (allHeld())
        return summary();
    // Names only the kinds, so failed DNS and IPv6 points give "Not protected: DNS, IPv6", where
    // summary would spell out what went wrong with each.
    QStringList failed;
    for (const ProtectionPoint &point : points) {
        if (!point.held)
            failed << kindName(point.kind);
    }
    return tr("Not protected: %1").arg(failed.join(QStringLiteral(", ")));
}

// One line per point in the order they were added, held or not, such as "✗ Kill switch: on, but
// its rules are not in place".
QStringList ProtectionResult::lines() const {
    QStringList lines;
    for (const ProtectionPoint &point : points)
        lines << (point.held ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + kindName(point.kind) + QStringLiteral(": ") + point.detail;
    return lines;
}

ProtectionCheck::ProtectionCheck(Deps deps, QObject *parent) : QObject(parent), deps_(std::move(deps)) {
    // The line is made when read: a new language only needs telling.
    onLanguageChange(this, [this] { Q_EMIT changed(); });
}

QString ProtectionCheck::line() const {
    // A running check comes before a stored result, so an older verdict is not shown while a new
    // one is being made. Without either the line is empty.
    if (running_ > 0)
        return tr("Checking whether you are protected…");
    return result_ ? result_->summary() : QString();
}

QString ProtectionCheck::shortLine() const {
    if (running_ > 0)
        return line();
    return result_ ? result_->shortSummary() : QString();
}

void ProtectionCheck::clear() {
    // Raised even when there is no result to drop: a check still under way then finds its number
    // outdated and does not bring a result back after the clear.
    ++generation_;
    if (!result_)
        return;
    result_.reset();
    Q_EMIT changed();
}

// Runs the parts one after the other and returns the result to the caller as well as storing it.
// Checks may overlap: if one starts as number 1 and another as number 2, the first to be started
// still returns its result when it ends, but only number 2 is stored.
QCoro::Task<ProtectionResult> ProtectionCheck::check() {
    QPointer<ProtectionCheck> self(this);
    const quint64 generation = ++generation_;
    ++running_;
    Q_EMIT changed();
    // Must run once for each check that ends while the object lives, or running_ stays above zero
    // and line shows the progress text for good. The count drops for outdated checks too; only
    // storing depends on the number.
    const auto done = [&self, this](const ProtectionResult &result, quint64 started) {
        if (!self)
            return;
        --running_;
        if (started == generation_)
            result_ = result;
        Q_EMIT changed();
    };

    ProtectionResult result;
    TunnelReport report;
    QString unknown;
    try {
        QCoro::Task<TunnelReport> inspecting = deps_.inspect();
        report = co_await std::move(inspecting);
    } catch (const std::exception &e) {
        // A failed inspection does not end the check. Its reason is kept for the points that need
        // the report, while the address and IPv6 are still looked at.
        unknown = errorText(e);
    }
    // Nothing of the object may be touched after a wait unless this holds. The result returned
    // here has no points yet, which allHeld takes as not protected.
    if (!self)
        co_return result;
    if (!report.available && unknown.isEmpty())
        unknown = tr("the tunnel service tells nothing");

    QCoro::Task<std::optional<QString>> asking = deps_.publicAddress();
    const std::optional<QString> after = co_await std::move(asking);
    if (!self)
        co_return result;
    result.points << checkAddress(after);

    const int tunnel = interfaceIndex(report.interfaceName);
    if (!unknown.isEmpty()) {
        //: %1 says why the tunnel's state cannot be read.
        const QString why = tr("cannot be checked: %1").arg(unknown);
        // The last field marks the point as unchecked, so the summary says that it could not be
        // checked instead of claiming that DNS goes outside the VPN.
        result.points << ProtectionPoint{ProtectionPoint::Kind::dns, false, why, true};
        // Needs no more than the tunnel's index, as the kernel is asked for the route directly.
        // The points keep the same order as in the other branch, since lines and both summaries
        // list them as they stand.
        result.points << checkIpv6(tunnel);
        result.points << ProtectionPoint{ProtectionPoint::Kind::killSwitch, false, why, true};
    } else {
        QCoro::Task<ProtectionPoint> dns = checkDns(report, tunnel);
        const ProtectionPoint dnsPoint = co_await std::move(dns);
        if (!self)
            co_return result;
        result.points << dnsPoint << checkIpv6(tunnel) << checkKillSwitch(report);
    }
    log::debug(QStringLiteral("Protection check: ") + result.summary() + QStringLiteral(" (") + result.lines().join(QStringLiteral("; "))
               + QLatin1Char(')'));
    // Stored before the return, so a caller that resumes with the result finds line already
    // showing it.
    done(result, generation);
    co_return result;
}

// Compares the address seen now with addressBefore_ as text. The point is held only when both are
// known and differ.
ProtectionPoint ProtectionCheck::checkAddress(const std::optional<QString> &answer) const {
    ProtectionPoint point{ProtectionPoint::Kind::address, false, {}};
    // The echo service's text goes into a line: one short line at most.
    const std::optional<QString> after = answer ? std::optional<QString>(answer->left(64).simplified()) : std::nullopt;
    if (!after || after->isEmpty()) {
        point.detail = tr("the address echo service did not answer");
    } else if (addressBefore_.isEmpty()) {
        // A tunnel picked up at start, or a look-up that failed before.
        point.unchecked = true;
        //: %1 is an IP address.
        point.detail = tr("%1, but the address before connecting is not known").arg(*after);
    } else if (*after == addressBefore_) {
        //: %1 is an IP address.
        point.detail = tr("still %1, the same as before connecting").arg(*after);
    } else {
        point.held = true;
        //: %1 and %2 are IP addresses.
        point.detail = tr("%1, not %2 as before connecting").arg(*after, addressBefore_);
    }
    return point;
}

// The report is taken by value because a coroutine keeps its parameters across waits: a reference
// could outlive what it refers to. The test goes from cheap to costly, first the configured
// server, then the route to it, and only then a real question.
QCoro::Task<ProtectionPoint> ProtectionCheck::checkDns(TunnelReport report, int tunnel) {
    QPointer<ProtectionCheck> self(this);
    ProtectionPoint point{ProtectionPoint::Kind::dns, false, {}};
    // The first IPv4 server, or else the first of any family.
    QHostAddress server;
    for (const QString &text : std::as_const(report.dnsServers)) {
        const QHostAddress address(text);
        if (address.isNull())
            continue;
        // A server already chosen gives way only if it is not IPv4 and the new one is: from an
        // IPv6 address followed by two IPv4 ones, the first IPv4 one is taken and the last is
        // passed over.
        if (server.isNull() || (address.protocol() == QAbstractSocket::IPv4Protocol && server.protocol() != QAbstractSocket::IPv4Protocol))
            server = address;
    }
    if (report.dns.isEmpty() || server.isNull()) {
        point.detail = tr("the system's DNS is not handed to the tunnel's DNS server");
        co_return point;
    }
    // The kernel's route for the question must go out through the tunnel.
    const std::optional<int> through = outgoingInterface(server);
    if (!through) {
        //: %1 is the DNS server's IP address.
        point.detail = tr("there is no route to %1").arg(server.toString());
        co_return point;
    }
    // Index 0 stands for a tunnel interface that was not found, so it is ruled out as a match on
    // its own.
    if (*through != tunnel || tunnel == 0) {
        //: %1 is the DNS server's IP address, %2 a network interface outside the tunnel.
        point.detail = tr("questions to %1 leave through %2, outside the tunnel").arg(server.toString(), interfaceName(*through));
        co_return point;
    }
    // Connecting a UDP socket sends nothing; it fixes the peer, so that the kernel passes on only
    // datagrams from this server and port.
    QUdpSocket socket;
    socket.connectToHost(server, 53);
    // The upper bound of bounded is exclusive, so the id lies between 1 and 0xfffe.
    const quint16 id = quint16(QRandomGenerator::global()->bounded(1, 0xffff));
    bool answered = false;
    if (co_await qCoro(socket).waitForConnected(int(kDnsLimit.count()))) {
        socket.write(dnsQuestion(id));
        // Started after the connect, which has a limit of its own, so the reply gets the whole of
        // kDnsLimit.
        QElapsedTimer waited;
        waited.start();
        // A datagram that is not the answer does not end the wait; the loop goes on with what is
        // left of the limit.
        while (!answered && waited.elapsed() < kDnsLimit.count()) {
            if (!co_await qCoro(socket).waitForReadyRead(int(kDnsLimit.count() - waited.elapsed())))
                break;
            if (!self)
                co_return point;
            // Reads until the answer is found or nothing is pending, because QUdpSocket does not
            // announce further datagrams while one lies unread. A reply longer than 512 bytes is
            // cut, which does no harm as answers looks only at the header.
            while (socket.hasPendingDatagrams() && !answered)
                answered = answers(socket.receiveDatagram(512).data(), id);
        }
    }
    if (!self)
        co_return point;
    if (!answered) {
        //: %1 is the DNS server's IP address.
        point.detail = tr("%1 did not answer through the tunnel").arg(server.toString());
        co_return point;
    }
    point.held = true;
    //: %1 is the DNS server's IP address, %2 how the system reaches it (such as "systemd-resolved").
    point.detail = tr("answered by %1 through the tunnel, set through %2").arg(server.toString(), dnsMechanismText(report.dns));
    co_return point;
}

// Judged by the route the kernel would choose for kIpv6Probe; no packet goes to that address.
ProtectionPoint ProtectionCheck::checkIpv6(int tunnel) {
    ProtectionPoint point{ProtectionPoint::Kind::ipv6, false, {}};
    const std::optional<int> through = outgoingInterface(QHostAddress(kIpv6Probe));
    if (!through) {
        point.held = true;
        point.detail = tr("no route outside the tunnel");
    } else if (*through == tunnel && tunnel != 0) {
        point.held = true;
        point.detail = tr("routed through the tunnel");
    } else {
        //: %1 is a network interface of the machine.
        point.detail = tr("routed outside the tunnel, through %1").arg(interfaceName(*through));
    }
    return point;
}

ProtectionPoint ProtectionCheck::checkKillSwitch(const TunnelReport &report) {
    // Starts as held, unlike the other points, because a kill switch that is off has no rules that
    // could be missing.
    ProtectionPoint point{ProtectionPoint::Kind::killSwitch, true, {}};
    if (!report.killSwitch) {
        point.detail = tr("off");
    } else if (report.firewallTable && report.firewallPolicy == QLatin1String("connected")) {
        point.detail = tr("on, its rules are in place");
    } else {
        point.held = false;
        point.detail = tr("on, but its rules are not in place");
    }
    return point;
}

std::optional<int> ProtectionCheck::outgoingInterface(const QHostAddress &to) {
#if !defined(Q_OS_LINUX)
    Q_UNUSED(to);
    return std::nullopt;
#else
    // The kernel's answer to "which route would a packet to `to` take", as
    // `ip route get` asks it: no privilege, nothing sent.
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return std::nullopt;
    const bool v6 = to.protocol() == QAbstractSocket::IPv6Protocol;
    // The kernel reads these as one run of bytes. The header takes 16 and the route 12, so the
    // attributes start at byte 28 without padding. The braces zero all fields that are not set
    // below.
    struct {
        nlmsghdr header;
        rtmsg route;
        char attributes[64];
    } request{};
    request.header.nlmsg_type = RTM_GETROUTE;
    // Without the dump flag the kernel answers with the one route it would use, rather than
    // listing its table.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.header.nlmsg_seq = 1;
    request.route.rtm_family = v6 ? AF_INET6 : AF_INET;
    // The full prefix length asks about this single address and not about a network.
    request.route.rtm_dst_len = v6 ? 128 : 32;
    auto *destination = reinterpret_cast<rtattr *>(request.attributes);
    destination->rta_type = RTA_DST;
    if (v6) {
        // These bytes are already in network order and are copied as they are, whereas
        // toIPv4Address below gives a number in host order that has to be turned round first.
        const Q_IPV6ADDR bytes = to.toIPv6Address();
        // RTA_LENGTH adds the attribute's own 4-byte header, so this is 20, and 8 for IPv4; both
        // fit in the 64 bytes kept for attributes.
        destination->rta_len = RTA_LENGTH(16);
        std::memcpy(RTA_DATA(destination), bytes.c, 16);
    } else {
        const quint32 address = htonl(to.toIPv4Address());
        destination->rta_len = RTA_LENGTH(4);
        std::memcpy(RTA_DATA(destination), &address, 4);
    }
    // Counts only the part in use, and send below goes by it: 28 + 20 = 48 bytes for IPv6 and 28 +
    // 8 = 36 for IPv4, not the whole struct.
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg)) + RTA_ALIGN(destination->rta_len);
    // Stays empty unless a usable route with an interface is found, so a failed send, a time-out
    // and an error reply all end alike.
    std::optional<int> index;
    // Aligned for nlmsghdr because the buffer is read through that type below.
    alignas(nlmsghdr) char answer[4096];
    if (::send(fd, &request, request.header.nlmsg_len, 0) >= 0) {
        // recv blocks the calling thread, so the wait is limited to two seconds. The socket is new
        // and carries one request, so the first message received is taken as its answer.
        timeval limit{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        const ssize_t length = ::recv(fd, answer, sizeof(answer), 0);
        auto *header = reinterpret_cast<nlmsghdr *>(answer);
        // An error (no route: ENETUNREACH) or a route that goes nowhere.
        if (length > 0 && NLMSG_OK(header, unsigned(length)) && header->nlmsg_type == RTM_NEWROUTE) {
            const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(header));
            // Other types, such as blackhole or unreachable routes, carry no traffic and leave the
            // index empty.
            if (route->rtm_type == RTN_UNICAST || route->rtm_type == RTN_LOCAL) {
                // Not const, because RTA_NEXT lowers it by each attribute passed and RTA_OK uses
                // what remains to stop at the end of the message.
                int attributesLength = int(RTM_PAYLOAD(header));
                for (auto *attribute = RTM_RTA(route); RTA_OK(attribute, attributesLength); attribute = RTA_NEXT(attribute, attributesLength)) {
                    // The payload size is tested before the copy so that a short attribute is not
                    // read past its end.
                    if (attribute->rta_type == RTA_OIF && RTA_PAYLOAD(attribute) >= sizeof(int)) {
                        int oif = 0;
                        std::memcpy(&oif, RTA_DATA(attribute), sizeof(oif));
                        index = oif;
                    }
                }
            }
        }
    }
    ::close(fd);
    // There is no return between opening the socket and closing it; one added in between would
    // leave the descriptor open.
    return index;
#endif
}

} // namespace corvanta
