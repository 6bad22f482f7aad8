// The tunnel's DNS under the restrictions of the tunnel service's unit: a
// capability bounding set of CAP_NET_ADMIN alone, every system folder
// read-only except the paths the unit names as writable, the kernel's
// settings read-only but for those it names, its umask and its system-call
// filter (each read from the unit file itself), in a mount namespace of the
// test's own with a /run of its own and a file of the test's over
// /etc/resolv.conf. The tunnel runs in the lab's client namespace; the
// machine's own network and files stay as they are.
//
// The package's maintainer scripts run the same way, in a mount namespace of
// the test's with a /run, /var/lib and /usr/libexec of their own.
//
// systemd-resolved and resolvconf cannot be installed here without taking
// over the machine's /etc/resolv.conf: stand-ins take their places, a D-Bus
// service with resolved's methods on a bus of the test's own, and a
// resolvconf script that writes what Debian's writes.

#include "core/errors.h"
#include "platform/process_runner.h"
#include "support/devserver.h"
#include "support/lab_wireguard_server.h"
#include "support/netns_lab.h"
#include "support/resolved_standin.h"
#include "support/tunnel_credentials.h"
#include "tunneld/engine/linux_tunnel_control.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

#include <dlfcn.h>
#include <net/if.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

using namespace corvanta;
using namespace corvanta::test;

namespace {

const QString kServerTunnelAddress = QStringLiteral("10.66.0.1");

// Turns a failed task into text, so that no exception is lost in a coroutine nobody awaits. The
// flag is set last on both paths, so whoever sees it true can already read the error.
QCoro::Task<> settle(QCoro::Task<> task, QString *error, bool *done) {
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        *error = errorText(e);
    }
    *done = true;
}

// Runs a request to its end; its error text, or "" when it succeeded.
QString finish(QCoro::Task<> task) {
    QString error;
    bool done = false;
    // The coroutine runs at once up to its first suspension, so a task that never suspends is
    // finished when this call returns. That is why the loop below is entered only when the flag is
    // still false.
    settle(std::move(task), &error, &done); // awaited below through `done`
    QEventLoop loop;
    // The flag is a plain bool that signals nothing, so a timer looks at it every 10 ms while the
    // loop keeps the task's own events moving.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    check.start(10);
    // Ends the wait after 60 seconds; the flag is then still false and the caller gets "still
    // running", which differs from "" and so counts as a failure.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return done ? error : QStringLiteral("still running");
}

// systemd's system-call filter of a unit, loaded through libseccomp (which
// systemd itself links, so it is there wherever systemd is): the calls of
// SYSCALL_ALLOW pass, every other one fails with SYSCALL_ERRNO; with
// MEMORY_DENY_WRITE_EXECUTE, memory is never both writable and executable.
// The filters hold for this process and every process it starts. Why not,
// or "" once loaded.
QString loadSystemCallFilter() {
    struct Compare {
        unsigned int arg;
        int op;
        std::uint64_t a;
        std::uint64_t b;
    };
    constexpr std::uint32_t allow = 0x7fff0000U;
    constexpr int maskedEqual = 7;
    void *library = ::dlopen("libseccomp.so.2", RTLD_NOW);
    if (!library)
        return QStringLiteral("libseccomp cannot be loaded");
    auto init = reinterpret_cast<void *(*)(std::uint32_t)>(::dlsym(library, "seccomp_init"));
    auto add = reinterpret_cast<int (*)(void *, std::uint32_t, int, unsigned int, ...)>(::dlsym(library, "seccomp_rule_add"));
    auto resolve = reinterpret_cast<int (*)(const char *)>(::dlsym(library, "seccomp_syscall_resolve_name"));
    auto load = reinterpret_cast<int (*)(void *)>(::dlsym(library, "seccomp_load"));
    if (!init || !add || !resolve || !load)
        return QStringLiteral("libseccomp lacks its functions");
    const std::uint32_t deny = 0x00050000U | (qEnvironmentVariableIntValue("SYSCALL_ERRNO") & 0xffff);
    // The write-or-execute filter first: the allow list may not let the
    // loading of a further filter through.
    if (qEnvironmentVariable("MEMORY_DENY_WRITE_EXECUTE") == QLatin1String("yes")) {
        void *memory = init(allow);
        add(memory, deny, resolve("mmap"), 1, Compare{2, maskedEqual, PROT_WRITE | PROT_EXEC, PROT_WRITE | PROT_EXEC});
        add(memory, deny, resolve("mprotect"), 1, Compare{2, maskedEqual, PROT_EXEC, PROT_EXEC});
        add(memory, deny, resolve("pkey_mprotect"), 1, Compare{2, maskedEqual, PROT_EXEC, PROT_EXEC});
        add(memory, deny, resolve("shmat"), 1, Compare{2, maskedEqual, SHM_EXEC, SHM_EXEC});
        if (load(memory) != 0)
            return QStringLiteral("the write-or-execute filter was refused");
    }
    void *calls = init(deny);
    for (const QString &name : qEnvironmentVariable("SYSCALL_ALLOW").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int number = resolve(name.toLatin1().constData());
        if (number >= 0)
            add(calls, allow, number, 0);
    }
    if (load(calls) != 0)
        return QStringLiteral("the system-call filter was refused");
    return QString();
}

// Whether the wireguard-go serving `interfaceName` is a child of this
// process: "our child", "not our child", or "none" (the kernel's WireGuard).
QString wireguardGoParent(const QString &interfaceName) {
    if (!QFile::exists(QStringLiteral("/run/wireguard/") + interfaceName + QStringLiteral(".sock")))
        return QStringLiteral("none");
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLocal8Bit(stat.readAll());
        // "pid (comm) state ppid ..."
        const QStringList after = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (line.contains(QLatin1String("(wireguard-go)")) && after.value(1) == self)
            return QStringLiteral("our child");
    }
    return QStringLiteral("not our child");
}

// The copy of this program inside the sandbox (see main): brings the tunnel
// up from the configuration on standard input, says "connected" (or why
// not), takes it down when "stop" arrives and says how that went.
int sandboxedStart(int argc, char **argv) {
    const QString filtered = loadSystemCallFilter();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << (filtered.isEmpty() ? QStringLiteral("filtered") : QStringLiteral("not filtered: ") + filtered) << Qt::endl;
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("CapBnd:"))
            out << "bounding " << line.mid(7).trimmed() << Qt::endl;
    }
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    const QString config = QString::fromUtf8(input.readLine(1 << 16)).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    QtProcessRunner runner;
    LinuxTunnelOptions options;
    options.interfaceName = QString::fromLocal8Bit(argv[2]);
    // As the service asks for it: wireguard-go in a unit of its own where
    // systemd can start one.
    options.wireguardGoUnit = QStringLiteral("corvanta-wireguard-go@.service");
    LinuxTunnelControl control(runner, options);
    bool connected = false;
    QObject receiver;
    control.subscribe(&receiver, [&](TunnelStage stage) { connected = connected || stage == TunnelStage::connected; });
    const QString error = finish(control.start(QString(), config, QString()));
    QEventLoop loop;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (connected)
            loop.quit();
    });
    check.start(10);
    if (error.isEmpty() && !connected)
        loop.exec();
    out << (connected ? QStringLiteral("connected") : QStringLiteral("not connected: ") + error) << Qt::endl;
    out << "wireguard-go: " << wireguardGoParent(options.interfaceName) << Qt::endl;
    // "stop" is awaited on the event loop: meanwhile the copy's bus
    // connections go on taking in what is sent to them.
    QSocketNotifier stopping(STDIN_FILENO, QSocketNotifier::Read);
    QEventLoop waiting;
    QObject::connect(&stopping, &QSocketNotifier::activated, &waiting, &QEventLoop::quit);
    waiting.exec();
    input.readLine(64); // "stop"
    out << "stopped " << finish(control.stop()) << Qt::endl;
    return 0;
}

// systemd's manager as far as the tunnel asks it, on a bus of the test's:
// StartUnit runs an instance of a template unit (its ExecStart, with %I, and
// its Environment, read from the unit file) as this process's child, GetUnit
// and the units' MainPID and ActiveState tell about it. Each StartUnit is
// told on standard output ("systemd: StartUnit <unit> <mode>"). systemd
// cannot run here as the machine's manager; this one runs outside the
// service's sandbox, as systemd does, and ends when its bus goes.
class SystemdStandIn : public QDBusVirtualObject {
public:
    explicit SystemdStandIn(QString templateFile) : template_(std::move(templateFile)) {}

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        const QString member = message.member();
        const QString name = message.arguments().value(0).toString();
        if (member == QLatin1String("StartUnit")) {
            QTextStream(stdout) << "systemd: StartUnit " << name << ' ' << message.arguments().value(1).toString() << Qt::endl;
            start(name);
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/systemd1/job/1")))));
        } else if (member == QLatin1String("GetUnit")) {
            if (!units_.contains(name)) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"), QStringLiteral("no unit")));
                return true;
            }
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(pathOf(name)))));
        } else if (member == QLatin1String("Get")) {
            QProcess *process = nullptr;
            for (auto unit = units_.cbegin(); unit != units_.cend(); ++unit) {
                if (pathOf(unit.key()) == message.path())
                    process = unit.value();
            }
            const bool running = process && process->state() == QProcess::Running;
            const QString property = message.arguments().value(1).toString();
            const QVariant value = property == QLatin1String("MainPID")
                                       ? QVariant(uint(running ? process->processId() : 0))
                                       : QVariant(running ? QStringLiteral("active") : QStringLiteral("failed"));
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        } else {
            return false;
        }
        return true;
    }

private:
    static QString pathOf(const QString &unit) {
        return QStringLiteral("/org/freedesktop/systemd1/unit/") + QString::fromLatin1(unit.toUtf8().toHex());
    }

    void start(const QString &unit) {
        QString instance = unit.section(QLatin1Char('@'), 1).section(QStringLiteral(".service"), 0, 0);
        for (qsizetype at = instance.indexOf(QStringLiteral("\\x")); at >= 0; at = instance.indexOf(QStringLiteral("\\x")))
            instance.replace(at, 4, QChar(instance.mid(at + 2, 2).toInt(nullptr, 16)));
        QFile file(template_);
        file.open(QIODevice::ReadOnly);
        QStringList command;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("ExecStart=")))
                command = line.mid(10).replace(QStringLiteral("%I"), instance).split(QLatin1Char(' '));
            else if (line.startsWith(QLatin1String("Environment=")))
                environment.insert(line.mid(12).section(QLatin1Char('='), 0, 0), line.mid(12).section(QLatin1Char('='), 1));
        }
        auto *process = new QProcess;
        process->setProcessEnvironment(environment);
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(command.value(0), command.mid(1));
        process->waitForStarted();
        units_.insert(unit, process);
    }

    QString template_;
    QMap<QString, QProcess *> units_;
};

int systemdStandIn(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[2]), QStringLiteral("standin"));
    SystemdStandIn object(QString::fromLocal8Bit(argv[4]));
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), &object, QDBusConnection::SubPath)
        || !bus.registerService(QStringLiteral("org.freedesktop.systemd1")))
        return 1;
    QFile(QString::fromLocal8Bit(argv[3])).open(QIODevice::WriteOnly); // ready
    QTimer gone;
    QObject::connect(&gone, &QTimer::timeout, &app, [&] {
        if (!QDBusConnection(QStringLiteral("standin")).isConnected())
            app.quit();
    });
    gone.start(200);
    return app.exec();
}

// A resolvconf that keeps what Debian's keeps: an entry per interface under
// /run/resolvconf, and /etc/resolv.conf made from the entries.
const char kResolvconf[] = R"sh(#!/bin/sh
set -e
case "$1" in
  -a) mkdir -p /run/resolvconf/interface; cat > "/run/resolvconf/interface/$2" ;;
  -d) rm -f "/run/resolvconf/interface/$2" ;;
  *) exit 2 ;;
esac
cat /run/resolvconf/interface/* > /run/resolvconf/resolv.conf 2>/dev/null || : > /run/resolvconf/resolv.conf
cat /run/resolvconf/resolv.conf > /etc/resolv.conf
)sh";

// Builds the unit's restrictions, then runs the copy of this program in them.
const char kSandbox[] = R"sh(set -e
resolv=$(readlink -f /etc/resolv.conf)
mount -t tmpfs -o mode=0755 tmpfs /run
for dir in $RUN_DIRECTORIES; do mkdir -p "$dir"; done
case "$resolv" in /run/*) mkdir -p "$(dirname "$resolv")"; : > "$resolv" ;; esac
mount --bind "$TEST_RESOLV_CONF" "$resolv"
if [ -n "$WIREGUARD_GO_UNIT" ]; then
  "$1" --systemd-standin "$BUS" /run/systemd-standin.ready "$WIREGUARD_GO_UNIT" &
  for i in $(seq 100); do [ -e /run/systemd-standin.ready ] && break; sleep 0.1; done
fi
for point in $(awk '{print $2}' /proc/self/mounts | grep -v -E '^/(proc|sys|dev)(/|$)'); do
  mount -o remount,bind,ro "$point" 2>/dev/null || true
done
if [ "$PROTECT_KERNEL_TUNABLES" = yes ]; then
  for point in /proc/sys /sys; do mount --bind "$point" "$point"; mount -o remount,bind,ro "$point"; done
fi
for path in $WRITABLE; do
  if [ -e "$path" ]; then mount --bind "$path" "$path"; mount -o remount,bind,rw "$path"; fi
done
umask "${UMASK:-0022}"
exec setpriv --bounding-set -all,+net_admin --no-new-privs env PATH="$SANDBOX_PATH" DBUS_SYSTEM_BUS_ADDRESS="$BUS" "$@"
)sh";

// The unit's lines for `key`, as written after the "=".
QStringList unitLines(const QString &key) {
    QFile unit(QStringLiteral(CORVANTA_SOURCE_DIR "/dist/linux/corvanta-tunneld.service.in"));
    QStringList lines;
    if (!unit.open(QIODevice::ReadOnly))
        return lines;
    for (const QString &line : QString::fromUtf8(unit.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            lines << line.mid(key.size() + 1);
    }
    return lines;
}

// The unit's values of `key` (each line, split at spaces).
QStringList unitValues(const QString &key) {
    QStringList values;
    for (const QString &line : unitLines(key))
        values << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return values;
}

// Puts the start-up block in place as at boot, then removes and purges the
// package with its maintainer scripts, saying what is there at each step.
const char kRemoval[] = R"sh(set -e
for dir in /run /var/lib /usr/libexec; do mount -t tmpfs -o mode=0755 tmpfs "$dir"; done
cp "$TUNNELD" /usr/libexec/corvanta-tunneld
mkdir -m 0700 /var/lib/corvanta
printf '{"allowLocalNetwork":false,"services":[]}' > /var/lib/corvanta/startup-block.json
/usr/libexec/corvanta-tunneld --startup-block > /dev/null
nft list tables | sed 's/^/blocked: /'
[ "$WITH_TOOL" = yes ] || rm /usr/libexec/corvanta-tunneld
sh "$SCRIPTS/prerm" remove > /dev/null
nft list tables | sed 's/^/removed: /'
[ -e /var/lib/corvanta/startup-block.json ] && echo "state kept"
sh "$SCRIPTS/postrm" purge
[ -e /var/lib/corvanta ] || echo "state purged"
[ -e /run/corvanta ] || echo "runtime purged"
)sh";

// The system calls that the unit's SystemCallFilter lines let through, with
// systemd's own groups (systemd-analyze syscall-filter) expanded.
QStringList allowedSystemCalls() {
    const ToolResult groups = runTool({QStringLiteral("systemd-analyze"), QStringLiteral("syscall-filter")});
    QMap<QString, QStringList> members;
    QString group;
    for (const QString &line : groups.standardOutput.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')))
            continue;
        if (!line.startsWith(QLatin1Char(' ')))
            group = entry;
        else
            members[group] << entry;
    }
    std::function<QSet<QString>(const QString &)> expand = [&](const QString &name) {
        QSet<QString> calls;
        if (!name.startsWith(QLatin1Char('@')))
            return QSet<QString>{name};
        for (const QString &member : members.value(name))
            calls.unite(expand(member));
        return calls;
    };
    QSet<QString> allowed;
    for (const QString &line : unitLines(QStringLiteral("SystemCallFilter"))) {
        const bool removing = line.startsWith(QLatin1Char('~'));
        for (const QString &name : line.mid(removing ? 1 : 0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            removing ? allowed.subtract(expand(name)) : allowed.unite(expand(name));
    }
    return allowed.values();
}

// The peak resident memory of process `pid` (VmHWM), in KiB; -1 when it
// cannot be read.
qint64 peakMemoryKiB(uint pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The unique names on the bus at `connection` whose process runs with
// `argument` on its command line, and that process.
QStringList connectionsOf(QDBusConnection &connection, const QByteArray &argument, uint *pid) {
    QStringList names;
    for (const QString &name : connection.interface()->registeredServiceNames().value()) {
        const uint owner = connection.interface()->servicePid(name).value();
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(owner));
        if (name.startsWith(QLatin1Char(':')) && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().split('\0').contains(argument)) {
            names << name;
            *pid = owner;
        }
    }
    return names;
}

} // namespace

class TestTunnelSandbox : public QObject {
    Q_OBJECT

    std::unique_ptr<NetnsLab> lab_;
    std::unique_ptr<DevServer> server_;
    // The process id keeps runs at the same time from using one name. Linux ids have at most 7
    // digits, so the name has at most 10 characters, within the kernel's limit of 15.
    const QString tunnel_ = QStringLiteral("cvs") + QString::number(QCoreApplication::applicationPid());
    const QString serverTunnel_ = QStringLiteral("cvx") + QString::number(QCoreApplication::applicationPid());

    QStringList systemCalls_;

    // Passes on standard output alone; a command that fails and writes only to standard error
    // reads as empty, which the checks after the stop count on for a removed interface.
    QString clientOutput(const QStringList &command) const { return lab_->exec(lab_->client, command).standardOutput; }

    // A signal of 4,000,000 one-character texts (about 32 MB as sent), which
    // any user may send straight to any connection, sent to each of the
    // sandboxed copy's connections on the bus at `busAddress`: its peak
    // memory grows by no more than a small multiple of the message (a
    // connection that unpacked it into Qt's types would take several hundred
    // MB), and each connection still answers.
    void floodedConnectionsStayAffordable(const QString &busAddress) {
        QDBusConnection flood = QDBusConnection::connectToBus(busAddress, QStringLiteral("flood"));
        auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("flood")); });
        QVERIFY(flood.isConnected());
        uint pid = 0;
        const QStringList names = connectionsOf(flood, QByteArrayLiteral("--sandboxed-start"), &pid);
        QVERIFY2(!names.isEmpty(), "the sandboxed copy has no connection on the bus");
        constexpr qint64 kEntries = 4000000;
        const qint64 messageBytes = kEntries * 8; // length, character, terminator, padding
        const QStringList entries(kEntries, QStringLiteral("x"));
        const qint64 before = peakMemoryKiB(pid);
        for (const QString &name : names) {
            QDBusMessage signal = QDBusMessage::createTargetedSignal(name, QStringLiteral("/flood"), QStringLiteral("com.corvanta.Flood"),
                                                                     QStringLiteral("Flood"));
            signal << entries;
            QVERIFY(flood.send(signal));
            // The bus keeps the order of one sender's messages: the answer
            // comes once the signal has been taken in.
            const QDBusMessage ping = QDBusMessage::createMethodCall(name, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
                                                                     QStringLiteral("Ping"));
            const QDBusMessage answer = flood.call(ping, QDBus::Block, 60000);
            QVERIFY2(answer.type() == QDBusMessage::ReplyMessage, qPrintable(name + QLatin1Char(' ') + answer.errorMessage()));
        }
        const qint64 after = peakMemoryKiB(pid);
        qInfo() << "the sandboxed copy's peak memory before and after a signal of" << messageBytes << "bytes to each of its" << names.size()
                << "connections:" << before << "KiB," << after << "KiB (+" << after - before << "KiB)";
#if !defined(__SANITIZE_ADDRESS__)
        // (AddressSanitizer keeps freed blocks in quarantine, up to 256 MiB.)
        QVERIFY2((after - before) * 1024 < 4 * messageBytes, qPrintable(QStringLiteral("%1 KiB more").arg(after - before)));
#endif
    }

private Q_SLOTS:
    void initTestCase() {
        if (const auto why = NetnsLab::unavailableReason())
            QSKIP(qPrintable(*why));
        lab_ = std::make_unique<NetnsLab>();
        lab_->adoptInterface(tunnel_);
        lab_->adoptInterface(serverTunnel_);
        QString error;
        QVERIFY2(lab_->setUp(&error), qPrintable(error));
        server_ = std::make_unique<DevServer>();
        QVERIFY(server_->start(labWireGuardServer(*lab_, serverTunnel_, kServerTunnelAddress, false)));
        QVERIFY(!unitValues(QStringLiteral("CapabilityBoundingSet")).isEmpty());
        if (QStandardPaths::findExecutable(QStringLiteral("systemd-analyze")).isEmpty())
            QSKIP("systemd-analyze is not installed");
        systemCalls_ = allowedSystemCalls();
        // The filter lets through what every program needs, and not what the unit takes away.
        QVERIFY(systemCalls_.contains(QStringLiteral("openat")));
        QVERIFY(!systemCalls_.contains(QStringLiteral("mount")));
    }

    void cleanupTestCase() {
        // The server is null when initTestCase skipped or failed early. It goes before the lab it
        // was set up in.
        if (server_)
            server_->stop();
        server_.reset();
        lab_.reset();
    }

    // Removing the package lifts a block that holds: through the service's
    // own clean-up, or where that cannot run, by deleting the firewall table.
    // A purge removes the service's state and runtime folders.
    void packageRemovalLiftsTheBlock_data() {
        QTest::addColumn<bool>("withTool");
        QTest::newRow("the service's clean-up") << true;
        QTest::newRow("without the program") << false;
    }
    void packageRemovalLiftsTheBlock() {
        QFETCH(bool, withTool);
        const QStringList command{QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                  QStringLiteral("env"), QStringLiteral("TUNNELD=" CORVANTA_TUNNELD_BIN),
                                  QStringLiteral("SCRIPTS=" CORVANTA_SOURCE_DIR "/dist/debian"),
                                  QStringLiteral("WITH_TOOL=") + (withTool ? QStringLiteral("yes") : QStringLiteral("no")),
                                  QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kRemoval)};
        auto end = qScopeGuard([&] {
            lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), QStringLiteral("corvanta")});
        });
        const ToolResult run = lab_->exec(lab_->client, command);
        QVERIFY2(run.ok(), qPrintable(run.standardOutput + run.standardError));
        const QString said = run.standardOutput;
        QVERIFY2(said.contains(QStringLiteral("blocked: table inet corvanta\n")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("removed: table inet corvanta")), qPrintable(said));
        QVERIFY2(said.endsWith(QStringLiteral("state kept\nstate purged\nruntime purged\n")), qPrintable(said));
    }

    // Connected with the kill switch, the tunnel's DNS server reaches the
    // resolver the machine has: resolved over D-Bus, resolvconf through its
    // files, or else the resolver file itself (the one file the unit lets
    // the service write). Taken back at stop.
    void dnsUnderTheUnitsRestrictions_data() {
        QTest::addColumn<QString>("resolver");
        QTest::addColumn<bool>("systemd");
        QTest::newRow("systemd-resolved") << QStringLiteral("resolved") << false;
        QTest::newRow("resolvconf") << QStringLiteral("resolvconf") << false;
        QTest::newRow("neither") << QStringLiteral("neither") << false;
        QTest::newRow("systemd-resolved, wireguard-go in a unit") << QStringLiteral("resolved") << true;
    }
    void dnsUnderTheUnitsRestrictions() {
        QFETCH(QString, resolver);
        QFETCH(bool, systemd);
        if (!QStandardPaths::findExecutable(QStringLiteral("resolvconf")).isEmpty())
            QSKIP("resolvconf is installed on this machine");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        const QString resolvConf = dir.filePath(QStringLiteral("resolv.conf"));
        const QByteArray machineResolver = "nameserver " + NetnsLab::kClientGateway.toLatin1() + '\n';
        {
            QFile file(resolvConf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(machineResolver);
        }
        QString sandboxPath = QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin");
        if (resolver == QLatin1String("resolvconf")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bin")));
            QFile script(dir.filePath(QStringLiteral("bin/resolvconf")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(kResolvconf);
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            sandboxPath.prepend(dir.filePath(QStringLiteral("bin")) + QLatin1Char(':'));
        }

        // resolved's stand-in on a bus of the test's, in the client namespace.
        const QString busAddress = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
        const QString record = dir.filePath(QStringLiteral("resolved-calls"));
        QProcess bus;
        QProcess standIn;
        auto stopBus = qScopeGuard([&] {
            for (QProcess *process : {&standIn, &bus}) {
                process->kill();
                process->waitForFinished(3000);
            }
        });
        if (resolver == QLatin1String("resolved")) {
            QFile config(dir.filePath(QStringLiteral("bus.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write(openSystemBusConfig(busAddress));
            config.close();
            bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + config.fileName()});
            QVERIFY(bus.waitForStarted());
            QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("bus"))));
            standIn.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QCoreApplication::applicationFilePath(),
                                                 QStringLiteral("--resolved-standin"), busAddress, record});
            QVERIFY(standIn.waitForStarted());
            QDBusConnection ours = QDBusConnection::connectToBus(busAddress, QStringLiteral("test"));
            auto disconnect = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("test")); });
            QVERIFY(ours.isConnected());
            QTRY_VERIFY(ours.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.resolve1")).value());
        }

        // The unit's writable paths: its runtime folders and ReadWritePaths.
        QStringList runDirectories;
        for (const QString &name : unitValues(QStringLiteral("RuntimeDirectory")))
            runDirectories << QStringLiteral("/run/") + name;
        QStringList writable = runDirectories;
        for (QString path : unitValues(QStringLiteral("ReadWritePaths"))) {
            if (path.startsWith(QLatin1Char('-')))
                path.remove(0, 1);
            writable << path;
            if (path.startsWith(QLatin1String("/run/")))
                runDirectories << path;
        }
        QProcess sandboxed;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RUN_DIRECTORIES"), runDirectories.join(QLatin1Char(' ')));
        environment.insert(QStringLiteral("WRITABLE"), writable.join(QLatin1Char(' ')));
        environment.insert(QStringLiteral("TEST_RESOLV_CONF"), resolvConf);
        environment.insert(QStringLiteral("SANDBOX_PATH"), sandboxPath);
        environment.insert(QStringLiteral("BUS"), busAddress);
        if (systemd)
            environment.insert(QStringLiteral("WIREGUARD_GO_UNIT"), QStringLiteral(CORVANTA_TUNNELD_FILES "/corvanta-wireguard-go@.service"));
        environment.insert(QStringLiteral("PROTECT_KERNEL_TUNABLES"), unitValues(QStringLiteral("ProtectKernelTunables")).value(0));
        environment.insert(QStringLiteral("UMASK"), unitValues(QStringLiteral("UMask")).value(0));
        environment.insert(QStringLiteral("SYSCALL_ALLOW"), systemCalls_.join(QLatin1Char(' ')));
        environment.insert(QStringLiteral("SYSCALL_ERRNO"), unitValues(QStringLiteral("SystemCallErrorNumber")).value(0) == QLatin1String("EPERM")
                                                                 ? QStringLiteral("1") : QString());
        environment.insert(QStringLiteral("MEMORY_DENY_WRITE_EXECUTE"), unitValues(QStringLiteral("MemoryDenyWriteExecute")).value(0));
        sandboxed.setProcessEnvironment(environment);
        sandboxed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sandboxed.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), lab_->client, QStringLiteral("unshare"),
                                               QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                               QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kSandbox), QStringLiteral("sh"),
                                               QCoreApplication::applicationFilePath(), QStringLiteral("--sandboxed-start"), tunnel_});
        QVERIFY(sandboxed.waitForStarted());
        auto end = qScopeGuard([&] {
            sandboxed.kill();
            sandboxed.waitForFinished(5000);
            // Whatever the sandboxed copy could not take down goes with the interface.
            lab_->exec(lab_->client, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("delete"), QStringLiteral("dev"), tunnel_});
            lab_->exec(lab_->client, {QStringLiteral("nft"), QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), QStringLiteral("corvanta")});
        });
        const QJsonObject credentials = issueTunnelCredentials(*server_, lab_->server);
        sandboxed.write(tunnelConfigurationFor(credentials, QStringLiteral("yes")).replace(QLatin1Char('\n'), QStringLiteral("\\n")).toUtf8() + '\n');

        QString said;
        auto readLine = [&](const QString &beginning) {
            for (int i = 0; i < 300 && !said.contains(beginning); ++i) {
                sandboxed.waitForReadyRead(100);
                said += QString::fromUtf8(sandboxed.readAll());
            }
            return said.contains(beginning);
        };
        QVERIFY2(readLine(QStringLiteral("connected")), qPrintable(said));
        // Network administration is all the copy could do.
        QVERIFY2(said.contains(QStringLiteral("bounding 0000000000001000\n")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("\nconnected\n")), qPrintable(said));
        QVERIFY2(said.contains(QRegularExpression(QStringLiteral("(^|\n)filtered\n"))), qPrintable(said));
        // One line, written at once.
        QVERIFY2(readLine(QStringLiteral("wireguard-go: ")), qPrintable(said));
        if (said.contains(QStringLiteral("\nwireguard-go: none\n"))) {
            // The kernel's WireGuard: no daemon to place.
        } else if (systemd) {
            // systemd started wireguard-go in its unit, for this interface: not the copy's child.
            QCOMPARE(said.count(QStringLiteral("systemd: ")), 1);
            QVERIFY2(said.contains(QStringLiteral("systemd: StartUnit corvanta-wireguard-go@%1.service replace\n").arg(tunnel_)), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("\nwireguard-go: not our child\n")), qPrintable(said));
            QVERIFY2(!said.contains(QStringLiteral("runs as a child")), qPrintable(said));
        } else {
            // No systemd on the test's bus: wireguard-go is the copy's child, and one line says why.
            const QString why = resolver == QLatin1String("resolved") ? QStringLiteral("systemd does not answer on the system bus")
                                                                      : QStringLiteral("the system bus cannot be reached");
            QVERIFY2(said.contains(QStringLiteral("wireguard-go for %1 runs as a child of this process, not as corvanta-wireguard-go@%1.service: %2\n")
                                       .arg(tunnel_, why)),
                     qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("\nwireguard-go: our child\n")), qPrintable(said));
        }

        const int index = clientOutput({QStringLiteral("cat"), QStringLiteral("/sys/class/net/") + tunnel_ + QStringLiteral("/ifindex")}).trimmed().toInt();
        QVERIFY(index > 0);
        const QString firewall = clientOutput({QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("table"), QStringLiteral("inet"), QStringLiteral("corvanta")});
        QVERIFY2(firewall.contains(QStringLiteral("chain killswitch")), qPrintable(firewall));
        QVERIFY2(!firewall.contains(QStringLiteral("chain dns")), qPrintable(firewall));
        auto resolvedCalls = [&] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        auto resolvConfText = [&] {
            QFile file(resolvConf);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString tunnelServer = QStringLiteral("nameserver ") + kServerTunnelAddress;
        if (resolver == QLatin1String("resolved")) {
            const QString calls = resolvedCalls();
            QVERIFY2(calls.contains(QStringLiteral("SetLinkDNS %1 %2\n").arg(index).arg(kServerTunnelAddress)), qPrintable(calls));
            QVERIFY2(calls.contains(QStringLiteral("SetLinkDomains %1 ~.\n").arg(index)), qPrintable(calls));
            QCOMPARE(resolvConfText(), machineResolver);
            // DNS went through resolved: its connection (and systemd's) exist.
            floodedConnectionsStayAffordable(busAddress);
            if (QTest::currentTestFailed())
                return;
        } else if (resolver == QLatin1String("resolvconf")) {
            QCOMPARE(QString::fromUtf8(resolvConfText()), tunnelServer + QLatin1Char('\n'));
        } else {
            const QString text = QString::fromUtf8(resolvConfText());
            QVERIFY2(text.contains(QLatin1Char('\n') + tunnelServer + QLatin1Char('\n')) && !text.contains(QString::fromLatin1(machineResolver)),
                     qPrintable(text));
        }

        sandboxed.write("stop\n");
        QVERIFY2(readLine(QStringLiteral("stopped")), qPrintable(said));
        QVERIFY(sandboxed.waitForFinished(10000));
        QVERIFY2(said.trimmed().endsWith(QStringLiteral("stopped")), qPrintable(said));
        QVERIFY(clientOutput({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("show"), QStringLiteral("dev"), tunnel_}).isEmpty());
        QVERIFY(!clientOutput({QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("tables")}).contains(QStringLiteral("corvanta")));
        if (resolver == QLatin1String("resolved"))
            QVERIFY2(resolvedCalls().contains(QStringLiteral("RevertLink %1\n").arg(index)), qPrintable(resolvedCalls()));
        else if (resolver == QLatin1String("resolvconf"))
            QVERIFY(!resolvConfText().contains(tunnelServer.toUtf8()));
        else
            QCOMPARE(resolvConfText(), machineResolver);
    }
};

int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], "--sandboxed-start") == 0)
        return sandboxedStart(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--resolved-standin") == 0)
        return runResolvedStandIn(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--systemd-standin") == 0)
        return systemdStandIn(argc, argv);
    QCoreApplication app(argc, argv);
    TestTunnelSandbox test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tunnel_sandbox.moc"
