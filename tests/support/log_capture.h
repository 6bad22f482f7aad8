/*
 * Swaps in a log sink that appends to a list and puts back the sink it replaced on destruction, so
 * nested captures must end in reverse order of creation.
 */
#pragma once

#include "core/log.h"

#include <QStringList>

namespace corvanta::test {

// Collects the debug-log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = log::setSink([this](const QString &line) { lines_ << line; });
    }
    ~LogCapture() { log::setSink(std::move(previous_)); }
    // The installed sink holds this object's address, so the capture has to stay where it was
    // made.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines that start with `prefix`.
    QStringList startingWith(const QString &prefix) const {
        QStringList found;
        for (const QString &line : lines_)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }

private:
    QStringList lines_;
    log::Sink previous_;
};

} // namespace corvanta::test
