// Preloaded into each program that startup_bench starts (LD_PRELOAD), so that
// neither the client nor the bare window needs to know about the benchmark.
// When the program builds its application object, the probe watches for the
// first Qt Quick window and, once that window has swapped its first frame,
// writes the monotonic clock in nanoseconds to the file named by
// STARTUP_BENCH_REPORT. Without that variable it does nothing.

#include <QCoreApplication>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic_bool reported{false};

void reportFirstFrame() {
    if (reported.exchange(true))
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char *path = std::getenv("STARTUP_BENCH_REPORT");
    if (FILE *file = path ? std::fopen(path, "w") : nullptr) {
        std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fclose(file);
    }
}

// Sees every event of the main thread until the first Qt Quick window shows
// up, then follows that window's frames and steps aside.
class WindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
            // Emitted on the render thread where there is one: direct.
            QObject::connect(window, &QQuickWindow::frameSwapped, window, reportFirstFrame, Qt::DirectConnection);
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchForWindow() {
    if (!std::getenv("STARTUP_BENCH_REPORT"))
        return;
    qApp->installEventFilter(new WindowWatch(qApp));
}

// Programs the measured one starts (the client runs `ip`) get no probe.
[[maybe_unused]] const int unpreloaded = unsetenv("LD_PRELOAD");

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
