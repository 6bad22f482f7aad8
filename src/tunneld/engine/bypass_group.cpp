#include "tunneld/engine/bypass_group.h"

#include "core/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <linux/bpf.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvanta {
namespace {

const QLoggingCategory &lcBypass() {
    static const QLoggingCategory category("corvanta.bypass");
    return category;
}

const QString kGroupPrefix = QStringLiteral("bypass-");
const QString kProcs = QStringLiteral("/cgroup.procs");

// Whether the process behind the descriptor has ended (a zombie included).
bool ended(int pidfd) {
    pollfd polled{pidfd, POLLIN, 0};
    return ::poll(&polled, 1, 0) != 0;
}

// The process id a process descriptor refers to, from its fdinfo: 0 when
// the descriptor is none, -1 when its process has ended.
int pidOf(int fd) {
    char link[64] = {};
    const QByteArray fdPath = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(fdPath.constData(), link, sizeof link - 1);
    if (length <= 0 || !QByteArray(link, int(length)).contains("pidfd"))
        return 0;
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : info.read(4096).split('\n')) {
        if (line.startsWith("Pid:")) {
            bool ok = false;
            const int pid = line.mid(4).trimmed().toInt(&ok);
            return ok ? (pid > 0 ? pid : -1) : 0;
        }
    }
    return 0;
}

// The real user id from /proc/<pid>/status; none when it cannot be read.
std::optional<uint> realUid(int pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.read(16384).split('\n')) {
        if (line.startsWith("Uid:")) {
            bool ok = false;
            const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
            return ok ? std::optional<uint>(uid) : std::nullopt;
        }
    }
    return std::nullopt;
}

// Writes one process id into a group's cgroup.procs; 0 or the errno.
int moveInto(const QString &group, int pid) {
    const QByteArray path = QFile::encodeName(group + kProcs);
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const QByteArray text = QByteArray::number(pid);
    const int error = ::write(fd, text.constData(), size_t(text.size())) == text.size() ? 0 : errno;
    ::close(fd);
    return error;
}

QList<int> processesIn(const QString &group) {
    QList<int> pids;
    QFile procs(group + kProcs);
    if (!procs.open(QIODevice::ReadOnly))
        return pids;
    for (const QByteArray &line : procs.readAll().split('\n')) {
        bool ok = false;
        const int pid = line.toInt(&ok);
        if (ok && pid > 0)
            pids << pid;
    }
    return pids;
}

// A cgroup program, as the kernel's instructions, that sets `mark` on each
// socket made in the group and lets its creation go on:
//     r2 = mark; *(u32 *)(r1 + offsetof(bpf_sock, mark)) = r2; r0 = 1; exit
int loadMarkingProgram(int mark, QString *error) {
    const bpf_insn instructions[] = {
        {BPF_ALU64 | BPF_MOV | BPF_K, BPF_REG_2, 0, 0, mark},
        {BPF_STX | BPF_W | BPF_MEM, BPF_REG_1, BPF_REG_2, offsetof(bpf_sock, mark), 0},
        {BPF_ALU64 | BPF_MOV | BPF_K, BPF_REG_0, 0, 0, 1},
        {BPF_JMP | BPF_EXIT, 0, 0, 0, 0},
    };
    static const char license[] = "Dual MIT/GPL";
    bpf_attr attr;
    std::memset(&attr, 0, sizeof attr);
    attr.prog_type = BPF_PROG_TYPE_CGROUP_SOCK;
    attr.expected_attach_type = BPF_CGROUP_INET_SOCK_CREATE;
    attr.insns = quint64(reinterpret_cast<quintptr>(instructions));
    attr.insn_cnt = sizeof instructions / sizeof instructions[0];
    attr.license = quint64(reinterpret_cast<quintptr>(license));
    const int fd = int(::syscall(__NR_bpf, BPF_PROG_LOAD, &attr, sizeof attr));
    if (fd < 0)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return fd;
}

bool attachMarkingProgram(const QString &folder, int mark, QString *error) {
    const int program = loadMarkingProgram(mark, error);
    if (program < 0)
        return false;
    const int group = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool attached = false;
    if (group >= 0) {
        bpf_attr attr;
        std::memset(&attr, 0, sizeof attr);
        attr.target_fd = quint32(group);
        attr.attach_bpf_fd = quint32(program);
        attr.attach_type = BPF_CGROUP_INET_SOCK_CREATE;
        attached = ::syscall(__NR_bpf, BPF_PROG_ATTACH, &attr, sizeof attr) == 0;
    }
    if (!attached)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    if (group >= 0)
        ::close(group);
    // The attachment keeps the program.
    ::close(program);
    return attached;
}

} // namespace

bool BypassGroup::isProcessDescriptor(int fd) {
    return pidOf(fd) != 0;
}

std::optional<QString> BypassGroup::cgroup2Mount(const QByteArray &mountinfo) {
    // "36 27 0:32 / /sys/fs/cgroup rw,relatime - cgroup2 cgroup2 rw": the
    // mount point is the fifth field, the type the first after " - ".
    for (const QByteArray &line : mountinfo.split('\n')) {
        const qsizetype separator = line.indexOf(" - ");
        if (separator < 0)
            continue;
        const QList<QByteArray> fields = line.left(separator).split(' ');
        const QList<QByteArray> rest = line.mid(separator + 3).split(' ');
        if (fields.size() < 5 || rest.value(0) != "cgroup2" || fields.at(3) != "/")
            continue;
        // Blanks and the like are written as octal escapes.
        QByteArray point = fields.at(4);
        point.replace("\\040", " ").replace("\\011", "\t").replace("\\012", "\n").replace("\\134", "\\");
        return QFile::decodeName(point);
    }
    return std::nullopt;
}

BypassGroup::BypassGroup(QString parent, int mark) : parent_(std::move(parent)), mark_(mark) {}

BypassGroup::~BypassGroup() {
    close();
}

QString BypassGroup::groupOf(uint uid) const {
    return folder_ + QLatin1Char('/') + kGroupPrefix + QString::number(uid);
}

bool BypassGroup::open() {
    QFile mountinfo(QStringLiteral("/proc/self/mountinfo"));
    const auto mount = mountinfo.open(QIODevice::ReadOnly) ? cgroup2Mount(mountinfo.readAll()) : std::nullopt;
    if (!mount) {
        unavailable_ = kNoCgroup2;
        log::debug(lcBypass(), QStringLiteral("No cgroup v2 is mounted: no app can bypass the VPN"));
        return false;
    }
    mount_ = *mount;
    const QString parent = parent_.isEmpty() ? mount_ : QDir::cleanPath(parent_);
    if (parent != mount_ && !parent.startsWith(mount_ + QLatin1Char('/'))) {
        unavailable_ = kNoCgroup2;
        log::debug(lcBypass(), parent + QStringLiteral(" is not in the cgroup v2 hierarchy at ") + mount_);
        return false;
    }
    const QString folder = parent + QLatin1Char('/') + kFolderName;
    // What a run that ended without closing left: its processes go to the
    // hierarchy's root (where each came from was known to that run alone).
    if (QFileInfo(folder).isDir()) {
        log::debug(lcBypass(), QStringLiteral("Removing the group of apps bypassing the VPN an earlier run left at ") + folder);
        const QStringList groups = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &group : groups)
            empty(folder + QLatin1Char('/') + group, {});
        if (!QDir().rmdir(folder) && QFileInfo(folder).isDir()) {
            unavailable_ = kNoCgroup2;
            log::debug(lcBypass(), QStringLiteral("Could not remove ") + folder);
            return false;
        }
    }
    QString error;
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0) {
        unavailable_ = kNoCgroup2;
        log::debug(lcBypass(), QStringLiteral("Could not make ") + folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (!attachMarkingProgram(folder, mark_, &error)) {
        unavailable_ = kNoCgroup2;
        log::debug(lcBypass(), QStringLiteral("Could not attach the marking program to ") + folder + QStringLiteral(": ") + error);
        QDir().rmdir(folder);
        return false;
    }
    folder_ = folder;
    log::debug(lcBypass(), QStringLiteral("Apps that bypass the VPN go to ") + folder_);
    return true;
}

bool BypassGroup::empty(const QString &group, const QList<Moved> &moved) {
    // Each process moved in goes back where it came from; its children
    // where the first of the user's came from.
    QHash<int, QString> origins;
    for (const Moved &process : moved)
        origins.insert(process.pid, process.origin);
    const QString fallback = moved.isEmpty() ? QString() : moved.first().origin;
    // A process may fork meanwhile; a few rounds take its children too.
    for (int round = 0; round < 5; ++round) {
        const QList<int> pids = processesIn(group);
        if (pids.isEmpty())
            break;
        for (const int pid : pids) {
            const QString origin = origins.value(pid, fallback);
            if (origin.isEmpty() || moveInto(origin, pid) != 0)
                moveInto(mount_, pid);
        }
    }
    if (QDir().rmdir(group))
        return true;
    log::debug(lcBypass(), QStringLiteral("Could not remove ") + group);
    return false;
}

void BypassGroup::close() {
    if (folder_.isEmpty())
        return;
    const QStringList groups = QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &group : groups) {
        bool ok = false;
        const uint uid = group.mid(kGroupPrefix.size()).toUInt(&ok);
        empty(folder_ + QLatin1Char('/') + group, ok ? moved_.value(uid) : QList<Moved>{});
    }
    if (!QDir().rmdir(folder_))
        log::debug(lcBypass(), QStringLiteral("Could not remove ") + folder_);
    for (const QList<Moved> &moved : std::as_const(moved_))
        for (const Moved &process : moved)
            ::close(process.pidfd);
    moved_.clear();
    folder_.clear();
}

QString BypassGroup::groupOfProcess(int pid) const {
    QFile cgroup(QStringLiteral("/proc/%1/cgroup").arg(pid));
    if (!cgroup.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : cgroup.read(16384).split('\n')) {
        // A group outside this process's view of the hierarchy (a cgroup
        // namespace) shows as "/.."; it is not one to go back to.
        if (line.startsWith("0::/") && !line.contains("/.."))
            return QDir::cleanPath(mount_ + QFile::decodeName(line.mid(3)));
    }
    return QString();
}

void BypassGroup::prune(uint uid) {
    const auto entry = moved_.find(uid);
    if (entry == moved_.end())
        return;
    const QList<int> inGroup = processesIn(groupOf(uid));
    for (auto process = entry->begin(); process != entry->end();) {
        if (ended(process->pidfd) || !inGroup.contains(process->pid)) {
            ::close(process->pidfd);
            process = entry->erase(process);
        } else {
            ++process;
        }
    }
    if (entry->isEmpty())
        moved_.erase(entry);
}

QString BypassGroup::exclude(int pidfd, uint uid, std::optional<uint> callerPid) {
    if (folder_.isEmpty())
        return unavailable_.isEmpty() ? kNoCgroup2 : unavailable_;
    const int pid = pidOf(pidfd);
    if (pid == 0)
        return kNotAProcess;
    if (pid < 0 || ended(pidfd))
        return kNotRunning;
    // Read while the descriptor's process is alive, so that what is read is
    // its own and not that of a process given its id afterwards.
    const std::optional<uint> seen = realUid(pid);
    const QString origin = groupOfProcess(pid);
    if (ended(pidfd))
        return kNotRunning;
    const std::optional<uint> owner = seen ? seen : callerPid == uint(pid) ? std::optional<uint>(uid) : std::nullopt;
    if (owner != uid)
        return kOtherUser;
    prune(uid);
    const QList<Moved> already = moved_.value(uid);
    // Asked for again: it is there already, and counts once.
    if (std::any_of(already.cbegin(), already.cend(), [pid](const Moved &process) { return process.pid == pid; }))
        return QString();
    if (already.size() >= kMaxPerUser)
        return kCapReached;
    const QString group = groupOf(uid);
    if (::mkdir(QFile::encodeName(group).constData(), 0755) != 0 && errno != EEXIST) {
        log::debug(lcBypass(), QStringLiteral("Could not make ") + group + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        return kNoCgroup2;
    }
    const int error = moveInto(group, pid);
    if (error == ESRCH)
        return kNotRunning;
    if (error != 0) {
        log::debug(lcBypass(), QStringLiteral("Could not move process %1 into %2: %3").arg(pid).arg(group, QString::fromLocal8Bit(std::strerror(error))));
        return kNotRunning;
    }
    // Ended meanwhile: the id written may already be another process's,
    // which goes back where the one asked for came from.
    if (ended(pidfd)) {
        if (moveInto(origin.isEmpty() ? mount_ : origin, pid) != 0)
            moveInto(mount_, pid);
        return kNotRunning;
    }
    const int kept = ::fcntl(pidfd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        return kNotRunning;
    moved_[uid].append(Moved{kept, pid, origin});
    log::debug(lcBypass(), QStringLiteral("Process %1 of uid %2 bypasses the VPN").arg(pid).arg(uid));
    return QString();
}

QList<std::pair<uint, QString>> BypassGroup::processes(std::optional<uint> uid) {
    QList<std::pair<uint, QString>> list;
    const QList<uint> users = uid ? QList<uint>{*uid} : moved_.keys();
    for (const uint user : users) {
        prune(user);
        for (const Moved &process : moved_.value(user)) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(process.pid));
            QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.read(64)).trimmed() : QString();
            list.append({uint(process.pid), name});
        }
    }
    return list;
}

} // namespace corvanta
