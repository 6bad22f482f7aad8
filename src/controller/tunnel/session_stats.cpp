#include "controller/tunnel/session_stats.h"

#include "core/detached.h"
#include "core/language.h"
#include "core/log.h"
#include "controller/tunnel/traffic_format.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

#include <time.h>

namespace corvanta {
namespace {

const QString kStatusPrefix = QStringLiteral("VPN Status: ");
const QString kUpdateErrorPrefix = QStringLiteral("❌ Error ----updateStats: ");
const QString kStatsErrorPrefix = QStringLiteral("Exception: ");


} // namespace

SessionStats::Clock SessionStats::bootTimeClock() {
#if defined(Q_OS_LINUX)
    // Counts on while the machine sleeps, and no wall-clock change moves it.
    return [] {
        timespec now{};
        ::clock_gettime(CLOCK_BOOTTIME, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
#else
    // Elsewhere the monotonic clock of QElapsedTimer counts sleep as well.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
#endif
}

SessionStats::SessionStats(AdapterStats &adapter, Clock clock, std::chrono::milliseconds tickPeriod, QObject *parent)
    : QObject(parent), adapter_(adapter), clock_(clock ? std::move(clock) : bootTimeClock()) {
    timer_.setInterval(tickPeriod);
    connect(&timer_, &QTimer::timeout, this, &SessionStats::tick);
    vpnDurationText_ = formatDuration(vpnDuration_);
    uploadText_ = downloadText_ = formatBytes(0);
    onLanguageChange(this, [this] {
        setDuration(vpnDuration_);
        setTraffic(sent_, received_);
    });
}

void SessionStats::subscribeTo(TunnelControl &tunnel) {
    tunnel.subscribe(this, [this](TunnelStage stage) { onStage(stage); });
}

void SessionStats::onStage(TunnelStage stage) {
    log::debug(kStatusPrefix + tunnelStageText(stage));
    // The subscription ends with this object, so a listener that runs always
    // has its screen still shown.
    setConnected(stage == TunnelStage::connected);
    log::debug(kStatusPrefix + (isConnected_ ? QStringLiteral("true") : QStringLiteral("false")));
    if (isConnected_)
        startVpnTimer();
    else
        stopVpnTimer();
}

void SessionStats::startVpnTimer() {
    vpnStartTime_ = clock_();
    // start() on a running timer cancels it and starts it anew.
    timer_.start();
}

void SessionStats::stopVpnTimer() {
    timer_.stop();
    vpnStartTime_.reset();
    setDuration(std::chrono::milliseconds(0));
}

void SessionStats::tick() {
    // A read that takes longer than a period is not joined by another one.
    if (readsInFlight_ == 0)
        startDetached(updateStats(), "read the traffic counters");
    if (!vpnStartTime_)
        return;
    // The clock is monotonic; the guard only keeps a faulty one from showing
    // a negative time.
    setDuration(std::chrono::milliseconds(std::max<qint64>(0, clock_() - *vpnStartTime_)));
}

QCoro::Task<> SessionStats::updateStats() {
    QPointer<SessionStats> self(this);
    ++readsInFlight_;
    QString failure;
    try {
        const QString name = co_await detectWireGuardInterface();
        if (!self)
            co_return;
        TrafficTotals totals;
        try {
            totals = co_await getRxTxStats(name);
        } catch (...) {
            // The adapter may be gone for good (a new tunnel gets a new one):
            // forget the name so that the next read looks for it again.
            if (self && interfaceDetected_ && interfaceName_ == name)
                setInterface(false, QString());
            throw;
        }
        if (!self)
            co_return;
        setTraffic(totals.tx, totals.rx);
    } catch (const StatsError &e) {
        failure = kStatsErrorPrefix + e.message();
    } catch (const std::exception &e) {
        failure = errorText(e);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!failure.isNull())
        log::debug(kUpdateErrorPrefix + failure);
    if (self)
        --readsInFlight_;
}

QCoro::Task<QString> SessionStats::detectWireGuardInterface() {
    // A copy: QCoro 0.8 moves from an lvalue given to co_return.
    if (interfaceDetected_)
        co_return QString(interfaceName_);
    QPointer<SessionStats> self(this);
    const QString name = co_await adapter_.detectInterface();
    if (self)
        setInterface(true, name);
    co_return name;
}

QCoro::Task<TrafficTotals> SessionStats::getRxTxStats(QString name) {
    co_return co_await adapter_.readTotals(std::move(name));
}

void SessionStats::setConnected(bool connected) {
    if (isConnected_ == connected)
        return;
    isConnected_ = connected;
    Q_EMIT isConnectedChanged();
}

void SessionStats::setDuration(std::chrono::milliseconds duration) {
    vpnDuration_ = duration;
    const QString text = formatDuration(duration);
    if (text == vpnDurationText_)
        return;
    vpnDurationText_ = text;
    Q_EMIT vpnDurationTextChanged();
}

void SessionStats::setTraffic(qint64 sent, qint64 received) {
    const QString upload = formatBytes(sent);
    const QString download = formatBytes(received);
    sent_ = sent;
    received_ = received;
    if (upload != uploadText_) {
        uploadText_ = upload;
        Q_EMIT uploadTextChanged();
    }
    if (download != downloadText_) {
        downloadText_ = download;
        Q_EMIT downloadTextChanged();
    }
}

void SessionStats::setInterface(bool detected, const QString &name) {
    const bool detectedChanged = detected != interfaceDetected_;
    const bool nameChanged = name != interfaceName_;
    interfaceDetected_ = detected;
    interfaceName_ = name;
    if (detectedChanged)
        Q_EMIT interfaceDetectedChanged();
    if (nameChanged)
        Q_EMIT interfaceNameChanged();
}

} // namespace corvanta
