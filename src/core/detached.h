#pragma once

#include "core/log.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <utility>

namespace corvanta {

namespace detail {
// Runs `task` to its end; an error it ends with goes to the log with what the
// task was for. Nothing is rethrown: nobody waits for the result.
template<typename T>
QCoro::Task<> finishDetached(QCoro::Task<T> task, const char *what) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        log::debug(lcApp(), QStringLiteral("A task that nobody waited for failed (%1): %2")
                                .arg(QLatin1String(what), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        log::debug(lcApp(), QStringLiteral("A task that nobody waited for failed (%1)").arg(QLatin1String(what)));
    }
}
} // namespace detail

// Starts a step without waiting for it: the task runs on by itself, and an
// error it ends with is logged with `what` (a few words: what the task was
// for) instead of being lost.
template<typename T>
void startDetached(QCoro::Task<T> task, const char *what) {
    detail::finishDetached(std::move(task), what);
}

} // namespace corvanta
