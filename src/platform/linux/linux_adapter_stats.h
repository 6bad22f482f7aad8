#pragma once

#include "platform/adapter_stats.h"

namespace corvanta {

// Reads the byte totals of the client's own tunnel interface from sysfs
// (<root>/<name>/statistics/{rx,tx}_bytes); no process is run.
class LinuxAdapterStats final : public AdapterStats {
public:
    explicit LinuxAdapterStats(QString interfaceName, QString sysfsRoot = QStringLiteral("/sys/class/net"));

    // Yields the interface name when its directory exists.
    QCoro::Task<QString> detectInterface() override;
    QCoro::Task<TrafficTotals> readTotals(QString interfaceName) override;

    // A plain interface name as the kernel accepts it: 1 to 15 characters, no
    // '/', ':' or white space, and not a path step such as "..".
    static bool isValidInterfaceName(const QString &name);

private:
    QString interfaceName_;
    QString sysfsRoot_;
};

} // namespace corvanta
