#pragma once

#include "platform/adapter_stats.h"
#include "core/errors.h"

#include <QCoroTask>
#include <QString>
#include <QTest>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace corvanta::test {

// How a task ended: its value, or the text of the error it raised.
template<typename T>
struct Settled {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool done = false;
    std::optional<Value> value;
    std::optional<QString> error; // errorText() of the raised error
    bool statsError = false;      // the error was a StatsError
};

// Runs the event loop until `task` has ended (or `timeoutMs` has passed, with
// done false) and reports how it ended. Unlike QCoro::waitFor, an error raised
// by the task comes back instead of stalling the wait.
template<typename T>
Settled<T> settle(QCoro::Task<T> task, int timeoutMs = 10000) {
    auto state = std::make_shared<Settled<T>>();
    auto watch = [](QCoro::Task<T> watched, std::shared_ptr<Settled<T>> into) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(watched);
                into->value.emplace();
            } else {
                into->value = co_await std::move(watched);
            }
        } catch (const StatsError &e) {
            into->error = e.message();
            into->statsError = true;
        } catch (const std::exception &e) {
            into->error = errorText(e);
        }
        into->done = true;
    };
    auto running = watch(std::move(task), state);
    const bool ended = QTest::qWaitFor([&] { return state->done; }, timeoutMs);
    Q_UNUSED(ended); // done tells
    return *state;
}

} // namespace corvanta::test
