#pragma once

#include <QObject>

#include <memory>
#include <utility>

namespace corvanta {

// Calls off one piece of work that runs over several awaits (a connect
// attempt: its credential request, its wait for the tunnel). Every step of
// that work looks at isCancelled() after each co_await and stops there; a
// request still under way (an HTTP reply) is aborted at cancelled(). Shared,
// so that a step which outlives its owner can still look.
class Cancellation : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return cancelled_; }
    // Once; later calls change nothing.
    void cancel() {
        if (std::exchange(cancelled_, true))
            return;
        Q_EMIT cancelled();
    }

Q_SIGNALS:
    void cancelled();

private:
    bool cancelled_ = false;
};

using CancellationPtr = std::shared_ptr<Cancellation>;

// Whether the work that `cancellation` belongs to was called off (never for none).
inline bool isCancelled(const CancellationPtr &cancellation) {
    return cancellation && cancellation->isCancelled();
}

} // namespace corvanta
