#pragma once

#include "platform/pinger.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace corvanta {

namespace health {
Q_NAMESPACE
enum class Reading {
    // No tunnel is up: nothing to read.
    None,
    // Up, and too early to tell.
    Checking,
    Stable,
    Unstable,
    NoSignal,
};
Q_ENUM_NS(Reading)
} // namespace health

using HealthReading = health::Reading;

// How well the tunnel that is up carries traffic, read every few seconds
// from what shows from outside it: an echo request through the tunnel to its
// DNS server (bound to the tunnel's interface, so that it never leaves by
// another way), whether the tunnel's received bytes still grow, and, where
// the platform tells it, the age of the last handshake. Each reading comes
// with its reason in words.
class ConnectionHealth : public QObject {
    Q_OBJECT
    Q_PROPERTY(corvanta::health::Reading reading READ reading NOTIFY changed)
    // "Stable", "Unstable", "No signal"; "" without a tunnel.
    Q_PROPERTY(QString readingText READ readingText NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    // Unstable or no signal: the panel offers to reconnect or switch.
    Q_PROPERTY(bool unhealthy READ unhealthy NOTIFY changed)
    // The reading and its reason in one line, as the panel, the tray and the
    // command line show it.
    Q_PROPERTY(QString line READ line NOTIFY changed)

public:
    struct Sources {
        // Null: no echo requests on this platform, the other signs alone count.
        Pinger *pinger = nullptr;
        // The tunnel's interface; "" while unknown (no echo request is sent then).
        std::function<QString()> interfaceName;
        // Where the echo requests go: the tunnel's DNS server.
        std::function<QHostAddress()> probeTarget;
        // The tunnel's received bytes so far; none when they cannot be read.
        std::function<QCoro::Task<std::optional<qint64>>()> receivedBytes;
        // Seconds since the last handshake; null or none where the platform does not tell.
        std::function<QCoro::Task<std::optional<qint64>>()> handshakeAge;
    };
    struct Options {
        std::chrono::milliseconds probeInterval{2000};
        std::chrono::milliseconds probeTimeout{1500};
        // The recent probes whose losses count.
        int lossWindow = 10;
        // No reply and no byte received for this long: no signal.
        std::chrono::seconds silenceLimit{8};
    };
    // What a reading is made of.
    struct Signs {
        // Since the last reply or received byte (since the start when none yet).
        std::chrono::milliseconds silence{0};
        // Probes in the window and how many of them went unanswered.
        int probes = 0;
        int lost = 0;
        // The median round trip of the answered probes in the window.
        std::optional<int> roundTripMs;
        std::optional<qint64> handshakeAgeSeconds;
    };
    struct Assessment {
        HealthReading reading = HealthReading::None;
        QString reason;
        bool operator==(const Assessment &) const = default;
    };

    // A handshake older than this means the session's keys have expired
    // (WireGuard's reject time): nothing can pass.
    static constexpr qint64 kHandshakeRejectSeconds = 180;
    // Losses from this share of the window on are unstable.
    static constexpr int kUnstableLossPercent = 10;
    // The fewest probes in the window before losses are judged.
    static constexpr int kFewestProbes = 5;

    ConnectionHealth(Sources sources, Options options, QObject *parent = nullptr);
    explicit ConnectionHealth(Sources sources, QObject *parent = nullptr) : ConnectionHealth(std::move(sources), Options(), parent) {}

    // The tunnel came up: readings start afresh.
    void start();
    // The tunnel went down: no reading.
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    HealthReading reading() const { return current_.reading; }
    QString readingText() const;
    QString reason() const { return current_.reason; }
    bool unhealthy() const { return current_.reading == HealthReading::Unstable || current_.reading == HealthReading::NoSignal; }
    // "Stable: The server answers in 23 ms"; while checking, the reason
    // alone ("Checking the connection"); "" without a tunnel.
    QString line() const;

    // The reading the signs make, with its reason.
    static Assessment assess(const Signs &signs, const Options &options);
    // One round: a probe, the byte count, the reading. The timer runs it.
    QCoro::Task<> probeOnce();

Q_SIGNALS:
    void changed();

private:
    void setAssessment(Assessment assessment);

    Sources sources_;
    Options options_;
    QTimer timer_;
    QElapsedTimer sinceSign_;
    std::optional<qint64> lastReceived_;
    // The window's probes: a round trip in milliseconds, or none when lost.
    QList<std::optional<int>> window_;
    Assessment current_;
    // Counts the starts, so that a round of an earlier session drops its findings.
    quint64 session_ = 0;
    bool probing_ = false;
};

} // namespace corvanta
