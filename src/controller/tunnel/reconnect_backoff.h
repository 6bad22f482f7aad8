#pragma once

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <functional>

namespace corvanta {

// How long to wait before the next attempt to bring a lost tunnel back:
// 1, 2, 4 … seconds, doubling after each failed attempt up to 30 seconds,
// plus a little jitter so that many clients that lost the same server do not
// all come back in the same second.
struct ReconnectBackoff {
    std::chrono::milliseconds first{1000};
    std::chrono::milliseconds limit{30000};
    // At most this share of the delay is added at random.
    double jitter = 0.1;
    // A number in [0, 1); QRandomGenerator when unset.
    std::function<double()> random;

    // The delay after `failedAttempts` attempts that did not bring the tunnel back.
    std::chrono::milliseconds delay(int failedAttempts) const {
        qint64 base = first.count();
        for (int i = 0; i < failedAttempts && base < limit.count(); ++i)
            base *= 2;
        base = std::min<qint64>(base, limit.count());
        const double r = random ? random() : QRandomGenerator::global()->generateDouble();
        return std::chrono::milliseconds(base + qint64(double(base) * jitter * std::clamp(r, 0.0, 1.0)));
    }
};

} // namespace corvanta
