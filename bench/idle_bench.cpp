// How much the client's window costs while nobody touches it: frames drawn
// per second (frameSwapped) and CPU time (user and system time of this
// process, all its threads, the render thread included, over wall time)
// over an idle period in each of three states:
//
//  - signed out: fresh stores, the login panel showing;
//  - connected: signed in through the login form with the development
//    backend's demo account, a location chosen (by the fresh screen's
//    first-run step, or else with a click on the Locations page's first
//    location), CONNECT pressed and "CONNECTED" shown;
//  - after DISCONNECT pressed on the panel and "DISCONNECTED" shown.
//
// Each period also tells the frames of its first and of its last second, the
// CPU time of the commands the client ran and waited for meanwhile, and the
// threads that used the most CPU (the render thread or the main one).
//
// The real main window runs in this process, asking the tunnel service on a
// system bus of the bench's own (the service runs in the client namespace),
// with the adapter statistics and connectivity monitor working inside network
// namespaces made for the run (client -- router -- server, the development
// backend and its WireGuard server in the server namespace); nothing touches
// the machine's own network namespace. The namespaces are deleted at the
// end, after a failure too; a run killed by a signal leaves them to the next
// run, which removes them.
//
// By default the window is shown on an X server of the bench's own (Xvfb on a
// display nobody uses, stopped at the end); --offscreen draws without one.
//
// Prints the figures; asserts nothing. Needs root. Options: --idle-seconds S
// (default 20), --settle-seconds S before each idle period (default 5),
// --offscreen.

#include "app/scene_graph.h"
#include "app/app.h"
#include "app/qml_types.h"
#include "core/keys.h"
#include "core/log.h"
#include "platform/linux/linux_adapter_stats.h"
#include "platform/linux/netlink_connectivity_monitor.h"
#include "platform/platform_factory.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/private_system_bus.h"
#include "support/window_driver.h"

#include <QCommandLineParser>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");

// The namespaces and the backend in them are held where exit() still reaches
// them: a lost X connection ends the process that way, and the namespaces
// must go even then.
std::unique_ptr<NetnsLab> netnsLab;
std::unique_ptr<DevServer> labServer;

// An X server of the bench's own on a display nobody uses, away from the
// low numbers that desktops and other runs take; ready once Xvfb names its
// display on a pipe. Stopped when this goes.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay() { stop(); }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // The display name (":N"), or nothing with the reason in *error.
    std::optional<QByteArray> start(QString *error) {
        for (int number = 200 + int(::getpid() % 400), tries = 0; tries < 20; ++number, ++tries) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            const QByteArray name = ':' + QByteArray::number(number);
            if (startOn(name, error))
                return name;
            stop();
        }
        if (error->isEmpty())
            *error = QStringLiteral("no free display for Xvfb");
        return std::nullopt;
    }

private:
    // True once Xvfb accepts clients on `name`; false when it ended first.
    bool startOn(const QByteArray &name, QString *error) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            *error = QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        const auto closeRead = qScopeGuard([&] { ::close(fds[0]); });
        // The child gets the write end as descriptor 3, without close-on-exec.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const char *argv[] = {"Xvfb", name.constData(), "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", nullptr};
        const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char **>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            *error = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(std::strerror(spawned));
            return false;
        }
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.endsWith('\n') && waited.elapsed() < 15000) {
            pollfd ready{fds[0], POLLIN, 0};
            if (::poll(&ready, 1, 200) <= 0)
                continue;
            char buffer[16];
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break; // it ended
            said.append(buffer, got);
        }
        return said.endsWith('\n');
    }

    void stop() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
};

// Stopped at exit() too (--help, a bad option), after the application that
// talks to it is done.
VirtualDisplay virtualDisplay;

// Seconds of CPU used by `who` (user and system time together).
double cpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds each thread of this process has used so far, by thread id,
// with the thread's name ("main thread" for the first one).
QHash<int, std::pair<QString, double>> threadSeconds() {
    QHash<int, std::pair<QString, double>> seconds;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString &id : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + id + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        const qsizetype close = line.lastIndexOf(')');
        // After the name: the state, then (fields 14 and 15 of the line) user and system time.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        const QString name = id.toInt() == ::getpid() ? QStringLiteral("main thread") : QString::fromUtf8(line.mid(open + 1, close - open - 1));
        seconds.insert(id.toInt(), {name, (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks});
    }
    return seconds;
}

// The threads that used the most CPU between two readings, as
// "name 1.23%, ..." of the wall time `wallSeconds`.
QString busiestThreads(const QHash<int, std::pair<QString, double>> &before, const QHash<int, std::pair<QString, double>> &after,
                       double wallSeconds) {
    QList<std::pair<double, QString>> used;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const double seconds = it.value().second - before.value(it.key(), {QString(), 0.0}).second;
        if (seconds > 0)
            used.append({seconds, it.value().first});
    }
    std::sort(used.begin(), used.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList parts;
    for (const auto &[seconds, name] : used.mid(0, 3))
        parts << QStringLiteral("%1 %2%").arg(name).arg(100 * seconds / wallSeconds, 0, 'f', 2);
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

// When each frame reached the screen, on one clock. frameSwapped comes from
// the render thread when there is one, hence the lock.
class FrameLog {
public:
    FrameLog() { clock_.start(); }
    // The window must go before this does.
    void watch(QQuickWindow *window) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                const qint64 at = clock_.nsecsElapsed();
                std::lock_guard lock(mutex_);
                swaps_.push_back(at);
            },
            Qt::DirectConnection);
    }
    qint64 now() const { return clock_.nsecsElapsed(); }
    // Frames in [from, to), nanoseconds on this log's clock.
    int count(qint64 from, qint64 to) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const qint64 at : swaps_)
            n += at >= from && at < to;
        return n;
    }

private:
    QElapsedTimer clock_;
    mutable std::mutex mutex_;
    std::vector<qint64> swaps_;
};

// The client's debug log goes to a file, as it does in the client, and its
// last lines are kept to be shown when a step fails; standard output is left
// to the figures.
class LogTail {
public:
    explicit LogTail(const QString &file) {
        previous_ = log::setSink([this](const QString &line) {
            lines_ << line;
            if (lines_.size() > 60)
                lines_.removeFirst();
        });
        log::openFile(file);
    }
    ~LogTail() {
        log::closeFile();
        log::setSink(previous_);
    }
    LogTail(const LogTail &) = delete;
    LogTail &operator=(const LogTail &) = delete;

    void print() const {
        std::printf("the client's last log lines:\n");
        for (const QString &line : lines_)
            std::printf("  %s\n", qPrintable(line));
    }

private:
    log::Sink previous_;
    QStringList lines_;
};

// Runs the event loop, as the client's own does, and nothing else.
void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Settles, then measures one idle period and prints its lines.
void measureIdle(const char *state, FrameLog &frames, int settleSeconds, int idleSeconds) {
    idle(settleSeconds * 1000);
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const double commands0 = cpuSeconds(RUSAGE_CHILDREN);
    const auto threads0 = threadSeconds();
    const qint64 start = frames.now();
    idle(idleSeconds * 1000);
    const qint64 end = frames.now();
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    const double commands = cpuSeconds(RUSAGE_CHILDREN) - commands0;
    const auto threads = threadSeconds();
    const double seconds = double(end - start) / 1e9;
    const int all = frames.count(start, end);
    std::printf("%-14s %5.1f s idle: %5d frames = %6.2f frames/s (first second %d, last second %d); "
                "CPU %.3f s = %.2f%% of a core; commands it ran %.3f s = %.2f%%\n",
                state, seconds, all, all / seconds, frames.count(start, start + 1000000000), frames.count(end - 1000000000, end), cpu,
                100 * cpu / seconds, commands, 100 * commands / seconds);
    std::printf("%-14s busiest threads: %s\n", "", qPrintable(busiestThreads(threads0, threads, seconds)));
    std::fflush(stdout);
}

// sysfs mounted from inside the client namespace shows that namespace's
// interfaces, as the adapter statistics read them there (the machine's
// /sys/class/net shows the machine's). Mounted in this process's private
// mount namespace, so nobody else sees it; unmounted when this goes.
class NamespaceSysfs {
public:
    explicit NamespaceSysfs(const QString &folder) : folder_(folder) {
        QDir().mkpath(folder_);
        mounted_ = ::mount("sysfs", QFile::encodeName(folder_).constData(), "sysfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
        if (!mounted_)
            error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~NamespaceSysfs() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    NamespaceSysfs(const NamespaceSysfs &) = delete;
    NamespaceSysfs &operator=(const NamespaceSysfs &) = delete;

    bool isMounted() const { return mounted_; }
    QString error() const { return error_; }
    QString netClass() const { return folder_ + QStringLiteral("/class/net"); }

private:
    QString folder_;
    bool mounted_ = false;
    QString error_;
};

// The platform the Linux build wires, apart from the system bus (the
// bench's own, where the tunnel service runs in the client namespace), the
// sysfs the statistics read and the secrets (kept in memory, so each run
// starts with empty stores); the outside parties are the development
// backend's listeners in the server namespace.
Platform labPlatform(const DevServer &server, const QString &interfaceName, const QDBusConnection &systemBus, const QString &netClass) {
    Platform platform;
    platform.processRunner = std::make_shared<QtProcessRunner>();
    platform.makeTunnelControl = [systemBus] { return QCoro::waitFor(makeTunnelServiceControl(systemBus)); };
    platform.makeAdapterStats = [interfaceName, netClass] { return std::make_unique<LinuxAdapterStats>(interfaceName, netClass); };
    platform.makeConnectivityMonitor = [] { return std::make_unique<NetlinkConnectivityMonitor>(); };
    platform.backendBaseAddress = server.backendUrl();
    platform.websiteBaseAddress = server.websiteUrl();
    platform.geoIpServiceAddress = server.geoIpUrl();
    platform.ipEchoServiceAddress = server.echoUrl();
    return platform;
}

QString itemText(QQuickWindow *window, const QString &name) {
    QQuickItem *item = findItem(currentScreen(window), name);
    return item ? item->property("text").toString() : QString();
}

bool popupVisible(QQuickWindow *window, const QString &name) {
    QQuickItem *screen = currentScreen(window);
    QObject *popup = screen ? screen->findChild<QObject *>(name) : nullptr;
    return popup && popup->property("visible").toBool();
}

bool screensMoving(QQuickWindow *window) {
    auto *stack = window->findChild<QQuickItem *>(QStringLiteral("screenStack"));
    return stack && stack->property("busy").toBool();
}

// Clicks the item of the current screen called `name` once it shows, the
// screens have stopped moving and the notification bar (which lies over the
// screen's lower part) has gone; false when that did not come to pass.
bool press(QQuickWindow *window, const QString &name) {
    QQuickItem *bar = findItem(window->contentItem(), QStringLiteral("notificationBar"));
    QQuickItem *item = nullptr;
    const auto ready = [&] {
        item = findItem(currentScreen(window), name);
        return item && item->isVisible() && !screensMoving(window) && !(bar && bar->isVisible());
    };
    if (!QTest::qWaitFor(ready, 20000))
        return false;
    clickItem(window, item);
    return true;
}

// Gives the field `name` the keyboard focus and types `text` into it.
bool typeInto(QQuickWindow *window, const QString &name, const QString &text) {
    QQuickItem *field = findItem(currentScreen(window), name);
    if (!field)
        return false;
    field->forceActiveFocus();
    if (!QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000))
        return false;
    typeText(window, text);
    return field->property("text").toString() == text;
}

// The three states in turn, in the client namespace; 0 when every step worked.
int measureStates(DevServer &server, const NetnsLab &lab, const PrivateSystemBus &bus, const QString &interfaceName, int settleSeconds,
                  int idleSeconds) {
    NetnsEntered inClient(lab.client);
    if (!inClient.isValid()) {
        std::printf("idle_bench: %s\n", qPrintable(inClient.error()));
        return 1;
    }
    QTemporaryDir dir;
    NamespaceSysfs sysfs(dir.filePath(QStringLiteral("sys")));
    if (!sysfs.isMounted()) {
        std::printf("idle_bench: cannot mount sysfs for the client namespace: %s\n", qPrintable(sysfs.error()));
        return 1;
    }
    LogTail log(dir.filePath(QStringLiteral("client.log")));
    bool finished = false;
    const auto showLog = qScopeGuard([&] {
        if (!finished)
            log.print();
    });
    FrameLog frames;
    auto app = std::make_unique<App>(labPlatform(server, interfaceName, bus.connection(), sysfs.netClass()));
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Even after a failure: the window and its screens go, then the tunnel
    // is taken down, before the App and the namespace are left.
    const auto takeDown = qScopeGuard([&] {
        engine.reset();
        try {
            wait(app->tunnel().stop());
        } catch (...) {
        }
        app.reset();
    });
    wait(app->init(dir.filePath(QStringLiteral("preferences.json"))));
    registerQmlTypes(*app);

    QQuickWindow *window = nullptr;
    if (!showMainWindow(engine, window)) {
        std::printf("idle_bench: the main window did not show\n");
        return 1;
    }
    // Typing reaches the focused field of the active window only.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window, 5000)) {
        std::printf("idle_bench: the main window did not become active\n");
        return 1;
    }
    frames.watch(window);
    const QSGRendererInterface::GraphicsApi api = window->rendererInterface()->graphicsApi();
    std::printf("platform %s, %s scene graph, window %dx%d; each state: %d s to settle, then %d s measured\n",
                qPrintable(QGuiApplication::platformName()),
                api == QSGRendererInterface::OpenGL ? "OpenGL" : api == QSGRendererInterface::Software ? "software" : "other",
                window->width(), window->height(), settleSeconds, idleSeconds);
    std::fflush(stdout);

    if (!QTest::qWaitFor([&] { return findItem(currentScreen(window), QStringLiteral("loginPanel")); }, 20000)) {
        std::printf("idle_bench: the login panel did not show\n");
        return 1;
    }
    measureIdle("signed out", frames, settleSeconds, idleSeconds);

    // Sign in as a user does.
    if (!typeInto(window, QStringLiteral("emailField"), DevServer::demoEmail())
        || !typeInto(window, QStringLiteral("passwordField"), DevServer::demoPassword())) {
        std::printf("idle_bench: typing into the login form did not work\n");
        return 1;
    }
    if (!press(window, QStringLiteral("loginButton"))
        || !QTest::qWaitFor([&] { return findItem(currentScreen(window), QStringLiteral("connectionPanel")); }, 20000)) {
        std::printf("idle_bench: the sign-in did not reach the main screen\n");
        return 1;
    }
    // The fresh screen's first-run step chooses the catalogue's first
    // location once the catalogue shows. Where it does not, the user's way
    // stands in: the first location of the first country, clicked on the
    // Locations page (its credential request opens and closes the progress
    // dialog, and a fresh screen follows).
    PreferenceStore &preferences = *app->stores().preferences;
    const auto catalogueShows = [&] {
        QQuickItem *groups = findItem(currentScreen(window), QStringLiteral("countryGroups"));
        return groups && groups->isVisible() && groups->property("count").toInt() > 0;
    };
    if (!QTest::qWaitFor(catalogueShows, 20000)) {
        std::printf("idle_bench: the catalogue did not show after the sign-in\n");
        return 1;
    }
    const bool firstRunChose = QTest::qWaitFor([&] { return preferences.containsKey(keys::hostIp); }, 5000);
    if (!firstRunChose) {
        QQuickItem *before = currentScreen(window);
        if (!press(window, QStringLiteral("group:0")) || !press(window, QStringLiteral("location:0"))
            || !QTest::qWaitFor([&] { return currentScreen(window) != before && !screensMoving(window); }, 20000)) {
            std::printf("idle_bench: choosing a location on the Locations page did not work\n");
            return 1;
        }
    }
    if (!QTest::qWaitFor([&] { return !itemText(window, QStringLiteral("circleStateText")).isEmpty(); }, 20000)
        || !QTest::qWaitFor([&] { return !popupVisible(window, QStringLiteral("progressDialog")); }, 20000)) {
        std::printf("idle_bench: the chosen location did not show on the connection panel\n");
        return 1;
    }
    std::printf("signed in through the login form; location %s (%s) chosen %s\n",
                qPrintable(preferences.getString(keys::hostName).value_or(QString())), qPrintable(itemText(window, QStringLiteral("circleStateText"))),
                firstRunChose ? "by the first-run step" : "with a click on the Locations page (the first-run step chose none)");

    if (!press(window, QStringLiteral("connectButton"))
        || !QTest::qWaitFor([&] { return itemText(window, QStringLiteral("statusText")) == QStringLiteral("CONNECTED"); }, 60000)) {
        std::printf("idle_bench: CONNECT did not reach \"CONNECTED\" (status \"%s\")\n", qPrintable(itemText(window, QStringLiteral("statusText"))));
        return 1;
    }
    if (!QTest::qWaitFor([&] { return !popupVisible(window, QStringLiteral("progressDialog")); }, 20000))
        std::printf("the progress dialog is still open\n");
    measureIdle("connected", frames, settleSeconds, idleSeconds);
    std::printf("               (clock %s, down %s, up %s)\n", qPrintable(itemText(window, QStringLiteral("clockText"))),
                qPrintable(itemText(window, QStringLiteral("downloadText"))), qPrintable(itemText(window, QStringLiteral("uploadText"))));

    if (!press(window, QStringLiteral("connectButton"))
        || !QTest::qWaitFor([&] { return itemText(window, QStringLiteral("statusText")) == QStringLiteral("DISCONNECTED"); }, 60000)) {
        std::printf("idle_bench: DISCONNECT did not reach \"DISCONNECTED\"\n");
        return 1;
    }
    measureIdle("disconnected", frames, settleSeconds, idleSeconds);
    finished = true;
    return 0;
}

int run(int argc, char **argv, bool privateMounts, const QString &mountError) {
    QGuiApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Drawn as the client draws it.
    chooseSceneGraphRenderer();
    QCommandLineParser parser;
    const QCommandLineOption idleOption(QStringLiteral("idle-seconds"), QStringLiteral("Length of each idle period."), QStringLiteral("S"),
                                        QStringLiteral("20"));
    const QCommandLineOption settleOption(QStringLiteral("settle-seconds"), QStringLiteral("Wait before each idle period."), QStringLiteral("S"),
                                          QStringLiteral("5"));
    const QCommandLineOption offscreenOption(QStringLiteral("offscreen"), QStringLiteral("Draw offscreen instead of on an X server of its own."));
    parser.addOptions({idleOption, settleOption, offscreenOption});
    parser.addHelpOption();
    parser.process(application);
    const int idleSeconds = qMax(2, parser.value(idleOption).toInt());
    const int settleSeconds = qMax(0, parser.value(settleOption).toInt());

    if (const auto why = NetnsLab::unavailableReason()) {
        std::printf("idle_bench skipped: %s\n", qPrintable(*why));
        return 0;
    }
    if (!privateMounts) {
        std::printf("idle_bench: %s\n", qPrintable(mountError));
        return 1;
    }
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString tunnel = QStringLiteral("cvi") + pid;
    const QString serverTunnel = QStringLiteral("cvj") + pid;
    std::unique_ptr<PrivateSystemBus> bus;
    QTemporaryDir serviceRuntime;
    const auto release = qScopeGuard([&bus] {
        bus.reset();
        labServer.reset();
        netnsLab.reset();
    });
    netnsLab = std::make_unique<NetnsLab>();
    netnsLab->adoptInterface(tunnel);
    netnsLab->adoptInterface(serverTunnel);
    QString error;
    if (!netnsLab->setUp(&error)) {
        std::printf("idle_bench: %s\n", qPrintable(error));
        return 1;
    }
    labServer = std::make_unique<DevServer>();
    if (!labServer->start(labWireGuardServer(*netnsLab, serverTunnel, kServerTunnelAddress, true))) {
        std::printf("idle_bench: the development backend did not start\n");
        return 1;
    }
    // The window asks the tunnel service, which the bench's own system bus
    // starts in the client namespace.
    bus = std::make_unique<PrivateSystemBus>();
    if (!bus->start(PrivateSystemBus::Options::windowOfRoot(netnsLab->client, tunnel, serviceRuntime.filePath(QStringLiteral("tunnel"))), &error)) {
        std::printf("idle_bench: %s\n", qPrintable(error));
        return 1;
    }
    return measureStates(*labServer, *netnsLab, *bus, tunnel, settleSeconds, idleSeconds);
}

} // namespace

int main(int argc, char **argv) {
    // The figures keep their place among the client's own messages.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    bool offscreen = false;
    for (int i = 1; i < argc; ++i)
        offscreen = offscreen || std::strcmp(argv[i], "--offscreen") == 0;
    if (::geteuid() != 0) {
        std::printf("idle_bench skipped: network namespaces need root\n");
        return 0;
    }
    // Before any thread: the sysfs of the client namespace is mounted in a
    // mount namespace of the bench's own.
    QString mountError;
    const bool privateMounts = enterPrivateMountNamespace(&mountError);

    if (offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        QString error;
        const auto name = virtualDisplay.start(&error);
        if (!name) {
            std::printf("idle_bench: %s\n", qPrintable(error));
            return 1;
        }
        qputenv("DISPLAY", *name);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    return run(argc, argv, privateMounts, mountError);
}
