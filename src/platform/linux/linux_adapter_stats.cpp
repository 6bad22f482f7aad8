/*
 * Turns an interface name into sysfs paths and reads its two byte counters from them. Both public
 * coroutines check the name before it becomes part of a path, and every failure leaves as an
 * exception, so a caller never gets partial totals.
 */
#include "platform/linux/linux_adapter_stats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvanta {
namespace {

// Linux stores an interface name in 16 bytes, the last one for the terminating null.
constexpr qsizetype kMaxInterfaceNameLength = 15;

StatsError unavailable(const QString &reason) {
    return StatsError(QStringLiteral("Interface statistics unavailable: ") + reason);
}

qint64 readCounter(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unavailable(path + QStringLiteral(": ") + file.errorString());
    // The kernel ends the value with a newline, so "1024\n" becomes 1024. The 64 bytes are ample
    // for the 19 digits a qint64 can need.
    const QByteArray text = file.read(64).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // An empty file, trailing text or a number beyond qint64 clears ok; the sign is checked
    // separately, because "-1" parses.
    if (!ok || value < 0)
        throw unavailable(path + QStringLiteral(": not a byte count"));
    return value;
}

} // namespace

LinuxAdapterStats::LinuxAdapterStats(QString interfaceName, QString sysfsRoot)
    : interfaceName_(std::move(interfaceName)), sysfsRoot_(std::move(sysfsRoot)) {}

bool LinuxAdapterStats::isValidInterfaceName(const QString &name) {
    if (name.isEmpty() || name.size() > kMaxInterfaceNameLength)
        return false;
    // The search covers the whole name, so "a..b" is refused too, while "a.b" passes.
    if (name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char(':') || c.isSpace() || c.isNull())
            return false;
    }
    return true;
}

QCoro::Task<QString> LinuxAdapterStats::detectInterface() {
    // The name check comes first because QDir::filePath returns an absolute path unchanged, which
    // would leave the sysfs root.
    if (isValidInterfaceName(interfaceName_) && QFileInfo(QDir(sysfsRoot_).filePath(interfaceName_)).isDir())
        co_return QString(interfaceName_); // a copy: QCoro 0.8 moves from an lvalue given to co_return
    throw StatsError(QStringLiteral("No matching WireGuard interface found"));
}

QCoro::Task<TrafficTotals> LinuxAdapterStats::readTotals(QString interfaceName) {
    if (!isValidInterfaceName(interfaceName))
        throw unavailable(QStringLiteral("invalid interface name \"") + interfaceName + QLatin1Char('"'));
    const QDir statistics(QDir(sysfsRoot_).filePath(interfaceName + QStringLiteral("/statistics")));
    TrafficTotals totals;
    // The counters are read one after the other, so rx and tx can be moments apart.
    totals.rx = readCounter(statistics.filePath(QStringLiteral("rx_bytes")));
    totals.tx = readCounter(statistics.filePath(QStringLiteral("tx_bytes")));
    co_return totals;
}

} // namespace corvanta
