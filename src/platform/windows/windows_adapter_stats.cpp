#include "platform/windows/windows_adapter_stats.h"

#include <QRegularExpression>

namespace corvanta {
namespace {

const QString kPowerShell = QStringLiteral("powershell");
const QString kCommandOption = QStringLiteral("-Command");

// Lists the names of all adapters named like the tunnel's, one per line.
const QString kDetectionScript = QStringLiteral(
    "      Get-NetAdapter | Where-Object { $_.Name -like \"*wg_*.tmp*\" } | Select-Object -ExpandProperty Name\n"
    "      ");

// Around the adapter name: prints the received bytes, one blank, the sent
// bytes. The received bytes are cast to a 64-bit integer (a 32-bit cast fails
// past 2 GiB).
const QString kStatisticsScriptHead = QStringLiteral("      $stats = Get-NetAdapterStatistics -Name ");
const QString kStatisticsScriptTail = QStringLiteral(
    ";\n"
    "      Write-Output \"$([int64]$stats.ReceivedBytes) $($stats.SentBytes)\"\n"
    "      ");

// A PowerShell single-quoted string: nothing inside is expanded ($, `, " are
// plain), and a quote character is written twice. PowerShell also closes such
// a string with the typographic single quotes, so those are doubled too.
QString powerShellLiteral(const QString &text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('\'');
    for (QChar c : text) {
        quoted += c;
        if (c == QLatin1Char('\'') || c == QChar(0x2018) || c == QChar(0x2019) || c == QChar(0x201A)
            || c == QChar(0x201B))
            quoted += c;
    }
    quoted += QLatin1Char('\'');
    return quoted;
}

StatsError powerShellFailed(const ProcessResult &result) {
    return StatsError(QStringLiteral("PowerShell failed: ") + result.standardError);
}

qint64 countOf(const QString &piece) {
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QString WindowsAdapterStats::statisticsScript(const QString &interfaceName) {
    return kStatisticsScriptHead + powerShellLiteral(interfaceName) + kStatisticsScriptTail;
}

QCoro::Task<QString> WindowsAdapterStats::detectInterface() {
    const QStringList arguments{kCommandOption, kDetectionScript};
    // Only locals are used after the wait: this object may be gone by then.
    const ProcessResult result = co_await runner_.run(kPowerShell, arguments, false, ProcessRunner::kStatisticsReadLimit);
    if (result.exitCode != 0)
        throw powerShellFailed(result);
    const QString output = result.standardOutput.trimmed();
    if (output.isEmpty())
        throw StatsError(QStringLiteral("No matching WireGuard interface found"));
    co_return output.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QCoro::Task<TrafficTotals> WindowsAdapterStats::readTotals(QString interfaceName) {
    const QStringList arguments{kCommandOption, statisticsScript(interfaceName)};
    const ProcessResult result = co_await runner_.run(kPowerShell, arguments, false, ProcessRunner::kStatisticsReadLimit);
    if (result.exitCode != 0)
        throw powerShellFailed(result);
    const QString output = result.standardOutput.trimmed();
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces = output.split(whiteSpace);
    if (pieces.size() < 2)
        throw StatsError(QStringLiteral("Unexpected PowerShell output: \"") + output + QLatin1Char('"'));
    co_return TrafficTotals{countOf(pieces[0]), countOf(pieces[1])};
}

} // namespace corvanta
