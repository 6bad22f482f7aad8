/*
 * Turns the outcome of an `sc query` run into a ServiceState without running anything itself. The
 * caller hands arguments() to its process runner and the finished result to parse(), which looks
 * for a missing service, then for a failed command, and only then for the state. What it cannot
 * place becomes unknown, not an error.
 */
#include "platform/windows/windows_service_query.h"

#include <QHash>
#include <QRegularExpression>

namespace corvanta::service_query {
namespace {

// ERROR_SERVICE_DOES_NOT_EXIST
constexpr int kNoSuchService = 1060;

ServiceState fromNumber(int number) {
    switch (number) {
    case 1: return ServiceState::stopped;
    case 2: return ServiceState::startPending;
    case 3: return ServiceState::stopPending;
    case 4: return ServiceState::running;
    case 5: return ServiceState::continuePending;
    case 6: return ServiceState::pausePending;
    case 7: return ServiceState::paused;
    default: return ServiceState::unknown;
    }
}

ServiceState fromName(const QString &name) {
    static const QHash<QString, ServiceState> byName{
        {QStringLiteral("STOPPED"), ServiceState::stopped},
        {QStringLiteral("START_PENDING"), ServiceState::startPending},
        {QStringLiteral("STOP_PENDING"), ServiceState::stopPending},
        {QStringLiteral("RUNNING"), ServiceState::running},
        {QStringLiteral("CONTINUE_PENDING"), ServiceState::continuePending},
        {QStringLiteral("PAUSE_PENDING"), ServiceState::pausePending},
        {QStringLiteral("PAUSED"), ServiceState::paused},
    };
    return byName.value(name, ServiceState::unknown);
}

} // namespace

QStringList arguments(const QString &serviceName) {
    return {QStringLiteral("query"), serviceName};
}

ServiceState parse(const ProcessResult &result) {
    static const QRegularExpression noSuchService(QStringLiteral("\\bFAILED\\s+%1\\b").arg(kNoSuchService));
    // Has to come before the general exit code check: 1060 is non-zero too and would end as
    // unknown, which makes uninstallInTurn() try a removal.
    if (result.exitCode == kNoSuchService || noSuchService.match(result.standardOutput).hasMatch()
        || noSuchService.match(result.standardError).hasMatch())
        return ServiceState::missing;
    if (result.exitCode != 0)
        return ServiceState::unknown;
    static const QRegularExpression stateLine(QStringLiteral("^[ \\t]*STATE[ \\t]*:[ \\t]*(\\d+)?[ \\t]*([A-Z_]+)?"),
                                              QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = stateLine.match(result.standardOutput);
    if (!match.hasMatch())
        return ServiceState::unknown;
    // A number wins over the name even when it has no case: "STATE : 9 RUNNING" gives unknown.
    if (!match.captured(1).isEmpty())
        return fromNumber(match.captured(1).toInt());
    // "STATE : RUNNING" gets here with group 1 empty; with no name either, the lookup falls back
    // to unknown.
    return fromName(match.captured(2));
}

} // namespace corvanta::service_query
