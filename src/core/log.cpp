#include "core/log.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <execinfo.h>
#endif

namespace corvanta::log {
namespace {
Sink &currentSink() {
    static Sink sink;
    return sink;
}
} // namespace

void debug(const QString &line) {
    if (const Sink &sink = currentSink()) {
        sink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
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
    const int count = CaptureStackBackTrace(1, kMaxFrames, frames, nullptr);
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("#%1 0x%2").arg(i).arg(quintptr(frames[i]), 0, 16);
    return lines.join(QLatin1Char('\n'));
#else
    const int count = backtrace(frames, kMaxFrames);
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
