#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

namespace corvanta {

// Awaits the next emission of a signal that may be emitted many times in a
// row. Resumes inside that emission (QCoro's signal awaiter resumes through
// queued events, so two quick emissions resume a coroutine twice). Yields
// false on time-out or when the sender is destroyed first.
template<typename Sender, typename Signal>
class NextEmission {
public:
    NextEmission(Sender *sender, Signal signal, std::chrono::milliseconds timeout = std::chrono::milliseconds{-1})
        : sender_(sender), signal_(signal), timeout_(timeout) {}

    bool await_ready() const { return sender_.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting) {
        state_ = std::make_shared<State>();
        state_->awaiting = awaiting;
        auto finish = [state = std::weak_ptr<State>(state_)](bool emitted) {
            auto s = state.lock();
            if (!s || s->done)
                return;
            s->done = true;
            s->emitted = emitted;
            for (const auto &connection : s->connections)
                QObject::disconnect(connection);
            if (s->timer)
                s->timer->stop();
            s->awaiting.resume();
        };
        state_->connections.push_back(QObject::connect(sender_, signal_, sender_, [finish](auto &&...) { finish(true); }));
        state_->connections.push_back(QObject::connect(sender_, &QObject::destroyed, [finish] { finish(false); }));
        if (timeout_.count() >= 0) {
            state_->timer = new QTimer;
            state_->timer->setSingleShot(true);
            state_->connections.push_back(QObject::connect(state_->timer, &QTimer::timeout, [finish] { finish(false); }));
            state_->timer->start(timeout_);
        }
    }

    bool await_resume() const { return state_ ? state_->emitted : false; }

private:
    struct State {
        std::coroutine_handle<> awaiting;
        std::vector<QMetaObject::Connection> connections;
        QTimer *timer = nullptr;
        bool done = false;
        bool emitted = false;
        ~State() {
            if (timer)
                timer->deleteLater();
        }
    };

    QPointer<Sender> sender_;
    Signal signal_;
    std::chrono::milliseconds timeout_;
    std::shared_ptr<State> state_;
};

} // namespace corvanta
