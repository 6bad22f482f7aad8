#pragma once

#include "platform/pinger.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

namespace corvanta {

// The round trip to one location's server as last measured.
struct Latency {
    enum class Kind {
        // Not measured (yet), or the system lets the client send no echo requests.
        Unknown,
        Reachable,
        // Every probe went unanswered.
        Unreachable,
    };
    Kind kind = Kind::Unknown;
    int milliseconds = 0;

    bool operator==(const Latency &) const = default;
    // Reachable and faster than `other`, or reachable where `other` is not.
    bool isBetterThan(const Latency &other) const {
        return kind == Kind::Reachable && (other.kind != Kind::Reachable || milliseconds < other.milliseconds);
    }
};

// Measures the round trip to the servers of the locations: a few echo
// requests to each, spread out (one round over all servers, then the next),
// the median of the answers kept per server. Probes go outside the tunnel, so
// they are sent only while `mayProbe` says so (no tunnel is up); a probe
// whose turn comes once that ended is not sent, and what the measurement
// knew by then stays.
//
// A measurement runs when asked (the Locations page opens, the connection
// went down) and by itself every `minimumInterval` while probes are allowed,
// but never sooner than `minimumInterval` after the last one began.
class LatencyMeter : public QObject {
    Q_OBJECT
public:
    struct Options {
        int probesPerHost = 3;
        std::chrono::milliseconds probeTimeout{1500};
        std::chrono::milliseconds minimumInterval = std::chrono::minutes(5);
    };
    // The most servers measured; a longer catalogue is measured in part.
    static constexpr int kMaxHosts = 200;

    // `pinger` may be null (no echo requests on this platform): every
    // latency stays unknown. It must outlive this object.
    LatencyMeter(Pinger *pinger, std::function<bool()> mayProbe, Options options, QObject *parent = nullptr);
    LatencyMeter(Pinger *pinger, std::function<bool()> mayProbe, QObject *parent = nullptr)
        : LatencyMeter(pinger, std::move(mayProbe), Options(), parent) {}

    // The servers to measure (the locations' host_ip values as sent); a
    // value that is not one host's address is skipped.
    void setHosts(const QStringList &hosts);
    // Starts a measurement unless one runs, one began within the minimum
    // interval, or probes are not allowed now.
    void measureIfDue();
    // One measurement now (still only while probes are allowed).
    QCoro::Task<> measure();

    // The last measured latency of `host`; Unknown when none.
    Latency latency(const QString &host) const { return latencies_.value(host); }
    const QHash<QString, Latency> &latencies() const { return latencies_; }
    bool isMeasuring() const { return measuring_; }
    // The last measurement found that the system lets the client send no echo requests.
    bool echoNotAllowed() const { return notAllowed_; }
    int measurementsStarted() const { return started_; }

Q_SIGNALS:
    // A latency changed, or a measurement began or ended.
    void changed();

private:
    Pinger *pinger_;
    std::function<bool()> mayProbe_;
    Options options_;
    QStringList hosts_;
    QHash<QString, Latency> latencies_;
    QElapsedTimer lastStart_;
    QTimer timer_;
    bool measuring_ = false;
    // The servers changed while a measurement ran: the next one follows it.
    bool hostsChanged_ = false;
    bool notAllowed_ = false;
    int started_ = 0;
};

} // namespace corvanta
