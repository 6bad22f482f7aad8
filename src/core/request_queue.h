#pragma once

#include <deque>
#include <memory>
#include <utility>
// Last: Qt's moc, reading the headers that include this one, stops at
// <coroutine> when it comes before every other standard header.
#include <coroutine>

namespace corvanta {

// Hands out turns strictly in the order they are asked for: each request
// awaits its turn and holds it until the Turn object is gone. The next
// waiter resumes from the event loop, never from inside the request that is
// just ending.
class RequestQueue : public std::enable_shared_from_this<RequestQueue> {
public:
    class Turn {
    public:
        Turn() = default;
        explicit Turn(std::weak_ptr<RequestQueue> queue) : queue_(std::move(queue)) {}
        Turn(Turn &&other) noexcept : queue_(std::exchange(other.queue_, {})) {}
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        std::weak_ptr<RequestQueue> queue_;
    };

    struct Awaiter {
        std::shared_ptr<RequestQueue> queue;
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        Turn await_resume() noexcept { return Turn(queue); }
    };

    // co_await queue->next(): resumes with the Turn once every earlier one has ended.
    Awaiter next() { return Awaiter{shared_from_this()}; }

private:
    void release();

    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
};

} // namespace corvanta
