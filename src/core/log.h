#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

// The client's log categories. Each can be turned off or on with
// QT_LOGGING_RULES, for example "corvanta.log.debug=false" or "corvanta.*=false".
//   corvanta.log  the debug log (on by default)
//   corvanta.app  start-up, the single instance, the tray, the log file (on by default)
Q_DECLARE_LOGGING_CATEGORY(lcDebug)
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace corvanta::log {

// The one text that stands in a log line wherever a secret would be.
inline constexpr auto kMask = "********";

using Sink = std::function<void(const QString &line)>;

// Writes one entry to the debug log: the process's standard output, one line
// per entry, with no time stamp or prefix. Nothing else writes there. The
// line also goes to the log file once one is open (openFile). Dropped when
// the category's debug output is turned off.
void debug(const QString &line);
void debug(const QLoggingCategory &category, const QString &line);

// Replaces where debug lines go (tests capture them); an empty sink restores
// standard output. Returns the previous sink.
Sink setSink(Sink sink);

// Where the client keeps its log file: $XDG_STATE_HOME/corvanta/client.log,
// with ~/.local/state standing in for an unset or relative XDG_STATE_HOME.
QString defaultFilePath();

inline constexpr qint64 kFileLimitBytes = 1024 * 1024;

// From now on every debug line is also appended to `path`, readable by the
// user alone (0600, its folder 0700). When the next line would take the file
// past `limitBytes`, it becomes `path`.1 (replacing the older one) and a new
// file starts: at most two files of `limitBytes` each. Returns false (and
// keeps writing to standard output only) when the file cannot be opened.
bool openFile(const QString &path, qint64 limitBytes = kFileLimitBytes);
// Stops writing to the log file.
void closeFile();

// Tunnel-control failures are logged with the stack trace of the place that
// caught them.
QString stackTrace();

} // namespace corvanta::log
