#pragma once

#include <QCoroTask>
#include <QHostAddress>
#include <QString>

namespace corvanta {

// What a probe of the path found.
struct MtuProbeResult {
    // The largest packet that came through, in bytes; 0 when the probe could
    // not tell (no answer at all, or no way to send echo requests).
    int mtu = 0;
    // Why it could not tell.
    QString why;
};

// Finds the largest packet that reaches `target` and comes back: ICMP echo
// requests of falling sizes with "don't fragment", sent through a ping
// socket of the network namespace `netns` (empty: the caller's), so that no
// capability beyond what the machine grants root's group is needed. Sizes
// between `floor` and `ceiling` (whole packets, IP header included); a few
// tries of a fraction of a second each for every size.
QCoro::Task<MtuProbeResult> probePathMtu(QString netns, QHostAddress target, int ceiling, int floor);

} // namespace corvanta
