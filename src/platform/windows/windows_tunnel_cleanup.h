#pragma once

#include "platform/tunnel_cleanup.h"

namespace corvanta {

// Deletes the tunnel's Windows service and removes left-over "wp_" adapters
// by running the command interpreter.
class WindowsTunnelCleanup final : public TunnelCleanup {
public:
    static inline const QString kServiceDeletionCommand = QStringLiteral("sc delete CorvantaWireGuard");
    static inline const QString kAdapterCleanupCommand = QStringLiteral(
        "powershell -command \"Get-NetAdapter | Where-Object { $_.Name -like 'wp_*' } | Remove-NetAdapter -Confirm:$false\"");

    explicit WindowsTunnelCleanup(ProcessRunner &runner) : runner_(runner) {}

    QCoro::Task<ProcessResult> deleteService() override;
    QCoro::Task<ProcessResult> removeAdapters() override;
    QString adapterCleanupCommandText() const override { return kAdapterCleanupCommand; }

private:
    ProcessRunner &runner_;
};

} // namespace corvanta
