// Times the Linux tunnel control inside network namespaces made for the run
// (client -- router -- server, the development backend's WireGuard server in
// the server namespace):
//
//  1. start to "connected", against `wg-quick up` of the same configuration
//     followed by the first handshake, alternating, as medians and a ratio;
//  2. the CPU time of this process (and of the commands it runs) while the
//     tunnel is connected and idle;
//  3. connect/disconnect cycles, the kill switch alternating, each followed
//     by a look for anything left behind.
//  4. start to "connected" through the tunnel service (on a system bus of
//     the bench's own, with polkitd) against the control in this process,
//     alternating, as medians and a ratio.
//  5. start to "connected" through the tunnel service with the kill switch
//     against `wg-quick up` of the same configuration, alternating (at
//     least 9 rounds), as medians and a ratio, and the programs the service
//     started for each connect (learnt from the kernel's process events).
//
// Prints the figures; asserts nothing. Each timed side says which WireGuard
// it ran on (the kernel's or wireguard-go), and the header names the build:
// a debug or sanitizer build prints its timings but no ratio, since its
// figures say nothing about the client users run. Options: --rounds N
// (default 7), --idle-seconds S (default 60), --cycles N (default 100),
// --kernel (both sides on the kernel's WireGuard: refuses to run on a kernel
// without it).

#include "core/errors.h"
#include "median.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/netns_lab.h"
#include "support/private_system_bus.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <linux/cn_proc.h>
#include <linux/connector.h>
#include <linux/netlink.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

#ifndef TUNNEL_BENCH_BUILD_TYPE
#define TUNNEL_BENCH_BUILD_TYPE ""
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Why this build's ratios would mislead; empty for a build that may print them.
QString ratioRefusal() {
    const QString type = QStringLiteral(TUNNEL_BENCH_BUILD_TYPE);
    if (kSanitized)
        return QStringLiteral("a sanitizer build");
    if (type.compare(QLatin1String("Debug"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("a debug build");
#ifndef NDEBUG
    return QStringLiteral("a build with assertions on");
#else
    return QString();
#endif
}

// "ratio 0.45", or why none is printed.
QString ratioText(double ours, double theirs) {
    const QString refusal = ratioRefusal();
    if (!refusal.isEmpty())
        return QStringLiteral("no ratio from ") + refusal;
    return QStringLiteral("ratio %1").arg(ours / theirs, 0, 'f', 2);
}

// Which WireGuard runs the interface `name` that is up now.
QString implementationOf(const QString &name) {
    return NetnsLab::wireguardGoProcesses(name).isEmpty() ? QStringLiteral("kernel") : QStringLiteral("wireguard-go");
}

// The implementations seen over the rounds, "wireguard-go" or "kernel, wireguard-go".
QString implementations(const QStringList &seen) {
    QStringList distinct = seen;
    distinct.removeDuplicates();
    distinct.removeAll(QString());
    distinct.sort();
    return distinct.isEmpty() ? QStringLiteral("unknown") : distinct.join(QStringLiteral(", "));
}

QCoro::Task<> settle(QCoro::Task<> task, QString *error, bool *done) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// Runs the event loop until `condition` holds (looked at every 5 ms) or the time is up.
void processEventsUntil(const std::function<bool()> &condition, int timeoutMs) {
    if (condition())
        return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop, and nothing else, for a while.
void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString finish(QCoro::Task<> task) {
    QString error;
    bool done = false;
    settle(std::move(task), &error, &done); // awaited through `done`
    processEventsUntil([&] { return done; }, 60000);
    return done ? error : QStringLiteral("timed out");
}

double cpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double processCpuSeconds() {
    return cpuSeconds(RUSAGE_SELF);
}

// Commands that ended (and were waited for) count here.
double commandsCpuSeconds() {
    return cpuSeconds(RUSAGE_CHILDREN);
}

// What a tunnel of ours left in the client namespace, as a list of findings.
QStringList leftovers(const NetnsLab &lab, const QString &name) {
    QStringList found;
    if (lab.exec(lab.client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), name}).ok())
        found << QStringLiteral("interface");
    for (const QString &family : {QStringLiteral("-4"), QStringLiteral("-6")}) {
        if (lab.exec(lab.client, {QStringLiteral("ip"), family, QStringLiteral("rule"), QStringLiteral("show")}).standardOutput.contains(QStringLiteral("51820")))
            found << QStringLiteral("rule ") + family;
    }
    if (lab.exec(lab.client, {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("tables")}).standardOutput.contains(QStringLiteral("corvanta")))
        found << QStringLiteral("firewall table");
    if (!NetnsLab::wireguardGoProcesses(name).isEmpty())
        found << QStringLiteral("wireguard-go");
    return found;
}

double daemonCpuSeconds(int pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QStringList fields = QString::fromLatin1(stat.readAll()).section(QLatin1Char(')'), -1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // utime and stime are fields 14 and 15 of the whole line.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
}

// Milliseconds from start to "connected" with our control; -1 on failure.
double timeOurs(const QString &config, const QString &address, const LinuxTunnelOptions &options, const QString &clientNamespace,
                QStringList *implementation = nullptr) {
    NetnsEntered inClient(clientNamespace);
    if (!inClient.isValid())
        return -1;
    QtProcessRunner runner;
    LinuxTunnelControl control(runner, options);
    bool connected = false;
    QObject receiver;
    control.subscribe(&receiver, [&](TunnelStage stage) { connected = connected || stage == TunnelStage::connected; });
    QElapsedTimer timer;
    timer.start();
    const QString error = finish(control.start(address, config, QStringLiteral("com.corvanta.corvantavpn")));
    if (!error.isEmpty()) {
        std::printf("  start failed: %s\n", qPrintable(error));
        return -1;
    }
    processEventsUntil([&] { return connected; }, 20000);
    const double ms = connected ? double(timer.nsecsElapsed()) / 1e6 : -1;
    if (connected && implementation)
        *implementation << implementationOf(options.interfaceName);
    finish(control.stop());
    return ms;
}

// Milliseconds from `wg-quick up` to the first handshake seen; -1 on failure.
double timeWgQuick(const QString &config, const QString &name, const NetnsLab &lab, double *upMs, QStringList *implementation = nullptr) {
    QTemporaryDir dir;
    const QString file = dir.filePath(name + QStringLiteral(".conf"));
    {
        // wg-quick would hand a DNS line to resolvconf: left out.
        QStringList lines = config.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("DNS = ")); });
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return -1;
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        out.write(lines.join(QLatin1Char('\n')).toUtf8());
    }
    const qint64 since = QDateTime::currentSecsSinceEpoch();
    QElapsedTimer timer;
    timer.start();
    const ToolResult up = lab.exec(lab.client, {QStringLiteral("wg-quick"), QStringLiteral("up"), file});
    if (!up.ok()) {
        std::printf("  wg-quick up failed: %s\n", qPrintable(up.standardError.trimmed()));
        return -1;
    }
    *upMs = double(timer.nsecsElapsed()) / 1e6;
    double ms = -1;
    while (timer.elapsed() < 20000) {
        const ToolResult show = lab.exec(lab.client, {QStringLiteral("wg"), QStringLiteral("show"), name, QStringLiteral("latest-handshakes")});
        const qint64 handshake = show.standardOutput.section(QLatin1Char('\t'), 1, 1).trimmed().toLongLong();
        if (handshake > 0 && handshake >= since) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(10);
    }
    if (ms > 0 && implementation)
        *implementation << implementationOf(name);
    lab.exec(lab.client, {QStringLiteral("wg-quick"), QStringLiteral("down"), file});
    return ms;
}

// Counts the programs that a process and its descendants start, from the
// kernel's process events (the process connector): no program started
// between two looks is missed, however short its life.
class ProgramCounter {
public:
    ProgramCounter() {
        fd_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_CONNECTOR);
        sockaddr_nl local{};
        local.nl_family = AF_NETLINK;
        local.nl_groups = CN_IDX_PROC;
        local.nl_pid = 0;
        // Room for the events of a busy machine between two looks.
        const int room = 32 << 20;
        if (fd_ >= 0)
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &room, sizeof room);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            close();
            return;
        }
        alignas(nlmsghdr) char buffer[NLMSG_SPACE(sizeof(cn_msg) + sizeof(proc_cn_mcast_op))] = {};
        auto *header = reinterpret_cast<nlmsghdr *>(buffer);
        header->nlmsg_len = NLMSG_LENGTH(sizeof(cn_msg) + sizeof(proc_cn_mcast_op));
        header->nlmsg_type = NLMSG_DONE;
        auto *message = static_cast<cn_msg *>(NLMSG_DATA(header));
        message->id.idx = CN_IDX_PROC;
        message->id.val = CN_VAL_PROC;
        message->len = sizeof(proc_cn_mcast_op);
        *reinterpret_cast<proc_cn_mcast_op *>(message->data) = PROC_CN_MCAST_LISTEN;
        if (::send(fd_, header, header->nlmsg_len, 0) < 0)
            close();
    }
    ~ProgramCounter() { close(); }
    bool isValid() const { return fd_ >= 0; }

    // Forgets what came before and follows `root` and what it starts.
    void begin(int root) {
        drain();
        family_ = {root};
        programs_.clear();
        lost_ = false;
    }
    // The programs started since begin(), by name ("?" for one that ended
    // before its name was read); "events lost" when the kernel dropped some.
    QStringList end() {
        drain();
        return lost_ ? programs_ + QStringList{QStringLiteral("events lost")} : programs_;
    }

private:
    void drain() {
        for (;;) {
            alignas(nlmsghdr) char buffer[8192];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0 && errno == ENOBUFS) {
                lost_ = true;
                continue;
            }
            if (n <= 0)
                return;
            int left = int(n);
            for (auto *header = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(header, left); header = NLMSG_NEXT(header, left)) {
                const auto *message = static_cast<const cn_msg *>(NLMSG_DATA(header));
                // The event follows the message's header at 4-byte alignment: copied out, not read in place.
                proc_event event{};
                std::memcpy(&event, message->data, std::min<size_t>(sizeof event, message->len));
                if (event.what == proc_event::PROC_EVENT_FORK && family_.contains(int(event.event_data.fork.parent_tgid))) {
                    family_.insert(int(event.event_data.fork.child_tgid));
                } else if (event.what == proc_event::PROC_EVENT_EXEC && family_.contains(int(event.event_data.exec.process_tgid))) {
                    QFile comm(QStringLiteral("/proc/%1/comm").arg(event.event_data.exec.process_tgid));
                    programs_ << (comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QStringLiteral("?"));
                }
            }
        }
    }
    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    QSet<int> family_;
    QStringList programs_;
    bool lost_ = false;
};

// Milliseconds from start to "connected" through the tunnel service; -1 on
// failure. The stop before it is not timed, as a connect stops first. With a
// `counter`, `programs` gets the programs that the service (`servicePid`)
// started meanwhile.
double timeService(const QString &config, const QDBusConnection &bus, const QString &interfaceName, QStringList *implementation,
                   ProgramCounter *counter = nullptr, int servicePid = 0, QStringList *programs = nullptr) {
    DbusTunnelControl control(bus);
    bool connected = false;
    QObject receiver;
    control.subscribe(&receiver, [&](TunnelStage stage) { connected = stage == TunnelStage::connected; });
    finish(control.initialize(QString(), QString()));
    finish(control.stop());
    connected = false;
    if (counter)
        counter->begin(servicePid);
    QElapsedTimer timer;
    timer.start();
    const QString error = finish(control.start(QString(), config, QString()));
    if (!error.isEmpty()) {
        std::printf("  start through the service failed: %s\n", qPrintable(error));
        return -1;
    }
    processEventsUntil([&] { return connected; }, 20000);
    const double ms = connected ? double(timer.nsecsElapsed()) / 1e6 : -1;
    if (counter)
        *programs = counter->end();
    if (connected && implementation)
        *implementation << implementationOf(interfaceName);
    finish(control.stop());
    return ms;
}

} // namespace

int main(int argc, char **argv) {
    // Before any thread: the service's system bus lives in a mount namespace
    // of the bench's own.
    QString mountError;
    const bool privateMounts = ::geteuid() == 0 && enterPrivateMountNamespace(&mountError);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Timed starts of each kind."), QStringLiteral("N"), QStringLiteral("7"));
    const QCommandLineOption idleOption(QStringLiteral("idle-seconds"), QStringLiteral("Connected idle time measured."), QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption cyclesOption(QStringLiteral("cycles"), QStringLiteral("Connect/disconnect cycles."), QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption kernelOption(QStringLiteral("kernel"), QStringLiteral("Require the kernel's WireGuard on both sides."));
    parser.addOptions({roundsOption, idleOption, cyclesOption, kernelOption});
    parser.addHelpOption();
    parser.process(app);
    const int rounds = qMax(1, parser.value(roundsOption).toInt());
    const int idleSeconds = qMax(1, parser.value(idleOption).toInt());
    const int cycles = qMax(0, parser.value(cyclesOption).toInt());

    if (const auto why = NetnsLab::unavailableReason()) {
        std::printf("tunnel_bench skipped: %s\n", qPrintable(*why));
        return 0;
    }
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString ours = QStringLiteral("cvt") + pid;
    const QString quick = QStringLiteral("cvq") + pid;
    const QString serverTunnel = QStringLiteral("cvw") + pid;
    const QString served = QStringLiteral("cvb") + pid;
    NetnsLab lab;
    lab.adoptInterface(ours);
    lab.adoptInterface(quick);
    lab.adoptInterface(served);
    lab.adoptInterface(serverTunnel);
    QString error;
    if (!lab.setUp(&error)) {
        std::printf("tunnel_bench: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(kernelOption)) {
        if (!lab.kernelWireGuard()) {
            std::printf("tunnel_bench --kernel: this kernel (%s) has no WireGuard\n", qPrintable(QSysInfo::kernelVersion()));
            return 1;
        }
        std::printf("the kernel's WireGuard (kernel %s) on both sides; target for the service against wg-quick up: ratio at most 0.2\n",
                    qPrintable(QSysInfo::kernelVersion()));
    }
    DevServer server;
    DevServer::Options serverOptions;
    serverOptions.netns = lab.server;
    serverOptions.extraArgs = QStringList{QStringLiteral("--wg-interface"), serverTunnel, QStringLiteral("--wg-listen-port"), QStringLiteral("51820"),
                                          QStringLiteral("--wg-address"), QStringLiteral("10.66.0.1/24"), QStringLiteral("--wg-endpoint"),
                                          NetnsLab::kServerAddress + QStringLiteral(":51820")};
    if (!server.start(serverOptions)) {
        std::printf("tunnel_bench: the development backend did not start\n");
        return 1;
    }
    LinuxTunnelOptions options;
    options.interfaceName = ours;
    const QString buildType = QStringLiteral(TUNNEL_BENCH_BUILD_TYPE);
    std::printf("build: %s%s%s\n", buildType.isEmpty() ? "(no build type)" : qPrintable(buildType), kSanitized ? ", sanitizers on" : "",
                ratioRefusal().isEmpty() ? "" : qPrintable(QStringLiteral("; no ratios are printed from ") + ratioRefusal()));

    // 1. Start to connected. wg-quick keeps the way to the peer open only for
    //    default routes, so both run the kill switch's "yes" configuration.
    std::printf("start to connected (kill switch yes), %d rounds, milliseconds:\n", rounds);
    QList<double> oursMs, quickMs;
    QStringList oursRan, quickRan;
    for (int i = 0; i < rounds; ++i) {
        const QJsonObject first = issueTunnelCredentials(server, lab.server);
        const double a = timeOurs(tunnelConfigurationFor(first, QStringLiteral("yes")), first.value(QStringLiteral("Address")).toString(), options,
                                  lab.client, &oursRan);
        const QJsonObject second = issueTunnelCredentials(server, lab.server);
        double upMs = -1;
        const double b = timeWgQuick(tunnelConfigurationFor(second, QStringLiteral("yes")), quick, lab, &upMs, &quickRan);
        std::printf("  round %d: ours %8.1f   wg-quick %8.1f (of which wg-quick up itself %.1f)\n", i + 1, a, b, upMs);
        if (a > 0 && b > 0) {
            oursMs << a;
            quickMs << b;
        }
    }
    if (!oursMs.isEmpty()) {
        std::printf("median: ours %.1f ms (%s), wg-quick %.1f ms (%s), %s (target at most 1.2)\n", median(oursMs),
                    qPrintable(implementations(oursRan)), median(quickMs), qPrintable(implementations(quickRan)),
                    qPrintable(ratioText(median(oursMs), median(quickMs))));
    }
    {
        const QJsonObject credentials = issueTunnelCredentials(server, lab.server);
        const double ms = timeOurs(tunnelConfigurationFor(credentials, QStringLiteral("no")), credentials.value(QStringLiteral("Address")).toString(), options, lab.client);
        std::printf("ours with kill switch no (half routes): %.1f ms\n", ms);
    }

    // 2. Connected and idle.
    {
        NetnsEntered inClient(lab.client);
        QtProcessRunner runner;
        LinuxTunnelControl control(runner, options);
        bool connected = false;
        QObject receiver;
        control.subscribe(&receiver, [&](TunnelStage stage) { connected = connected || stage == TunnelStage::connected; });
        const QJsonObject credentials = issueTunnelCredentials(server, lab.server);
        const QString startError = finish(control.start(credentials.value(QStringLiteral("Address")).toString(),
                                                        tunnelConfigurationFor(credentials, QStringLiteral("no")), QStringLiteral("com.corvanta.corvantavpn")));
        processEventsUntil([&] { return connected; }, 20000);
        if (!inClient.isValid() || !startError.isEmpty() || !connected) {
            std::printf("idle: the tunnel did not connect: %s\n", qPrintable(startError));
        } else {
            const QList<int> daemons = NetnsLab::wireguardGoProcesses(ours);
            const int daemon = daemons.value(0, -1);
            const double cpu0 = processCpuSeconds();
            const double commands0 = commandsCpuSeconds();
            const double daemon0 = daemonCpuSeconds(daemon);
            QElapsedTimer wall;
            wall.start();
            idle(idleSeconds * 1000);
            const double seconds = double(wall.nsecsElapsed()) / 1e9;
            const double cpu = processCpuSeconds() - cpu0;
            const double commands = commandsCpuSeconds() - commands0;
            const double daemonCpu = daemonCpuSeconds(daemon) - daemon0;
            std::printf("idle %.0f s connected: this process %.3f s CPU = %.3f%% of a core (target under 1%%); "
                        "its commands %.3f s = %.3f%%; wireguard-go %.3f s = %.3f%%\n",
                        seconds, cpu, 100 * cpu / seconds, commands, 100 * commands / seconds, daemonCpu, 100 * daemonCpu / seconds);
        }
        finish(control.stop());
    }

    // 3. Connect/disconnect cycles.
    if (cycles > 0) {
        QList<double> cycleMs;
        int failed = 0;
        int left = 0;
        for (int i = 0; i < cycles; ++i) {
            const QString killSwitch = i % 2 ? QStringLiteral("yes") : QStringLiteral("no");
            const QJsonObject credentials = issueTunnelCredentials(server, lab.server);
            QElapsedTimer timer;
            timer.start();
            const double ms = timeOurs(tunnelConfigurationFor(credentials, killSwitch), credentials.value(QStringLiteral("Address")).toString(), options, lab.client);
            const double whole = double(timer.nsecsElapsed()) / 1e6;
            if (ms < 0)
                ++failed;
            else
                cycleMs << whole;
            const QStringList found = leftovers(lab, ours);
            if (!found.isEmpty()) {
                ++left;
                std::printf("  cycle %d left: %s\n", i + 1, qPrintable(found.join(QStringLiteral(", "))));
            }
        }
        std::printf("%d connect/disconnect cycles: %d did not connect, %d left something behind; median cycle %.1f ms\n", cycles, failed, left,
                    median(cycleMs));
    }

    // 4. Through the tunnel service against in this process, the kill
    //    switch's "no" configuration for both.
    if (!privateMounts) {
        std::printf("service: no private mount namespace: %s\n", qPrintable(mountError));
    } else {
        QTemporaryDir runtime;
        PrivateSystemBus bus;
        PrivateSystemBus::Options busOptions;
        busOptions.netns = lab.client;
        busOptions.serviceArguments = QStringList{QStringLiteral("--interface"), served, QStringLiteral("--runtime-directory"),
                                                  runtime.filePath(QStringLiteral("tunnel"))};
        if (!bus.start(busOptions, &error)) {
            std::printf("service: %s\n", qPrintable(error));
        } else {
            std::printf("start to connected through the service vs in this process (kill switch no), %d rounds, milliseconds:\n", rounds);
            QList<double> serviceMs, inProcessMs;
            QStringList serviceRan, inProcessRan;
            for (int i = 0; i < rounds; ++i) {
                const QJsonObject first = issueTunnelCredentials(server, lab.server);
                const double a = timeService(tunnelConfigurationFor(first, QStringLiteral("no")), bus.connection(), served, &serviceRan);
                const QJsonObject second = issueTunnelCredentials(server, lab.server);
                const double b = timeOurs(tunnelConfigurationFor(second, QStringLiteral("no")), second.value(QStringLiteral("Address")).toString(),
                                          options, lab.client, &inProcessRan);
                std::printf("  round %d: service %8.1f   in process %8.1f\n", i + 1, a, b);
                if (a > 0 && b > 0) {
                    serviceMs << a;
                    inProcessMs << b;
                }
            }
            if (!serviceMs.isEmpty()) {
                std::printf("median: service %.1f ms (%s), in process %.1f ms (%s), %s (target at most 1.15)\n", median(serviceMs),
                            qPrintable(implementations(serviceRan)), median(inProcessMs), qPrintable(implementations(inProcessRan)),
                            qPrintable(ratioText(median(serviceMs), median(inProcessMs))));
            }

            // 5. Through the service with the kill switch against wg-quick.
            const int serviceRounds = qMax(rounds, 9);
            ProgramCounter counter;
            if (!counter.isValid())
                std::printf("service: the kernel's process events cannot be read: programs are not counted\n");
            std::printf("start to connected through the service vs wg-quick up (kill switch yes), %d rounds, milliseconds:\n", serviceRounds);
            QList<double> servedMs, wgQuickMs, programCounts;
            QStringList servedRan, wgQuickRan;
            for (int i = 0; i < serviceRounds; ++i) {
                const QJsonObject first = issueTunnelCredentials(server, lab.server);
                QStringList programs;
                const double a = timeService(tunnelConfigurationFor(first, QStringLiteral("yes")), bus.connection(), served, &servedRan,
                                             &counter, int(bus.servicePid()), &programs);
                const QJsonObject second = issueTunnelCredentials(server, lab.server);
                double upMs = -1;
                const double b = timeWgQuick(tunnelConfigurationFor(second, QStringLiteral("yes")), quick, lab, &upMs, &wgQuickRan);
                std::printf("  round %d: service %8.1f   wg-quick %8.1f   programs the service started: %lld (%s)\n", i + 1, a, b,
                            qlonglong(programs.size()), qPrintable(programs.join(QStringLiteral(", "))));
                if (a > 0 && b > 0) {
                    servedMs << a;
                    wgQuickMs << b;
                    programCounts << double(programs.size());
                }
            }
            if (!servedMs.isEmpty()) {
                // The kernel's WireGuard starts no program at all; wireguard-go
                // is the one program a userspace tunnel needs.
                const bool kernel = parser.isSet(kernelOption);
                std::printf("median: service %.1f ms (%s), wg-quick %.1f ms (%s), %s (target at most %s); "
                            "programs started per connect: median %.0f (target %s)\n",
                            median(servedMs), qPrintable(implementations(servedRan)), median(wgQuickMs),
                            qPrintable(implementations(wgQuickRan)), qPrintable(ratioText(median(servedMs), median(wgQuickMs))),
                            kernel ? "0.2" : "0.5", median(programCounts), kernel ? "0" : "1, wireguard-go");
            }
        }
    }
    server.stop();
    return 0;
}
