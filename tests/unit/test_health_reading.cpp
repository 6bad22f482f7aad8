// The connection's health as its signs make it, with the reason in words.

#include "controller/connection_health.h"

#include <QTest>

using namespace corvanta;
using namespace std::chrono_literals;

// Feeds sets of connection signs to ConnectionHealth::assess and checks both the reading and the
// exact sentence given as its reason. Each row of the data function becomes a Signs value, with -1
// in a column meaning that the sign is left unset. The rows also fix which sign wins when several
// disagree, such as silence over packet loss. The signs are passed in as plain numbers, so no
// clock or network is involved.
class TestHealthReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readingWithReason_data() {
        QTest::addColumn<int>("silenceMs");
        QTest::addColumn<int>("probes");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("roundTripMs"); // -1: none answered
        QTest::addColumn<int>("handshakeAge"); // -1: not told
        QTest::addColumn<HealthReading>("reading");
        QTest::addColumn<QString>("reason");
        QTest::newRow("answers") << 300 << 10 << 0 << 23 << -1 << HealthReading::Stable << "The server answers in 23 ms";
        // Silence outranks loss: 6 of 10 probes are lost as well, yet the reason speaks of the
        // silence. The 12400 ms are told as 12 whole seconds.
        QTest::newRow("silent for 12 s") << 12400 << 10 << 6 << 23 << -1 << HealthReading::NoSignal << "No reply from the server for 12 s";
        QTest::newRow("silence just under the limit") << 7900 << 10 << 0 << 23 << -1 << HealthReading::Stable
                                                      << "The server answers in 23 ms";
        QTest::newRow("three lost in ten") << 300 << 10 << 3 << 40 << -1 << HealthReading::Unstable << "Packets are being lost (30 %)";
        QTest::newRow("one lost in ten") << 300 << 10 << 1 << 40 << -1 << HealthReading::Unstable << "Packets are being lost (10 %)";
        // Two of four is 50 % loss, more than the 10 % that makes the row above Unstable, but four
        // probes are too small a sample and the reading stays Stable.
        QTest::newRow("too few probes to judge losses") << 300 << 4 << 2 << 40 << -1 << HealthReading::Stable
                                                        << "The server answers in 40 ms";
        // The handshake's age decides even though the last reply is 300 ms old and no probe was
        // lost.
        QTest::newRow("stale handshake") << 300 << 10 << 0 << 23 << 200 << HealthReading::NoSignal
                                         << "No handshake with the server for 200 s";
        QTest::newRow("fresh handshake") << 300 << 10 << 0 << 23 << 100 << HealthReading::Stable << "The server answers in 23 ms";
        QTest::newRow("nothing yet") << 2000 << 0 << 0 << -1 << -1 << HealthReading::Checking << "Checking the connection";
        QTest::newRow("bytes without echo requests") << 1000 << 0 << 0 << -1 << -1 << HealthReading::Checking << "Checking the connection";
        // Full loss alone is not NoSignal: something arrived 500 ms ago, so the connection counts
        // as Unstable. No round trip is set, and the reason does not need one.
        QTest::newRow("every probe lost, bytes arriving") << 500 << 10 << 10 << -1 << -1 << HealthReading::Unstable
                                                          << "Packets are being lost (100 %)";
    }
    void readingWithReason() {
        QFETCH(int, silenceMs);
        QFETCH(int, probes);
        QFETCH(int, lost);
        QFETCH(int, roundTripMs);
        QFETCH(int, handshakeAge);
        QFETCH(HealthReading, reading);
        QFETCH(QString, reason);
        ConnectionHealth::Signs signs;
        signs.silence = std::chrono::milliseconds(silenceMs);
        signs.probes = probes;
        signs.lost = lost;
        // Zero is a real value for both optional signs, so only negative numbers leave the field
        // as Signs initialises it.
        if (roundTripMs >= 0)
            signs.roundTripMs = roundTripMs;
        if (handshakeAge >= 0)
            signs.handshakeAgeSeconds = handshakeAge;
        // The default Options supply the limits, so changing those defaults can change the outcome
        // of rows near a limit, such as the one with 7900 ms of silence.
        const ConnectionHealth::Assessment assessment = ConnectionHealth::assess(signs, ConnectionHealth::Options());
        QCOMPARE(assessment.reading, reading);
        QCOMPARE(assessment.reason, reason);
    }
};

QTEST_GUILESS_MAIN(TestHealthReading)
#include "test_health_reading.moc"
