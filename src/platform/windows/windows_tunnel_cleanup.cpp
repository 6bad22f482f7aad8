/*
 * Both steps pass a fixed command line to cmd through the runner and return its result unchanged;
 * a non-zero exit code is not thrown.
 */
#include "platform/windows/windows_tunnel_cleanup.h"

namespace corvanta {

QCoro::Task<ProcessResult> WindowsTunnelCleanup::deleteService() {
    // /c makes cmd exit after the command, so the awaited run can end.
    const QStringList arguments{QStringLiteral("/c"), kServiceDeletionCommand};
    co_return co_await runner_.run(QStringLiteral("cmd"), arguments, /*runInShell=*/true, ProcessRunner::kCleanupLimit);
}

QCoro::Task<ProcessResult> WindowsTunnelCleanup::removeAdapters() {
    const QStringList arguments{QStringLiteral("/c"), kAdapterCleanupCommand};
    co_return co_await runner_.run(QStringLiteral("cmd"), arguments, /*runInShell=*/false, ProcessRunner::kCleanupLimit);
}

} // namespace corvanta
