#pragma once

#include <QString>

#include <functional>

namespace corvanta::log {

// The one text that stands in a log line wherever a secret would be.
inline constexpr auto kMask = "********";

using Sink = std::function<void(const QString &line)>;

// Writes one entry to the debug log: the process's standard output, one line
// per entry, with no time stamp or prefix. Nothing else writes there.
void debug(const QString &line);

// Replaces where debug lines go (tests capture them); an empty sink restores
// standard output. Returns the previous sink.
Sink setSink(Sink sink);

// Tunnel-control failures are logged with the stack trace of the place that
// caught them.
QString stackTrace();

} // namespace corvanta::log
