/*
 * Creates, configures, queries and ends the WireGuard device of one tunnel interface, through the
 * kernel or through a wireguard-go process. That process is started as a systemd unit or, failing
 * that, spawned as a child; both ways meet in one wait for the control socket. From then on pid_,
 * processFd_ and ownChild_ describe the daemon together and are reset together. Methods that need
 * a daemon without holding one look for the owner of the control socket, so they also serve an
 * object that never started it. Waiting coroutines read members after each sleep, so the object
 * has to outlive them; configure() checks for that itself.
 */
#include "tunneld/engine/wg_device.h"

#include "core/log.h"
#include "tunneld/engine/network_namespace.h"
#include "tunneld/engine/system_bus_client.h"
#include "tunneld/engine/wg_genl.h"
#include "tunneld/engine/wg_uapi.h"

#include "tunneld/engine/host_lookup.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QSocketNotifier>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
// Numbers for C library headers that do not define them; the calls go through syscall(), so no
// library wrapper is needed either.
#define SYS_pidfd_open 434
#endif
#ifndef SYS_pidfd_send_signal
#define SYS_pidfd_send_signal 424
#endif
#ifndef P_PIDFD
#define P_PIDFD 3
#endif

extern char **environ;

using namespace std::chrono_literals;

namespace corvanta {
namespace {

// Gives a descriptor of the process that has this id now, or -1 with errno set. It goes on meaning
// that process after its end, even when the kernel gives the number to another one.
int pidfdOpen(int pid) {
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

// Signals through the descriptor, so a process that got the same id later cannot be hit; false
// when the signal could not be sent.
bool signalProcess(int processFd, int signal) {
    return ::syscall(SYS_pidfd_send_signal, processFd, signal, nullptr, 0) == 0;
}

// Whether the process behind the descriptor has ended.
bool hasEnded(int processFd) {
    // A process descriptor becomes readable when its process ends, and the timeout of 0 looks
    // without waiting. poll() passes over a negative descriptor, so -1 counts as not ended and has
    // to be tested for separately.
    pollfd p{processFd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// Reaps a child of ours that has ended; harmless for any other process.
void reap(int processFd) {
    // WNOHANG keeps this from blocking while the process still runs; for a process that is not our
    // child waitid() just fails.
    siginfo_t info{};
    ::waitid(idtype_t(P_PIDFD), id_t(processFd), &info, WEXITED | WNOHANG);
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

constexpr const char *kSystemd = "org.freedesktop.systemd1";
constexpr const char *kSystemdPath = "/org/freedesktop/systemd1";
constexpr const char *kSystemdManager = "org.freedesktop.systemd1.Manager";
constexpr const char *kSystemdUnit = "org.freedesktop.systemd1.Unit";
constexpr int kCallTimeoutMs = 5000;

// The system bus connection for systemd's manager; null when it cannot be reached.
SystemBusClient *systemdBus() {
    return SystemBusClient::forPurpose(QStringLiteral("systemd"));
}

// Calls `member` at `path` with the texts `arguments`, on the system bus,
// without starting a service that is not running; the answer, or the error
// (5 s at most).
QCoro::Task<SystemBusReply> ask(const char *destination, QByteArray path, const char *interface, const char *member,
                                QList<QByteArray> arguments) {
    SystemBusClient *bus = systemdBus();
    if (!bus)
        co_return SystemBusReply(nullptr, QStringLiteral("org.freedesktop.DBus.Error.Failed"), QStringLiteral("the system bus cannot be reached"));
    sd_bus_message *message = bus->newCall(destination, path.constData(), interface, member, false);
    for (const QByteArray &argument : arguments) {
        // A failed append releases the message and leaves null, which also skips the arguments
        // after it.
        if (message && sd_bus_message_append_basic(message, SD_BUS_TYPE_STRING, argument.constData()) < 0)
            message = sd_bus_message_unref(message);
    }
    QCoro::Task<SystemBusReply> asking = bus->call(message, kCallTimeoutMs);
    co_return co_await std::move(asking);
}

// One property of a systemd unit, a number or a text; invalid when it
// cannot be read or has another type.
QCoro::Task<QVariant> unitProperty(QByteArray path, const char *interface, const char *name) {
    if (path.isEmpty())
        co_return QVariant();
    QCoro::Task<SystemBusReply> asking = ask(kSystemd, path, "org.freedesktop.DBus.Properties", "Get", {interface, name});
    const SystemBusReply answer = co_await std::move(asking);
    sd_bus_message *reply = answer.message();
    const char *type = nullptr;
    // Get answers with a variant. Peeking yields the type inside it without consuming anything, so
    // the matching read can follow: MainPID comes as "u", ActiveState as "s".
    if (!reply || sd_bus_message_peek_type(reply, nullptr, &type) <= 0 || !type)
        co_return QVariant();
    uint32_t number = 0;
    const char *text = nullptr;
    if (std::strcmp(type, "u") == 0 && sd_bus_message_read(reply, "v", "u", &number) > 0)
        co_return QVariant(uint(number));
    // The text points into the reply, so it is copied into a QString while the reply is still
    // alive.
    if (std::strcmp(type, "s") == 0 && sd_bus_message_read(reply, "v", "s", &text) > 0)
        co_return QVariant(QString::fromUtf8(text));
    co_return QVariant();
}

// Whether two paths name the same file (a namespace, for instance); no
// value where either cannot be looked at.
std::optional<bool> sameFile(const char *first, const QByteArray &second) {
    struct stat a {}, b {};
    if (::stat(first, &a) != 0 || ::stat(second.constData(), &b) != 0)
        return std::nullopt;
    // An inode number is unique only within its file system, so the device has to match too.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

WgDevice::WgDevice(QString name, QString netns, WgDaemonLaunch launch)
    : name_(std::move(name)), netns_(std::move(netns)), launch_(std::move(launch)) {}

WgDevice::~WgDevice() {
    // A child that ends later would stay a zombie for as long as this process runs. The notifier
    // needs an event loop, so without an application object the descriptor is merely closed.
    if (processFd_ >= 0 && ownChild_ && QCoreApplication::instance()) {
        // Our child lives on; once it ends, it is reaped here all the same.
        auto *ended = new QSocketNotifier(processFd_, QSocketNotifier::Read, QCoreApplication::instance());
        // The notifier's handler takes over the descriptor and closes it after reaping; it
        // captures a copy because this object is gone by then.
        const int fd = processFd_;
        QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, fd] {
            reap(fd);
            // Disabled before the close, so that the notifier does not go on watching a number
            // that the next opened file could get.
            ended->setEnabled(false);
            ::close(fd);
            ended->deleteLater();
        });
    } else if (processFd_ >= 0) {
        ::close(processFd_);
    }
    // The child writes through its own duplicates, so closing ours leaves its output working.
    if (outputFd_ >= 0)
        ::close(outputFd_);
}

QString WgDevice::controlSocketPath() const {
    return QStringLiteral("/var/run/wireguard/") + name_ + QStringLiteral(".sock");
}

QCoro::Task<WgDevice::Kind> WgDevice::create(Rtnetlink &netlink) {
    // Gives 0 or an errno value. EEXIST is final, since wireguard-go would need the same name;
    // every other error leads to wireguard-go.
    const int kernel = netlink.createLink(name_, "wireguard");
    if (kernel == 0) {
        kind_ = Kind::kernel;
        co_return kind_;
    }
    if (kernel == EEXIST)
        throw Error(QStringLiteral("Could not create the tunnel interface ") + name_ + QStringLiteral(": ") + systemError(kernel));
    // No WireGuard in this kernel (or not loadable from here): wireguard-go.
    kind_ = Kind::userspace;
    co_await startDaemon();
    co_return kind_;
}

QString WgDevice::daemonUnitName(const QString &unitTemplate, const QString &interfaceName) {
    // As systemd-escape writes it: letters, digits, ":", "_" and "." (but a
    // leading one) stay, anything else becomes \xNN, which the unit's %I
    // turns back ("-" would become "/").
    QString instance;
    const QByteArray bytes = interfaceName.toUtf8();
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Escaping goes byte by byte, so a character of several UTF-8 bytes becomes several
        // escapes. isalnum() is undefined for negative values, hence the cast.
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || (c == '.' && i > 0);
        instance += plain ? QString(QLatin1Char(c)) : QStringLiteral("\\x%1").arg(uint(quint8(c)), 2, 16, QLatin1Char('0'));
    }
    QString unit = unitTemplate;
    // The instance goes right behind the "@": "wg-home" becomes "wg\x2dhome", as "-" is 0x2d, and
    // "corvanta-wireguard-go@.service" then gives "corvanta-wireguard-go@wg\x2dhome.service".
    return unit.insert(unit.indexOf(QLatin1Char('@')) + 1, instance);
}

QCoro::Task<> WgDevice::startDaemon() {
    const QString why = QStringLiteral("Could not create the tunnel interface ") + name_ + QStringLiteral(": wireguard-go: ");
    // Tested ahead of both ways of starting, so a missing program is reported alike whether a unit
    // or this process would run it.
    if (!launch_.program.startsWith(QLatin1Char('/')) || !QFileInfo(launch_.program).isExecutable())
        throw Error(why + QStringLiteral("not installed (") + launch_.program + QLatin1Char(')'));
    // Both ways begin without a held daemon; startDaemonUnit() polls for a process only while
    // processFd_ is negative.
    forgetDaemon();
    // A unit started by systemd runs in systemd's network namespace: only
    // for a tunnel in the caller's own.
    if (!launch_.unitTemplate.isEmpty() && netns_.isEmpty()) {
        QCoro::Task<bool> unit = startDaemonUnit(why);
        if (co_await std::move(unit))
            co_return;
    }
    QCoro::Task<> child = startChildDaemon(why);
    co_await std::move(child);
}

// Until systemd has accepted StartUnit, a failure returns false and the caller starts a child.
// After that a failure raises Error, because a child started then could compete with the unit's
// daemon for the same interface.
QCoro::Task<bool> WgDevice::startDaemonUnit(const QString &why) {
    const QString unit = daemonUnitName(launch_.unitTemplate, name_);
    auto fallBack = [&](const QString &reason) {
        log::debug(QStringLiteral("wireguard-go for %1 runs as a child of this process, not as %2: %3").arg(name_, unit, reason));
        return false;
    };
    if (!systemdBus())
        co_return fallBack(QStringLiteral("the system bus cannot be reached"));
    // The bus knows which process owns systemd's name; its id leads to the namespace compared
    // below.
    QCoro::Task<SystemBusReply> asking = ask("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                             "GetConnectionUnixProcessID", {kSystemd});
    const SystemBusReply manager = co_await std::move(asking);
    uint32_t managerPid = 0;
    if (!manager.message() || sd_bus_message_read_basic(manager.message(), SD_BUS_TYPE_UINT32, &managerPid) <= 0)
        co_return fallBack(QStringLiteral("systemd does not answer on the system bus"));
    // Where systemd's network namespace can be seen (a process with fewer
    // capabilities than systemd's cannot look), it has to be ours.
    const QByteArray managerNamespace = "/proc/" + QByteArray::number(managerPid) + "/ns/net";
    // Threads of one process can be in different network namespaces, hence thread-self. When the
    // comparison gives no value, the start goes on.
    if (!sameFile("/proc/thread-self/ns/net", managerNamespace).value_or(true))
        co_return fallBack(QStringLiteral("systemd runs in another network namespace"));

    // StartUnit answers once the job is queued, not once the daemon runs, which is why the main
    // process is polled for below.
    asking = ask(kSystemd, kSystemdPath, kSystemdManager, "StartUnit", {unit.toUtf8(), "replace"});
    const SystemBusReply started = co_await std::move(asking);
    if (started.isError())
        co_return fallBack(started.errorMessage());
    asking = ask(kSystemd, kSystemdPath, kSystemdManager, "GetUnit", {unit.toUtf8()});
    const SystemBusReply found = co_await std::move(asking);
    const char *unitPath = nullptr;
    QByteArray path;
    if (found.message() && sd_bus_message_read_basic(found.message(), SD_BUS_TYPE_OBJECT_PATH, &unitPath) > 0)
        path = unitPath;

    // Its main process, once systemd has started it: known from then on by
    // a process descriptor, like a child.
    QElapsedTimer waited;
    waited.start();
    // Each round asks for the main process and, only while there is none, for the unit's state.
    // With an empty path both reads come back invalid, and the first round raises the error
    // instead of using up the limit.
    while (processFd_ < 0 && waited.elapsed() < kStartLimitMs) {
        QCoro::Task<QVariant> reading = unitProperty(path, "org.freedesktop.systemd1.Service", "MainPID");
        const QVariant pid = co_await std::move(reading);
        if (pid.toUInt() > 0) {
            pid_ = int(pid.toUInt());
            processFd_ = pidfdOpen(pid_);
            break;
        }
        reading = unitProperty(path, kSystemdUnit, "ActiveState");
        const QString state = (co_await std::move(reading)).toString();
        if (state == QLatin1String("failed") || path.isEmpty())
            throw Error(why + QStringLiteral("%1 did not start (journalctl -u %1)").arg(unit));
        co_await QCoro::sleepFor(20ms);
    }
    if (processFd_ < 0)
        throw Error(why + QStringLiteral("%1 did not start within %2 s").arg(unit).arg(kStartLimitMs / 1000));
    // systemd is the parent here, so neither forgetDaemon() nor the destructor has a child to
    // reap, and a file left from an earlier child start is not needed.
    ownChild_ = false;
    if (outputFd_ >= 0)
        ::close(outputFd_);
    outputFd_ = -1;
    QCoro::Task<> ready = awaitControlSocket(why, unit);
    co_await std::move(ready);
    co_return true;
}

QCoro::Task<> WgDevice::startChildDaemon(const QString &why) {
    if (outputFd_ >= 0)
        ::close(outputFd_);
    // If this fails, the start goes on with the output sent to /dev/null, and only the exit code
    // is left to report. Close-on-exec applies to this descriptor, not to the copies made for 1
    // and 2.
    outputFd_ = ::memfd_create("wireguard-go", MFD_CLOEXEC);

    // In the foreground (told through its environment), so that the process
    // started is the daemon itself.
    const QByteArray path = QFile::encodeName(launch_.program);
    const QByteArray name = name_.toLocal8Bit();
    // posix_spawn() takes non-const pointers. The bytes belong to `path` and `name`, which have to
    // live until it returns.
    std::array<char *, 3> argv{const_cast<char *>(path.constData()), const_cast<char *>(name.constData()), nullptr};
    std::vector<char *> envp;
    for (char **entry = environ; entry && *entry; ++entry) {
        // 22 is the length of the text with its "=". An inherited entry is left out, as it would
        // stand ahead of ours and could be the one that is found.
        if (std::strncmp(*entry, "WG_PROCESS_FOREGROUND=", 22) != 0)
            envp.push_back(*entry);
    }
    envp.push_back(const_cast<char *>("WG_PROCESS_FOREGROUND=1"));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd_ >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd_, 1);
        posix_spawn_file_actions_adddup2(&actions, outputFd_, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked and ignored signals are inherited through exec. With an empty mask and default
    // actions, the SIGTERM of stopDaemon() works on wireguard-go even if this process blocks or
    // ignores it.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int spawned = 0;
    {
        // The child begins in the namespace of the thread that starts it.
        NetnsScope scope(netns_);
        // The scope covers the spawn alone: a co_await in this block would let other work run on
        // the thread with the scope still open. EINVAL is a mere filler, as the scope's own error
        // is raised below.
        spawned = scope.error().isEmpty() ? ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), envp.data()) : EINVAL;
        if (!scope.error().isEmpty()) {
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attributes);
            throw Error(why + scope.error());
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        throw Error(why + systemError(spawned));
    // Our unreaped child keeps its process id: the descriptor is of this very process.
    pid_ = pid;
    processFd_ = pidfdOpen(pid);
    ownChild_ = true;
    if (processFd_ < 0) {
        // Without a descriptor the daemon could not be followed, so it is killed and reaped at
        // once. errno is saved first because both calls can change it.
        const int error = errno;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid_ = 0;
        throw Error(why + systemError(error));
    }

    QCoro::Task<> ready = awaitControlSocket(why, QString());
    co_await std::move(ready);
}

// Needs pid_ and processFd_ set. `unit` is empty for a child and decides where the reason of an
// early end is looked for. `why` refers to a text of the calling coroutine, which keeps it while
// it awaits.
QCoro::Task<> WgDevice::awaitControlSocket(const QString &why, const QString &unit) {
    // Ready once it listens on its control socket (it creates the interface
    // first). A socket of another daemon does not count.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartLimitMs) {
        // Tested in every round, so a daemon that fails at once is reported then and not after the
        // full 10 s.
        if (hasEnded(processFd_)) {
            // Collected here and not left to forgetDaemon(), because a child's exit status can be
            // fetched only once and the message may need it.
            siginfo_t info{};
            ::waitid(idtype_t(P_PIDFD), id_t(processFd_), &info, WEXITED | WNOHANG);
            forgetDaemon();
            // A unit's output is in the system's journal.
            if (!unit.isEmpty())
                throw Error(why + QStringLiteral("%1 ended at start (journalctl -u %1)").arg(unit));
            // Its last line tells why; the lines before are notices.
            const QString text = daemonOutput();
            // forgetDaemon() leaves outputFd_ open, so the text can still be read. "notice\nno
            // such device" gives "no such device"; an empty text gives the exit code.
            throw Error(why + (text.isEmpty() ? QStringLiteral("exit code ") + QString::number(info.si_status) : text.section(QLatin1Char('\n'), -1)));
        }
        if (socketOwner(controlSocketPath()) == pid_)
            co_return;
        // Short steps at first keep a quick start quick; after 200 ms the pace drops to one look
        // every 20 ms.
        co_await QCoro::sleepFor(waited.elapsed() < 200 ? 2ms : 20ms);
    }
    signalProcess(processFd_, SIGKILL);
    forgetDaemon();
    throw Error(why + QStringLiteral("did not open its control socket within %1 s").arg(kStartLimitMs / 1000));
}

QString WgDevice::daemonOutput() const {
    if (outputFd_ < 0)
        return QString();
    QByteArray text;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        // pread() leaves the file position alone. The daemon's descriptors share that position, so
        // moving it would misplace its next output.
        const ssize_t n = ::pread(outputFd_, buffer, sizeof buffer, at);
        // The size is tested before appending: at 65536 bytes one more block of 4096 still gets
        // in, so with full reads the text ends at 69632.
        if (n <= 0 || text.size() > (1 << 16))
            break;
        text.append(buffer, n);
        at += n;
    }
    return QString::fromLocal8Bit(text).trimmed();
}

// Lets go of the daemon without signalling it. An ended child is reaped while the descriptor is
// still open, and the three fields are reset together, so a negative processFd_ means that no
// daemon is held.
void WgDevice::forgetDaemon() {
    if (processFd_ >= 0) {
        if (ownChild_ && hasEnded(processFd_))
            reap(processFd_);
        ::close(processFd_);
    }
    processFd_ = -1;
    pid_ = 0;
    ownChild_ = false;
}

bool WgDevice::adoptDaemon() {
    const int pid = socketOwner(controlSocketPath());
    if (pid <= 0)
        return false;
    const int fd = pidfdOpen(pid);
    if (fd < 0)
        return false;
    // Still the socket's owner once the descriptor is held: the descriptor
    // is of that process and not of one that took over its number.
    if (socketOwner(controlSocketPath()) != pid) {
        ::close(fd);
        return false;
    }
    // Closes a descriptor held so far, which would leak if the field were just overwritten.
    forgetDaemon();
    pid_ = pid;
    processFd_ = fd;
    ownChild_ = false;
    return true;
}

// An ended daemon is replaced by whichever process owns the socket now. The caller gets a
// duplicate, which stays valid when forgetDaemon() closes ours; a failed duplication gives -1 as
// well.
int WgDevice::daemonProcessFd() {
    if (processFd_ >= 0 && hasEnded(processFd_))
        forgetDaemon();
    if (processFd_ < 0 && !adoptDaemon())
        return -1;
    return ::fcntl(processFd_, F_DUPFD_CLOEXEC, 0);
}

// `config` is a reference that is read again after the lookup, so the caller has to keep it until
// the task is done.
QCoro::Task<> WgDevice::configure(const WgConfig &config, int fwMark) {
    const QString what = QStringLiteral("Could not load the tunnel's keys and peer");
    // Both take addresses only: a host name is looked up here.
    std::optional<QHostAddress> endpoint = config.endpointAddress();
    if (!endpoint) {
        // This weak pointer lives in the coroutine's frame, so it can be asked even after the
        // object was destroyed during the lookup. No member may be touched between the wait and
        // that test.
        const std::weak_ptr<const bool> alive = alive_;
        const QString host = config.endpointHost;
        endpoint = co_await lookUpHost(host);
        if (alive.expired()) // the device went away meanwhile
            co_return;
        if (!endpoint)
            throw Error(what + QStringLiteral(": the server's name ") + host + QStringLiteral(" was not found"));
    }
    QString error;
    // create() sets kind_; an object that did not create the device has the default and takes the
    // control socket.
    if (kind_ == Kind::userspace) {
        error = configureDevice(controlSocketPath(), config, *endpoint, fwMark);
    } else {
        // Opening netlink raises Error while WgGenl::configure() returns its reason; both end up
        // as one text under the same prefix.
        try {
            error = kernelDevice().configure(name_, config, *endpoint, fwMark);
        } catch (const Error &failed) {
            error = failed.message();
        }
    }
    if (!error.isEmpty())
        throw Error(what + QStringLiteral(": ") + error);
    co_return;
}

WgGenl &WgDevice::kernelDevice() {
    // genl_ is set only when the constructor succeeds, so a failed opening is tried again at the
    // next call.
    if (!genl_)
        genl_ = std::make_unique<WgGenl>(netns_);
    return *genl_;
}

// Goes by the socket file and not by kind_, so it also answers for a device that another object
// created.
std::optional<UapiStatus> WgDevice::status() {
    // wireguard-go answers on its control socket, the kernel's WireGuard
    // through netlink.
    if (QFile::exists(controlSocketPath()))
        return readDeviceStatus(controlSocketPath());
    try {
        return kernelDevice().status(name_);
    } catch (const Error &) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<int>> WgDevice::fwMark() {
    const auto status = this->status();
    co_return status ? std::optional<int>(status->fwMark) : std::nullopt;
}

QCoro::Task<std::optional<qint64>> WgDevice::latestHandshake() {
    // What the daemon printed since it started is not needed any more.
    if (outputFd_ >= 0 && processFd_ >= 0 && !hasEnded(processFd_))
        ::ftruncate(outputFd_, 0);
    const auto status = this->status();
    co_return status ? std::optional<qint64>(status->latestHandshake) : std::nullopt;
}

QCoro::Task<bool> WgDevice::awaitDaemonEnd() {
    // Sleeps 20 × 5 ms + 80 × 40 ms = 3.3 s at most. Process and socket are tested separately,
    // since a process can end and leave its socket file, or stop listening before it ends.
    for (int i = 0; i < 100; ++i) {
        if (processFd_ >= 0 && hasEnded(processFd_))
            forgetDaemon();
        const bool listening = socketOwner(controlSocketPath()) > 0;
        if (!listening) {
            removeStaleSocket();
            // Whatever removeStaleSocket() leaves at this path keeps the answer from being true.
            if (processFd_ < 0 && !QFile::exists(controlSocketPath()))
                co_return true;
        }
        co_await QCoro::sleepFor(i < 20 ? 5ms : 40ms);
    }
    co_return false;
}

QCoro::Task<ProcessResult> WgDevice::stopDaemon() {
    ProcessResult result;
    if (processFd_ >= 0 && hasEnded(processFd_))
        forgetDaemon();
    if (processFd_ < 0 && !adoptDaemon()) {
        if (removeStaleSocket())
            result.standardOutput = QStringLiteral("rm ") + controlSocketPath();
        co_return result;
    }
    QStringList done;
    // Kept for the messages, as forgetDaemon() sets pid_ to 0.
    const int pid = pid_;
    // SIGTERM gets 40 × 50 ms = 2 s to work, then SIGKILL another 2 s.
    const std::array<int, 2> escalation{SIGTERM, SIGKILL};
    for (const int signal : escalation) {
        if (signalProcess(processFd_, signal))
            done << QStringLiteral("kill -%1 %2").arg(signal == SIGTERM ? QStringLiteral("TERM") : QStringLiteral("KILL")).arg(pid);
        for (int i = 0; i < 40 && !hasEnded(processFd_); ++i)
            co_await QCoro::sleepFor(50ms);
        if (hasEnded(processFd_))
            break;
    }
    // Asked before forgetDaemon(), which sets the descriptor to -1.
    const bool ended = hasEnded(processFd_);
    forgetDaemon();
    // A daemon ended by SIGKILL had no chance to remove its socket file itself.
    if (removeStaleSocket())
        done << QStringLiteral("rm ") + controlSocketPath();
    result.standardOutput = done.join(QLatin1Char('\n'));
    if (!ended) {
        result.exitCode = 1;
        result.standardError = QStringLiteral("wireguard-go ") + name_ + QStringLiteral(" did not end (process %1)").arg(pid);
    }
    co_return result;
}

bool WgDevice::removeStaleSocket() const {
    const QByteArray path = QFile::encodeName(controlSocketPath());
    struct stat info {};
    // lstat() does not follow a link, so only a socket at this very path can be removed.
    if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address and the size less one keep the path terminated. An interface name of 15
    // characters gives 19 + 15 + 5 = 39 of the 108 bytes.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const bool listening = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    // Saved before close(), which can change errno.
    const int error = errno;
    ::close(fd);
    // Only a refused connection shows a socket file without a listener; after any other error the
    // file stays.
    if (listening || error != ECONNREFUSED)
        return false;
    return ::unlink(path.constData()) == 0;
}

} // namespace corvanta
