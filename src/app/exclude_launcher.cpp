#include "app/exclude_launcher.h"

#include "app/desktop.h"
#include "core/errors.h"
#include "platform/platform_factory.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace corvanta {
namespace {

// The reason the command did not start: on standard error, and to the
// window that waits on the status descriptor.
int fail(const CommandLine &options, const QString &reason, int code) {
    const QByteArray line = (desktop::kProgramName + QStringLiteral(": ") + reason).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
#if defined(Q_OS_UNIX)
    if (options.statusFd >= 0) {
        const QByteArray text = reason.toUtf8();
        [[maybe_unused]] const ssize_t written = ::write(options.statusFd, text.constData(), size_t(text.size()));
        ::close(options.statusFd);
    }
#else
    Q_UNUSED(options);
#endif
    return code;
}

// Asks for this process to be moved; the reason it was not, or "". (A task
// that ends with an error would leave QCoro::waitFor waiting for ever.)
QCoro::Task<QString> excludeThisProcess(AppBypass &bypass) {
    try {
#if defined(Q_OS_UNIX)
        co_await bypass.exclude(qint64(::getpid()));
#else
        co_await bypass.exclude(qint64(QCoreApplication::applicationPid()));
#endif
    } catch (const std::exception &e) {
        co_return errorText(e);
    }
    co_return QString();
}

} // namespace

int runExcluded(const CommandLine &options, int argc, char *argv[]) {
#if defined(Q_OS_UNIX)
    // The command must not inherit the status descriptor: its start is the
    // descriptor's closing.
    if (options.statusFd >= 0 && ::fcntl(options.statusFd, F_SETFD, FD_CLOEXEC) != 0) {
        CommandLine without = options;
        without.statusFd = -1;
        return fail(without, QStringLiteral("the status descriptor %1 is not open").arg(options.statusFd), 1);
    }
#endif
    QString failure;
    {
        QCoreApplication application(argc, argv);
        const std::unique_ptr<AppBypass> bypass = makeAppBypass();
        failure = QCoro::waitFor(excludeThisProcess(*bypass));
    }
    if (!failure.isEmpty())
        return fail(options, failure, 1);
#if defined(Q_OS_UNIX)
    std::vector<QByteArray> bytes;
    for (const QString &argument : options.command)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> vector;
    for (QByteArray &argument : bytes)
        vector.push_back(argument.data());
    vector.push_back(nullptr);
    ::execvp(vector.front(), vector.data());
    const int error = errno;
    return fail(options,
                QCoreApplication::translate("ExcludeLauncher", "Cannot run %1: %2")
                    .arg(options.command.constFirst(), QString::fromLocal8Bit(std::strerror(error))),
                127);
#else
    return 1;
#endif
}

} // namespace corvanta
