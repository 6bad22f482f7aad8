/*
 * Judges a running tunnel from three signs: echo replies, growth of the received byte count and
 * the age of the last handshake. A repeating timer runs rounds that collect the signs, update a
 * sliding window of probes and a clock of silence, and turn both into a reading with its reason.
 * Rounds are coroutines that can outlive a stop, a restart or the object itself, so each one
 * checks after its waits whether its findings still count. Listeners hear of a new result through
 * one signal, sent when the reading or its wording differs from the last.
 */
#include "controller/connection_health.h"

#include "core/detached.h"
#include "core/language.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace corvanta {

ConnectionHealth::ConnectionHealth(Sources sources, Options options, QObject *parent)
    : QObject(parent), sources_(std::move(sources)), options_(options) {
    // readingText() translates at each call, so readers must be told to ask again.
    onLanguageChange(this, [this] { Q_EMIT changed(); });
    timer_.setInterval(options_.probeInterval);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A round can outlast the interval when the echo times out and the other sources are slow.
        // A tick that falls into it is skipped, not queued.
        if (!probing_)
            startDetached(probeOnce(), "read the connection's health");
    });
}

void ConnectionHealth::start() {
    // A round still waiting holds the old number and will drop its result.
    ++session_;
    window_.clear();
    // The next byte count becomes a new baseline instead of being compared with the previous
    // session's.
    lastReceived_.reset();
    sinceSign_.start();
    timer_.start();
    setAssessment(Assessment{HealthReading::Checking, QCoreApplication::translate("ConnectionHealth", "Checking the connection")});
    startDetached(probeOnce(), "read the connection's health");
}

void ConnectionHealth::stop() {
    ++session_;
    timer_.stop();
    window_.clear();
    lastReceived_.reset();
    // An empty assessment reads as None, and a repeated stop sends no second signal.
    setAssessment(Assessment{});
}

QString ConnectionHealth::readingText() const {
    switch (current_.reading) {
    case HealthReading::None:
        return QString();
    case HealthReading::Checking:
        return QCoreApplication::translate("ConnectionHealth", "Checking");
    case HealthReading::Stable:
        return QCoreApplication::translate("ConnectionHealth", "Stable");
    case HealthReading::Unstable:
        return QCoreApplication::translate("ConnectionHealth", "Unstable");
    case HealthReading::NoSignal:
        return QCoreApplication::translate("ConnectionHealth", "No signal");
    }
    return QString();
}

QString ConnectionHealth::line() const {
    if (current_.reading == HealthReading::None)
        return QString();
    if (current_.reading == HealthReading::Checking)
        return current_.reason;
    //: The connection's health and why, as in "Unstable: Packets are being lost (30 %)"
    return QCoreApplication::translate("ConnectionHealth", "%1: %2").arg(readingText(), current_.reason);
}

// The checks run from the gravest sign down and the first match wins, so an expired handshake or a
// long silence hides any loss figure. A handshake age that is absent is passed over.
ConnectionHealth::Assessment ConnectionHealth::assess(const Signs &signs, const Options &options) {
    if (signs.handshakeAgeSeconds && *signs.handshakeAgeSeconds >= kHandshakeRejectSeconds)
        return {HealthReading::NoSignal,
                QCoreApplication::translate("ConnectionHealth", "No handshake with the server for %1 s").arg(*signs.handshakeAgeSeconds)};
    if (signs.silence >= options.silenceLimit)
        return {HealthReading::NoSignal,
                QCoreApplication::translate("ConnectionHealth", "No reply from the server for %1 s").arg(std::chrono::duration_cast<std::chrono::seconds>(signs.silence).count())};
    // Compared by multiplying, which avoids integer division: with 10 probes, 1 lost gives 100 >=
    // 100 and is unstable. The shown share is rounded, so 1 of 6 gives (100 + 3) / 6 = 17 %.
    if (signs.probes >= kFewestProbes && signs.lost * 100 >= kUnstableLossPercent * signs.probes)
        return {HealthReading::Unstable, QCoreApplication::translate("ConnectionHealth", "Packets are being lost (%1 %)").arg((signs.lost * 100 + signs.probes / 2) / signs.probes)};
    if (signs.roundTripMs)
        return {HealthReading::Stable, QCoreApplication::translate("ConnectionHealth", "The server answers in %1 ms").arg(*signs.roundTripMs)};
    if (signs.probes == 0 && signs.silence < options.silenceLimit && signs.silence.count() >= 0)
        return {HealthReading::Checking, QCoreApplication::translate("ConnectionHealth", "Checking the connection")};
    return {HealthReading::Stable, QCoreApplication::translate("ConnectionHealth", "Traffic is arriving")};
}

QCoro::Task<> ConnectionHealth::probeOnce() {
    // The object may be destroyed during any wait, so no member may be touched after one until
    // this pointer is checked.
    QPointer<ConnectionHealth> self(this);
    const quint64 session = session_;
    probing_ = true;
    std::optional<EchoResult> echo;
    const QString interfaceName = sources_.interfaceName ? sources_.interfaceName() : QString();
    const QHostAddress target = sources_.probeTarget ? sources_.probeTarget() : QHostAddress();
    if (sources_.pinger && !interfaceName.isEmpty() && !target.isNull()) {
        QCoro::Task<EchoResult> probe = sources_.pinger->ping(EchoRequest{target, options_.probeTimeout, interfaceName, {}});
        echo = co_await std::move(probe);
        if (!self)
            co_return;
    }
    std::optional<qint64> received;
    if (sources_.receivedBytes) {
        QCoro::Task<std::optional<qint64>> reading = sources_.receivedBytes();
        received = co_await std::move(reading);
        if (!self)
            co_return;
    }
    std::optional<qint64> handshakeAge;
    if (sources_.handshakeAge) {
        QCoro::Task<std::optional<qint64>> reading = sources_.handshakeAge();
        handshakeAge = co_await std::move(reading);
        if (!self)
            co_return;
    }
    // Cleared before the session check, since a round that returned early with the flag set would
    // keep the timer from starting another.
    probing_ = false;
    if (session != session_) // the tunnel went down or came up anew meanwhile
        co_return;

    if (received) {
        // Only growth restarts the silence clock: 5000 then 5200 does, an equal or smaller count
        // does not, though it still becomes the next baseline.
        if (lastReceived_ && *received > *lastReceived_)
            sinceSign_.start();
        lastReceived_ = received;
    }
    // Other outcomes say nothing about the line, so they count neither as a reply nor as a loss.
    if (echo && (echo->outcome == EchoResult::Outcome::Reply || echo->outcome == EchoResult::Outcome::NoReply)) {
        const bool answered = echo->outcome == EchoResult::Outcome::Reply;
        if (answered) {
            // Losses during a spell without any signal were that spell, not a lossy line.
            if (current_.reading == HealthReading::NoSignal)
                window_.clear();
            sinceSign_.start();
        }
        // Rounded to whole milliseconds and at least 1: a count of 23400 becomes 23, and 400
        // becomes 0, then 1.
        window_.append(answered ? std::optional<int>(int(std::max<qint64>(1, (echo->roundTrip.count() + 500) / 1000)))
                                : std::nullopt);
        while (window_.size() > options_.lossWindow)
            window_.removeFirst();
    }

    Signs signs;
    signs.silence = std::chrono::milliseconds(sinceSign_.elapsed());
    signs.probes = int(window_.size());
    QList<int> trips;
    for (const std::optional<int> &probe : std::as_const(window_)) {
        if (probe)
            trips.append(*probe);
        else
            ++signs.lost;
    }
    if (!trips.isEmpty()) {
        std::sort(trips.begin(), trips.end());
        // With an even count this takes the upper middle value: 10, 20, 30, 40 gives 30.
        signs.roundTripMs = trips.at(trips.size() / 2);
    }
    signs.handshakeAgeSeconds = handshakeAge;
    setAssessment(assess(signs, options_));
}

void ConnectionHealth::setAssessment(Assessment assessment) {
    // The reason is compared too, so a move from 23 ms to 24 ms is announced although the reading
    // stays Stable.
    if (assessment == current_)
        return;
    current_ = std::move(assessment);
    Q_EMIT changed();
}

} // namespace corvanta
