#pragma once

#include "platform/adapter_stats.h"
#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace corvanta {

// The connected flag, the session clock and the traffic counters of one
// screen. Stage events drive the flag and the clock; while connected, each
// tick reads the tunnel adapter's byte totals.
class SessionStats : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QString vpnDurationText READ vpnDurationText NOTIFY vpnDurationTextChanged)
    Q_PROPERTY(QString uploadText READ uploadText NOTIFY uploadTextChanged)
    Q_PROPERTY(QString downloadText READ downloadText NOTIFY downloadTextChanged)
    Q_PROPERTY(bool interfaceDetected READ interfaceDetected NOTIFY interfaceDetectedChanged)
    Q_PROPERTY(QString interfaceName READ interfaceName NOTIFY interfaceNameChanged)

public:
    // Milliseconds on a monotonic clock: wall-clock changes do not move it.
    using Clock = std::function<qint64()>;
    // The default: time since boot, suspend included.
    static Clock bootTimeClock();

    static constexpr std::chrono::milliseconds kTickPeriod{1000};

    // `adapter` must outlive every read this object starts. With no clock
    // given, bootTimeClock() is used.
    explicit SessionStats(AdapterStats &adapter, Clock clock = {}, std::chrono::milliseconds tickPeriod = kTickPeriod,
                          QObject *parent = nullptr);

    // Follows `tunnel`'s stages from now on (the current stage first); the
    // subscription ends with this object.
    void subscribeTo(TunnelControl &tunnel);

    // The stage listener.
    void onStage(TunnelStage stage);

    // Starts or restarts the clock from zero; the first tick comes one period later.
    void startVpnTimer();
    // Stops the clock and shows "00:00:00".
    void stopVpnTimer();

    // Reads the adapter's totals into the counters; logs every failure and
    // never raises.
    QCoro::Task<> updateStats();
    // The cached adapter name, or a fresh detection that is then cached.
    QCoro::Task<QString> detectWireGuardInterface();
    QCoro::Task<TrafficTotals> getRxTxStats(QString name);

    bool isConnected() const { return isConnected_; }
    QString vpnDurationText() const { return vpnDurationText_; }
    QString uploadText() const { return uploadText_; }
    QString downloadText() const { return downloadText_; }
    bool interfaceDetected() const { return interfaceDetected_; }
    QString interfaceName() const { return interfaceName_; }

    bool isClockRunning() const { return timer_.isActive(); }
    std::chrono::milliseconds vpnDuration() const { return vpnDuration_; }
    // How many reads are running now (at most one is started by the clock).
    int readsInFlight() const { return readsInFlight_; }

Q_SIGNALS:
    void isConnectedChanged();
    void vpnDurationTextChanged();
    void uploadTextChanged();
    void downloadTextChanged();
    void interfaceDetectedChanged();
    void interfaceNameChanged();

private:
    void tick();
    void setConnected(bool connected);
    void setDuration(std::chrono::milliseconds duration);
    // Raises StatsError (from formatBytes) before anything changes.
    void setTraffic(qint64 sent, qint64 received);
    void setInterface(bool detected, const QString &name);

    AdapterStats &adapter_;
    Clock clock_;
    QTimer timer_;
    bool isConnected_ = false;
    std::optional<qint64> vpnStartTime_;
    std::chrono::milliseconds vpnDuration_{0};
    // Formatted for the locale of the moment, and again when it changes.
    QString vpnDurationText_;
    qint64 sent_ = 0;
    qint64 received_ = 0;
    QString uploadText_;
    QString downloadText_;
    bool interfaceDetected_ = false;
    QString interfaceName_;
    int readsInFlight_ = 0;
};

} // namespace corvanta
