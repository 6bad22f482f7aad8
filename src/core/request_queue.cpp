#include "core/request_queue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace corvanta {

RequestQueue::Turn::~Turn() {
    if (auto queue = queue_.lock())
        queue->release();
}

bool RequestQueue::Awaiter::await_ready() noexcept {
    if (queue->busy_)
        return false;
    queue->busy_ = true;
    return true;
}

void RequestQueue::Awaiter::await_suspend(std::coroutine_handle<> waiter) {
    queue->waiting_.push_back(waiter);
}

void RequestQueue::release() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The turn passes on from the event loop, not from inside the request
    // that is just ending.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace corvanta
