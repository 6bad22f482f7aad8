#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace corvanta {

// The stages a tunnel goes through, in the order the tunnel control knows them.
enum class TunnelStage {
    connected,
    connecting,
    disconnecting,
    disconnected,
    waitingConnection,
    authenticating,
    reconnect,
    noConnection,
    preparing,
    denied,
    exiting,
};

// "connected" -> TunnelStage::connected. A report of "denied" arrives as
// disconnected; a report that names no stage arrives as noConnection.
TunnelStage tunnelStageFromReport(const QString &report);
// The stage's name, as in "connected".
QString tunnelStageName(TunnelStage stage);
// The enumeration's name, a point and the stage's name: "TunnelStage.connected".
QString tunnelStageText(TunnelStage stage);

// The platform component that runs a WireGuard tunnel. One instance per
// process; it outlives every screen. Requests are carried out strictly in the
// order in which they are made.
class TunnelControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Completes when the control is ready for a start; raises an Error otherwise.
    // Safe to call repeatedly.
    virtual QCoro::Task<> initialize(QString description, QString serviceName) = 0;
    // Completes once the configuration is taken and the tunnel is being brought
    // up; progress is reported through stage events only. Raises an Error on failure.
    virtual QCoro::Task<> start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) = 0;
    // Completes once the tunnel is being taken down. Harmless when nothing is up.
    virtual QCoro::Task<> stop() = 0;

    // The last stage reported, if any.
    std::optional<TunnelStage> currentStage() const { return stage_; }

    // Subscribes `receiver` to stage events. A subscriber is told the current
    // stage at once (when there is one), then every later stage. The
    // subscription ends with the receiver.
    QMetaObject::Connection subscribe(QObject *receiver, std::function<void(TunnelStage)> listener);

Q_SIGNALS:
    void stageChanged(corvanta::TunnelStage stage);
    // A start gave up because the server never answered; the stage that
    // follows is disconnected.
    void serverUnreachable();

protected:
    // Implementations report every stage through here.
    void reportStage(TunnelStage stage);

private:
    std::optional<TunnelStage> stage_;
};

} // namespace corvanta

Q_DECLARE_METATYPE(corvanta::TunnelStage)
