/*
 * Sends each enabled debug line to the log file, when one is open, and then to either the
 * installed sink or standard output. One process-wide LogFile and one sink, both created on first
 * use, hold the state that the free functions share. A mutex inside LogFile keeps opening,
 * closing, rotation and writing from overlapping. Lines logged before openFile or after closeFile
 * skip the file but still reach the sink or standard output.
 */
#include "core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <execinfo.h>
#endif

Q_LOGGING_CATEGORY(lcDebug, "corvanta.log")
Q_LOGGING_CATEGORY(lcApp, "corvanta.app")

namespace corvanta::log {
namespace {
Sink &currentSink() {
    static Sink sink;
    return sink;
}

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The log file with its size limit; one older file is kept beside it.
class LogFile {
public:
    bool open(const QString &path, qint64 limitBytes) {
        QMutexLocker lock(&mutex_);
        file_.close();
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
        file_.setFileName(path);
        limit_ = limitBytes;
        return reopen();
    }

    void close() {
        QMutexLocker lock(&mutex_);
        file_.close();
    }

    void write(const QByteArray &bytes) {
        QMutexLocker lock(&mutex_);
        if (!file_.isOpen())
            return;
        // With a limit of 100, a 90-byte file takes 10 more bytes but is moved aside for 11. An
        // empty file is not moved, so an entry longer than the limit still gets written whole.
        if (file_.size() > 0 && file_.size() + bytes.size() > limit_) {
            const QString path = file_.fileName();
            file_.close();
            // QFile::rename does not overwrite, so the older file has to go first.
            QFile::remove(path + QStringLiteral(".1"));
            QFile::rename(path, path + QStringLiteral(".1"));
            // After a failed reopen the file stays closed, and later calls return at the isOpen
            // check.
            if (!reopen())
                return;
        }
        file_.write(bytes);
        file_.flush();
    }

private:
    // Callers hold mutex_ and have already closed file_.
    bool reopen() {
        // Created for the owner alone; a file left by an older build is narrowed.
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly))
            return false;
        file_.setPermissions(kOwnerOnly);
        return true;
    }

    QMutex mutex_;
    QFile file_;
    qint64 limit_ = kFileLimitBytes;
};

LogFile &logFile() {
    static LogFile file;
    return file;
}
} // namespace

void debug(const QString &line) {
    debug(lcDebug(), line);
}

void debug(const QLoggingCategory &category, const QString &line) {
    if (!category.isDebugEnabled())
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    logFile().write(bytes);
    // A sink replaces standard output only; the file has already been given the line.
    if (const Sink &sink = currentSink()) {
        sink(line);
        return;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString defaultFilePath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/corvanta/client.log");
}

bool openFile(const QString &path, qint64 limitBytes) {
    return logFile().open(path, limitBytes);
}

void closeFile() {
    logFile().close();
}

Sink setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

QString stackTrace() {
    constexpr int kMaxFrames = 32;
    void *frames[kMaxFrames];
#if defined(Q_OS_WIN)
    // The first argument skips this function's own frame, so #0 is its caller.
    const int count = CaptureStackBackTrace(1, kMaxFrames, frames, nullptr);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("#%1 0x%2").arg(i).arg(quintptr(frames[i]), 0, 16);
    return lines.join(QLatin1Char('\n'));
#else
    const int count = backtrace(frames, kMaxFrames);
    // One allocation holds all the strings, so a single free releases them; a null result prints
    // "?" for each frame.
    char **symbols = backtrace_symbols(frames, count);
    QStringList lines;
    // Skip this function's own frame.
    for (int i = 1; i < count; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(symbols ? QString::fromLocal8Bit(symbols[i]) : QStringLiteral("?"));
    std::free(symbols);
    return lines.join(QLatin1Char('\n'));
#endif
}

} // namespace corvanta::log
