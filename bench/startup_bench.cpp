// Cold start of the client against a bare window (bare_window.cpp: Qt Quick
// Controls, Material, 900 by 600, nothing in it), in pairs, the two programs
// taking turns at going first:
//
//  - first frame: from just before the process is started to the moment its
//    window has swapped its first frame (reported by first_frame_probe,
//    preloaded into both programs, so that neither is changed for this);
//  - resident memory 5 s after the start: VmRSS from /proc/PID/status and
//    Pss from /proc/PID/smaps_rollup.
//
// Offscreen and under an Xvfb of the benchmark's own (started on a free
// display, stopped at the end). Each run of the client gets fresh, empty
// home, configuration, data, cache and runtime folders and a session bus
// address where no bus listens: it starts signed out, without a keyring. The development backend runs on its default
// loopback ports for the whole run. Prints medians and the client's ratios
// to the bare window; asserts nothing.
//
// Options: --pairs N (default 10), --platform offscreen|xcb|both (default
// both), --verbose (one line per run), --client PATH (another build of the
// client, e.g. to compare with an earlier one). Meant for a release build; the probe
// cannot be preloaded into a sanitizer build.

#include "median.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

struct Programs {
    QString client = QStringLiteral(STARTUP_BENCH_CLIENT);
    QString bare = QStringLiteral(STARTUP_BENCH_BARE_WINDOW);
    QString probe = QStringLiteral(STARTUP_BENCH_PROBE);
    QString devserver = QStringLiteral(STARTUP_BENCH_DEVSERVER);
};

struct Sample {
    double firstFrameMs = 0;
    double rssKb = 0;
    double pssKb = 0;
};

void say(const QString &line) {
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void sleepUntil(qint64 deadlineNs) {
    const qint64 left = deadlineNs - monotonicNs();
    if (left > 0)
        QThread::usleep(quint64(left / 1000));
}

// "Name:   1234 kB" from a /proc file, in kB; -1 when absent.
double procField(const QString &path, const QByteArray &name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

QString tail(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return QString::fromLocal8Bit(all.right(600)).trimmed();
}

// Starts a program with a fresh set of folders and the probe, and measures
// it; nothing when it did not get as far as its first frame.
std::optional<Sample> measure(const QString &program, const QProcessEnvironment &base, const Programs &programs,
                              QString *problem) {
    QTemporaryDir root;
    if (!root.isValid()) {
        *problem = QStringLiteral("cannot make a temporary folder");
        return std::nullopt;
    }
    QProcessEnvironment env = base;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    for (const QString &dir : {home, home + QStringLiteral("/.config"), home + QStringLiteral("/.local/share"),
                               home + QStringLiteral("/.cache"), runtime})
        QDir().mkpath(dir);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // A session bus address where none listens: no keyring, and no bus
    // started on demand that a later run would find.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + runtime + QStringLiteral("/bus"));
    const QString report = root.filePath(QStringLiteral("first-frame"));
    env.insert(QStringLiteral("STARTUP_BENCH_REPORT"), report);
    env.insert(QStringLiteral("LD_PRELOAD"), programs.probe);

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setStandardOutputFile(QProcess::nullDevice());
    const QString errors = root.filePath(QStringLiteral("stderr"));
    process.setStandardErrorFile(errors);

    const qint64 startNs = monotonicNs();
    process.start();
    if (!process.waitForStarted(10000)) {
        *problem = program + QStringLiteral(" did not start: ") + process.errorString();
        return std::nullopt;
    }
    const qint64 pid = process.processId();
    Sample sample;
    sleepUntil(startNs + 5LL * 1000000000LL);
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    sample.rssKb = procField(proc + QStringLiteral("status"), "VmRSS");
    sample.pssKb = procField(proc + QStringLiteral("smaps_rollup"), "Pss");
    const bool running = process.state() == QProcess::Running && !process.waitForFinished(0);

    // The first frame normally came long before; a slow machine gets time.
    QByteArray reported;
    for (qint64 deadline = startNs + 30LL * 1000000000LL; monotonicNs() < deadline; QThread::msleep(20)) {
        QFile file(report);
        if (file.open(QIODevice::ReadOnly) && (reported = file.readAll().trimmed()).size() > 0)
            break;
        if (process.state() != QProcess::Running)
            break;
    }
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (reported.isEmpty() || !running || sample.rssKb < 0) {
        *problem = program + QString::fromLatin1(reported.isEmpty() ? " showed no frame" : " ended before 5 s")
                   + QStringLiteral("; its last output: ") + tail(errors);
        return std::nullopt;
    }
    sample.firstFrameMs = double(reported.toLongLong() - startNs) / 1e6;
    return sample;
}

// An X server of the benchmark's own; it picks a free display itself.
class Xvfb {
public:
    ~Xvfb() { stop(); }

    QString start() {
        process_.setProgram(QStringLiteral("Xvfb"));
        process_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        if (!process_.waitForStarted(10000))
            return {};
        QByteArray number;
        while (!number.endsWith('\n') && process_.waitForReadyRead(10000))
            number += process_.readAllStandardOutput();
        number = number.trimmed();
        return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
    }

    void stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    QProcess process_;
};

struct Figures {
    QList<double> frame, rss, pss;
    void add(const Sample &s) {
        frame << s.firstFrameMs;
        rss << s.rssKb;
        pss << s.pssKb;
    }
};

// Runs the pairs on one platform; false when a run failed.
bool runPlatform(const QString &platform, int pairs, bool verbose, const Programs &programs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    Xvfb xvfb;
    if (platform == QLatin1String("xcb")) {
        const QString display = xvfb.start();
        if (display.isEmpty()) {
            say(QStringLiteral("startup_bench: Xvfb did not start"));
            return false;
        }
        env.insert(QStringLiteral("DISPLAY"), display);
    } else {
        env.remove(QStringLiteral("DISPLAY"));
    }

    Figures client, bare;
    for (int pair = 0; pair < pairs; ++pair) {
        // The two take turns at going first.
        const bool clientFirst = pair % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool isClient = (turn == 0) == clientFirst;
            QString problem;
            const auto sample = measure(isClient ? programs.client : programs.bare, env, programs, &problem);
            if (!sample) {
                say(QStringLiteral("startup_bench: %1: %2").arg(platform, problem));
                return false;
            }
            (isClient ? client : bare).add(*sample);
            if (verbose)
                say(QStringLiteral("  %1 pair %2 %3: first frame %4 ms, VmRSS %5 MB, Pss %6 MB")
                        .arg(platform)
                        .arg(pair + 1)
                        .arg(isClient ? QStringLiteral("client") : QStringLiteral("bare  "))
                        .arg(sample->firstFrameMs, 0, 'f', 1)
                        .arg(sample->rssKb / 1024, 0, 'f', 1)
                        .arg(sample->pssKb / 1024, 0, 'f', 1));
        }
    }
    const double clientFrame = median(client.frame), bareFrame = median(bare.frame);
    const double clientRss = median(client.rss), bareRss = median(bare.rss);
    const double clientPss = median(client.pss), barePss = median(bare.pss);
    say(QStringLiteral("%1 first frame:  client %2 ms, bare window %3 ms, ratio %4")
            .arg(platform, -9)
            .arg(clientFrame, 0, 'f', 1)
            .arg(bareFrame, 0, 'f', 1)
            .arg(clientFrame / bareFrame, 0, 'f', 2));
    say(QStringLiteral("%1 VmRSS at 5 s: client %2 MB, bare window %3 MB, ratio %4")
            .arg(platform, -9)
            .arg(clientRss / 1024, 0, 'f', 1)
            .arg(bareRss / 1024, 0, 'f', 1)
            .arg(clientRss / bareRss, 0, 'f', 2));
    say(QStringLiteral("%1 Pss at 5 s:   client %2 MB, bare window %3 MB, ratio %4")
            .arg(platform, -9)
            .arg(clientPss / 1024, 0, 'f', 1)
            .arg(barePss / 1024, 0, 'f', 1)
            .arg(clientPss / barePss, 0, 'f', 2));
    return true;
}

// The development backend on its default loopback ports, for the whole run.
class Backend {
public:
    explicit Backend(const QString &program) {
        process_.setProgram(program);
        process_.setStandardErrorFile(QProcess::nullDevice());
    }
    ~Backend() {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    bool start() {
        process_.start();
        if (!process_.waitForStarted(10000))
            return false;
        QByteArray out;
        while (!out.contains("ready\n") && process_.waitForReadyRead(10000))
            out += process_.readAllStandardOutput();
        return out.contains("ready\n");
    }

private:
    QProcess process_;
};

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Cold start and memory of the client against a bare window."));
    parser.addHelpOption();
    const QCommandLineOption pairsOption(QStringLiteral("pairs"), QStringLiteral("Runs of each program per platform (at least 1)."),
                                         QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption platformOption(QStringLiteral("platform"), QStringLiteral("offscreen, xcb or both."),
                                            QStringLiteral("NAME"), QStringLiteral("both"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("One line per run."));
    const QCommandLineOption clientOption(QStringLiteral("client"), QStringLiteral("The client program (default: this build's)."),
                                          QStringLiteral("PATH"));
    parser.addOptions({pairsOption, platformOption, verboseOption, clientOption});
    parser.process(application);
    const int pairs = std::max(1, parser.value(pairsOption).toInt());
    const QString platform = parser.value(platformOption);
    QStringList platforms;
    if (platform == QLatin1String("both"))
        platforms = {QStringLiteral("offscreen"), QStringLiteral("xcb")};
    else if (platform == QLatin1String("offscreen") || platform == QLatin1String("xcb"))
        platforms = {platform};
    else
        parser.showHelp(1);

    Programs programs;
    if (parser.isSet(clientOption))
        programs.client = parser.value(clientOption);
    Backend backend(programs.devserver);
    if (!backend.start()) {
        say(QStringLiteral("startup_bench: the development backend did not start (are ports 18080-18083 free?)"));
        return 1;
    }
    say(QStringLiteral("startup_bench: %1 pairs per platform; client %2").arg(pairs).arg(programs.client));
    for (const QString &name : platforms) {
        if (!runPlatform(name, pairs, parser.isSet(verboseOption), programs))
            return 1;
    }
    return 0;
}
