/*
 * Measures round trips to a list of servers in rounds of echo requests and keeps one latency per
 * host string. The timer and outside callers go through measureIfDue, which checks permission and
 * the interval before it starts measure as a detached coroutine. measure works on copies of the
 * host list and the permission test, since both the list and the object can change while it waits.
 * measuring_ keeps two runs from overlapping, and hostsChanged_ carries a change of servers over
 * to the end of the run.
 */
#include "controller/latency_meter.h"

#include "core/detached.h"
#include "core/log.h"

#include <QPointer>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvanta {
namespace {

// A host address as the catalogue may carry it; the backend's values are
// taken as untrusted, so only one plain unicast address counts.
bool isHostAddress(const QHostAddress &address) {
    // Text that does not parse as an address, such as a host name, gives a null QHostAddress and
    // is refused by the first test.
    return !address.isNull() && !address.isMulticast() && !address.isBroadcast()
           && address != QHostAddress(QHostAddress::AnyIPv4) && address != QHostAddress(QHostAddress::AnyIPv6);
}

int median(QList<int> values) {
    std::sort(values.begin(), values.end());
    // Needs at least one value. An even count gives the upper of the two middle values: 20 and 30
    // give 30, while 20, 30 and 90 give 30 as well.
    return values.at(values.size() / 2);
}

} // namespace

LatencyMeter::LatencyMeter(Pinger *pinger, std::function<bool()> mayProbe, Options options, QObject *parent)
    : QObject(parent), pinger_(pinger), mayProbe_(std::move(mayProbe)), options_(options) {
    timer_.setInterval(options_.minimumInterval);
    connect(&timer_, &QTimer::timeout, this, &LatencyMeter::measureIfDue);
    timer_.start();
}

void LatencyMeter::setHosts(const QStringList &hosts) {
    QStringList usable;
    for (const QString &host : hosts) {
        if (usable.size() >= kMaxHosts)
            break;
        // Duplicates and unusable values do not count towards kMaxHosts. The text is kept as it
        // came, since latencies_ is looked up by that same text.
        if (!usable.contains(host) && isHostAddress(QHostAddress(host)))
            usable.append(host);
    }
    if (usable == hosts_)
        return;
    const bool firstHosts = hosts_.isEmpty();
    hosts_ = usable;
    // A catalogue with other servers is measured afresh, once due.
    if (!firstHosts)
        lastStart_.invalidate();
    if (measuring_)
        hostsChanged_ = true;
}

// An empty mayProbe_ counts as permission. An invalid lastStart_, as before the first run or after
// setHosts dropped it, makes a measurement due at once.
void LatencyMeter::measureIfDue() {
    if (measuring_ || !pinger_ || hosts_.isEmpty() || (mayProbe_ && !mayProbe_()))
        return;
    if (lastStart_.isValid() && lastStart_.elapsed() < options_.minimumInterval.count())
        return;
    startDetached(measure(), "measure the locations' latency");
}

QCoro::Task<> LatencyMeter::measure() {
    QPointer<LatencyMeter> self(this);
    if (measuring_ || !pinger_ || hosts_.isEmpty())
        co_return;
    measuring_ = true;
    // Set together with measuring_ before the first co_await, so a second call made during the
    // wait returns early, and the interval counts from the start of a run rather than its end.
    lastStart_.start();
    ++started_;
    Q_EMIT changed();
    const QStringList hosts = hosts_;
    const std::function<bool()> mayProbe = mayProbe_;
    // Handed along with each request so it can be asked again later; it turns false when this
    // object is gone or probing is no longer permitted.
    const auto stillWanted = [self, mayProbe] { return self && (!mayProbe || mayProbe()); };
    QHash<QString, QList<int>> replies;
    QHash<QString, int> unanswered;
    bool notAllowed = false;
    bool calledOff = false;
    for (int round = 0; round < options_.probesPerHost && !calledOff && !notAllowed; ++round) {
        // Every probe of a round is asked for at once; the pinger spaces them.
        std::vector<QCoro::Task<EchoResult>> probes;
        probes.reserve(hosts.size());
        for (const QString &host : hosts)
            probes.push_back(pinger_->ping(EchoRequest{QHostAddress(host), options_.probeTimeout, QString(), stillWanted}));
        for (std::size_t i = 0; i < probes.size(); ++i) {
            // Awaited in host order, so index i pairs a result with its host. A refusal does not
            // leave this loop: the rest of the round is still collected, and only further rounds
            // are dropped.
            const EchoResult result = co_await std::move(probes[i]);
            if (!self)
                co_return;
            const QString &host = hosts.at(qsizetype(i));
            switch (result.outcome) {
            case EchoResult::Outcome::Reply:
                // Rounds to the nearest whole after dividing by 1000, and never below 1: 1499
                // gives 1, 1500 gives 2, and 200 gives 1 instead of 0.
                replies[host].append(int(std::max<qint64>(1, (result.roundTrip.count() + 500) / 1000)));
                break;
            case EchoResult::Outcome::NoReply:
                ++unanswered[host];
                break;
            case EchoResult::Outcome::NotAllowed:
                notAllowed = true;
                break;
            case EchoResult::Outcome::NotSent:
                calledOff = true;
                break;
            }
        }
        // What is known after each round shows at once.
        for (const QString &host : hosts) {
            // Starts from the value of the earlier measurement, which stays until this run has a
            // reply. Unreachable is set only in the last round of a run that was not cut short, so
            // one lost probe does not replace a known latency.
            Latency latency = latencies_.value(host);
            if (replies.contains(host))
                latency = Latency{Latency::Kind::Reachable, median(replies.value(host))};
            else if (!calledOff && !notAllowed && round + 1 == options_.probesPerHost && unanswered.value(host) > 0)
                latency = Latency{Latency::Kind::Unreachable, 0};
            latencies_.insert(host, latency);
        }
        Q_EMIT changed();
    }
    // Compared with the previous run's outcome, so a system that keeps refusing is logged once and
    // not at every interval.
    if (notAllowed && !notAllowed_)
        log::debug(QStringLiteral("Latency: this system does not let the client send echo requests "
                                  "(net.ipv4.ping_group_range); the latencies stay unknown"));
    notAllowed_ = notAllowed;
    measuring_ = false;
    Q_EMIT changed();
    // measuring_ must be false by now, or measureIfDue would return at once. setHosts has already
    // dropped lastStart_, so the new servers need not wait for the interval.
    if (std::exchange(hostsChanged_, false))
        measureIfDue();
}

} // namespace corvanta
