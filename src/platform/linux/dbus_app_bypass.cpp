#include "platform/linux/dbus_app_bypass.h"

#include "core/errors.h"
#include "platform/linux/dbus_tunnel_control.h"
#include "platform/linux/tunnel_service_bus.h"

#include <QCoroDBusPendingCall>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QDBusArgument>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvanta {
namespace {

namespace ts = tunnel_service;

// A listing is a quick question to a running service.
constexpr int kListingTimeoutMs = 5000;

// The most of a launcher's reason that is read.
constexpr qsizetype kMaxReasonBytes = 4096;

// A pipe's two ends, closed when it goes.
struct Pipe {
    int read = -1;
    int write = -1;
    ~Pipe() {
        closeWrite();
        if (read >= 0)
            ::close(read);
    }
    void closeWrite() {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// A descriptor that refers to the process itself, not to its number.
int openPidfd(qint64 pid) {
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0u));
}

// A name as the window may show it: one line of printable characters.
QString shownName(const QString &name) {
    QString shown;
    for (const QChar c : name.left(DbusAppBypass::kMaxNameLength))
        shown += c.isPrint() ? c : QChar(u'?');
    return shown.trimmed();
}

} // namespace

QCoro::Task<> DbusAppBypass::exclude(qint64 pid) {
    if (!bus_.isConnected())
        throw tunnelServiceUnreachable(bus_.lastError().message());
    const int pidfd = pid > 0 ? openPidfd(pid) : -1;
    if (pidfd < 0) {
        if (pid <= 0 || errno == ESRCH)
            throw Error(tr("The process is no longer running"));
        throw Error(tr("Cannot refer to the process %1: %2").arg(pid).arg(QString::fromLocal8Bit(strerror(errno))));
    }
    // The message carries its own copy of the descriptor.
    const QDBusUnixFileDescriptor descriptor(pidfd);
    ::close(pidfd);
    QDBusMessage request = QDBusMessage::createMethodCall(ts::kBusName, ts::kObjectPath, ts::kInterface, ts::kExcludeProcess);
    request << QVariant::fromValue(descriptor);
    // The user may be asked to authenticate.
    request.setInteractiveAuthorizationAllowed(true);
    // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
    QDBusPendingCall pending = bus_.asyncCall(request, ts::kCallTimeoutMs);
    const QDBusMessage reply = co_await pending;
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw tunnelServiceError(reply);
}

QCoro::Task<> DbusAppBypass::launch(QStringList command) {
    if (command.isEmpty() || command.constFirst().isEmpty())
        throw Error(tr("There is no command to start"));
    const QString program = launcher_.isEmpty() ? QCoreApplication::applicationFilePath() : launcher_;
    Pipe status;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw Error(tr("Cannot start %1: %2").arg(command.constFirst(), QString::fromLocal8Bit(std::strerror(errno))));
    status.read = ends[0];
    status.write = ends[1];
    // Only the launcher's end is passed on, and only to the launcher: it
    // marks its copy to close on exec, so the command never holds it.
    ::fcntl(status.write, F_SETFD, 0);
    QStringList arguments{QStringLiteral("--exclude-status-fd"), QString::number(status.write), QStringLiteral("--exclude"),
                          QStringLiteral("--")};
    arguments += command;
    const bool started = QProcess::startDetached(program, arguments, QDir::homePath());
    status.closeWrite();
    if (!started)
        throw Error(tr("Cannot start %1 outside the VPN: %2 cannot be run").arg(command.constFirst(), program));
    ::fcntl(status.read, F_SETFL, ::fcntl(status.read, F_GETFL) | O_NONBLOCK);

    QByteArray reason;
    const QDeadlineTimer deadline(kLaunchLimit);
    // Waits until the pipe can be read or the deadline passes: the timer
    // fires at once when the pipe becomes readable.
    QTimer wake;
    wake.setSingleShot(true);
    QSocketNotifier readable(qintptr(status.read), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, &wake, [&wake] { wake.start(0); });
    for (;;) {
        char chunk[512];
        const ssize_t got = ::read(status.read, chunk, sizeof chunk);
        if (got == 0)
            break; // the launcher's end closed: it ran the command or ended
        if (got > 0) {
            reason.append(chunk, qsizetype(got));
            if (reason.size() >= kMaxReasonBytes)
                break;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired())
            throw Error(tr("Cannot tell whether %1 started outside the VPN").arg(command.constFirst()));
        wake.start(std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
        co_await wake;
    }
    if (!reason.isEmpty())
        throw Error(QString::fromUtf8(reason.left(kMaxReasonBytes)).trimmed());
}

QCoro::Task<QList<BypassingProcess>> DbusAppBypass::excludedApps() {
    if (!bus_.isConnected())
        co_return QList<BypassingProcess>();
    QDBusMessage request = QDBusMessage::createMethodCall(ts::kBusName, ts::kObjectPath, ts::kInterface, ts::kExcludedProcesses);
    // A service that is not running has nobody outside the tunnel.
    request.setAutoStartService(false);
    QDBusPendingCall pending = bus_.asyncCall(request, kListingTimeoutMs);
    const QDBusMessage reply = co_await pending;
    co_return processesOf(reply);
}

QList<BypassingProcess> DbusAppBypass::processesOf(const QDBusMessage &reply) {
    QList<BypassingProcess> processes;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a(us)"))
        return processes;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd() && processes.size() < kMaxListed) {
        uint pid = 0;
        QString name;
        list.beginStructure();
        list >> pid >> name;
        list.endStructure();
        if (pid == 0 || pid > uint(std::numeric_limits<pid_t>::max()))
            continue;
        processes.append({qint64(pid), shownName(name)});
    }
    list.endArray();
    return processes;
}

} // namespace corvanta
