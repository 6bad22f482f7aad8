#pragma once

#include "platform/adapter_stats.h"
#include "platform/process_runner.h"

namespace corvanta {

// Reads the tunnel adapter's totals with PowerShell: Get-NetAdapter finds the
// adapter by its name pattern, Get-NetAdapterStatistics reads its byte counts.
class WindowsAdapterStats final : public AdapterStats {
public:
    explicit WindowsAdapterStats(ProcessRunner &runner) : runner_(runner) {}

    QCoro::Task<QString> detectInterface() override;
    QCoro::Task<TrafficTotals> readTotals(QString interfaceName) override;

    // The script that prints the received and the sent bytes of the adapter.
    static QString statisticsScript(const QString &interfaceName);

private:
    ProcessRunner &runner_;
};

} // namespace corvanta
