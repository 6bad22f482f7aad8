#pragma once

#include "platform/tunnel_cleanup.h"

namespace corvanta {

// Runs the connect's two clean-up commands through the command interpreter:
// deleting a service "CorvantaWireGuard" and removing left-over "wp_"
// adapters. Neither names what the tunnel control installs now (its service
// and adapter are named after wg_CorvantaWireGuard.tmp, and it removes them
// itself), so both find nothing of this client's on a current installation.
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
