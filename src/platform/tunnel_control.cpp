/*
 * Maps tunnel stages to and from their names, and keeps the last stage and block state that a
 * platform control reports. reportStage() and reportBlocked() store the value first and signal it
 * afterwards, so a listener that asks back sees the new one.
 */
#include "platform/tunnel_control.h"

#include <array>

namespace corvanta {
namespace {
// Searched in both directions. A stage without an entry would have an empty name, and its report
// would arrive as noConnection.
constexpr std::array<std::pair<TunnelStage, const char *>, 11> kStageNames{{
    {TunnelStage::connected, "connected"},
    {TunnelStage::connecting, "connecting"},
    {TunnelStage::disconnecting, "disconnecting"},
    {TunnelStage::disconnected, "disconnected"},
    {TunnelStage::waitingConnection, "waitingConnection"},
    {TunnelStage::authenticating, "authenticating"},
    {TunnelStage::reconnect, "reconnect"},
    {TunnelStage::noConnection, "noConnection"},
    {TunnelStage::preparing, "preparing"},
    {TunnelStage::denied, "denied"},
    {TunnelStage::exiting, "exiting"},
}};
} // namespace

TunnelStage tunnelStageFromReport(const QString &report) {
    for (const auto &[stage, name] : kStageNames) {
        if (report == QLatin1String(name))
            return stage == TunnelStage::denied ? TunnelStage::disconnected : stage;
    }
    return TunnelStage::noConnection;
}

QString tunnelStageName(TunnelStage stage) {
    for (const auto &[s, name] : kStageNames) {
        if (s == stage)
            return QString::fromLatin1(name);
    }
    return QString();
}

QString tunnelStageText(TunnelStage stage) {
    return QStringLiteral("TunnelStage.") + tunnelStageName(stage);
}

QMetaObject::Connection TunnelControl::subscribe(QObject *receiver, std::function<void(TunnelStage)> listener) {
    // Runs before subscribe() returns, so the listener cannot yet rely on the returned connection.
    if (stage_)
        listener(*stage_);
    return connect(this, &TunnelControl::stageChanged, receiver, [listener = std::move(listener)](TunnelStage s) { listener(s); });
}

void TunnelControl::reportStage(TunnelStage stage) {
    if (stage == TunnelStage::denied)
        stage = TunnelStage::disconnected;
    // A repeated stage is signalled again, unlike a repeated value in reportBlocked().
    stage_ = stage;
    Q_EMIT stageChanged(stage);
}

void TunnelControl::reportBlocked(bool blocked) {
    if (blocked == blocked_)
        return;
    blocked_ = blocked;
    Q_EMIT blockedChanged(blocked);
}

} // namespace corvanta
