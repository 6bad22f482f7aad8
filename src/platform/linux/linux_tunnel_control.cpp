#include "platform/linux/linux_tunnel_control.h"

#include "core/log.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <optional>

namespace corvanta {
namespace {

// After this many looks at the handshake, look less often.
constexpr int kFastPolls = 40;
constexpr std::chrono::milliseconds kSlowPollInterval{1000};
constexpr std::chrono::milliseconds kFirstPollInterval{10};

} // namespace

RequestQueue::Turn::~Turn() {
    if (auto queue = queue_.lock())
        queue->release();
}

bool RequestQueue::Awaiter::await_ready() noexcept {
    if (queue->busy_)
        return false;
    queue->busy_ = true;
    return true;
}

void RequestQueue::Awaiter::await_suspend(std::coroutine_handle<> waiter) {
    queue->waiting_.push_back(waiter);
}

void RequestQueue::release() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The turn passes on from the event loop, not from inside the request
    // that is just ending.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
}

LinuxTunnelControl::LinuxTunnelControl(ProcessRunner &runner, LinuxTunnelOptions options, QObject *parent)
    : TunnelControl(parent), iface_(std::make_shared<WgInterface>(runner, std::move(options))),
      queue_(std::make_shared<RequestQueue>()), networkSettled_(new QTimer(this)) {
    networkSettled_->setSingleShot(true);
    networkSettled_->setInterval(std::chrono::milliseconds(100));
    connect(networkSettled_, &QTimer::timeout, this, [this] {
        const QString socket = iface_->controlSocketPath();
        if (phase_ != Phase::idle && QFile::exists(socket) && !refreshEndpoints(socket))
            log::debug(QStringLiteral("The network changed; the tunnel's endpoint could not be set again"));
    });
    if (!WgInterface::isValidName(iface_->name()))
        throw Error(QStringLiteral("Not a usable name for a network interface: ") + iface_->name());
}

LinuxTunnelControl::~LinuxTunnelControl() = default;

QCoro::Task<> LinuxTunnelControl::initialize(QString description, QString serviceName) {
    // There is no service to install on Linux: ready once the tools run. A
    // tunnel of ours that an earlier run left up is picked up when it is
    // whole and its peer answers; anything less is removed.
    Q_UNUSED(description);
    Q_UNUSED(serviceName);
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;

    bool up = false;
    try {
        up = co_await iface->exists();
    } catch (const Error &error) {
        throw Error(QStringLiteral("The tunnel tools cannot be run: ") + error.message());
    }
    if (!self)
        co_return;
    // A tunnel this control watches, or one whose kill switch holds after it
    // ended, is left as it is.
    if (phase_ != Phase::idle || heldAfterEnd_)
        co_return;
    if (!up && !iface->hasJournal()) {
        if (currentStage() != TunnelStage::disconnected)
            reportStage(TunnelStage::disconnected);
        co_return;
    }
    if (up && co_await iface->isComplete()) {
        const auto handshake = co_await iface->latestHandshake();
        if (!self)
            co_return;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const qint64 rejectAfter = iface->options().handshakeRejectAfter.count();
        if (handshake && *handshake > 0 && now - *handshake <= rejectAfter) {
            reportStage(TunnelStage::connected);
            beginWatch(Phase::up, *handshake);
            co_return;
        }
    }
    if (!self)
        co_return;
    log::debug(QStringLiteral("A tunnel left incomplete or without an answer from its server is removed: ") + iface->name());
    const ProcessResult result = co_await iface->tearDown();
    if (!self)
        co_return;
    if (result.exitCode != 0)
        log::debug(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
    reportStage(TunnelStage::disconnected);
}

QCoro::Task<> LinuxTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    // The tunnel's address comes from the configuration's Address line, which
    // the server address repeats; the bundle identifier has no use here.
    Q_UNUSED(serverAddress);
    Q_UNUSED(providerBundleIdentifier);
    std::optional<WgConfig> config;
    try {
        config = parseWgConfig(wgQuickConfig);
    } catch (...) {
        reportStage(TunnelStage::disconnected);
        throw;
    }
    // All traffic routed into the tunnel is the kill switch's doing.
    bool killSwitch = false;
    for (const WgPrefix &prefix : config->allowedIps)
        killSwitch = killSwitch || prefix.isDefaultRoute();
    co_await activate(std::move(*config), killSwitch, policy());
}

QCoro::Task<> LinuxTunnelControl::activate(WgConfig config, bool killSwitch, TunnelPolicy policy) {
    Q_UNUSED(killSwitch); // the interface decides from the routes for now
    Q_UNUSED(policy);
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    ++watchGeneration_; // nothing watched before this start reports after it
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    endWatch();
    heldAfterEnd_ = false;
    reportStage(TunnelStage::connecting);
    const qint64 since = QDateTime::currentSecsSinceEpoch();

    std::exception_ptr failure;
    try {
        // A tunnel that is still up, or what a killed run left, is replaced.
        if (iface->hasJournal() || co_await iface->exists())
            co_await iface->tearDown();
        co_await iface->bringUp(std::move(config));
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && failure)
        reportStage(TunnelStage::disconnected);
    if (failure)
        std::rethrow_exception(failure);
    if (self)
        beginWatch(Phase::connecting, since);
}

QCoro::Task<> LinuxTunnelControl::setBlockAtStartup(bool on) {
    // Not kept across restarts yet: remembered for this run only.
    blockAtStartup_ = on;
    co_return;
}

QCoro::Task<> LinuxTunnelControl::stop() {
    QPointer<LinuxTunnelControl> self(this);
    auto queue = queue_;
    ++watchGeneration_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    co_await tearDownInTurn(true);
}

QCoro::Task<ProcessResult> LinuxTunnelControl::removeInterface() {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self)
        co_return co_await iface->tearDown();
    ProcessResult result;
    try {
        co_await tearDownInTurn(false);
    } catch (const ProcessStartError &) {
        throw;
    } catch (const Error &error) {
        result.exitCode = 1;
        result.standardError = error.message();
    }
    co_return result;
}

QCoro::Task<ProcessResult> LinuxTunnelControl::stopDaemon() {
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    co_return co_await iface->stopDaemon();
}

// Runs inside a turn. At stop the stages are reported even when nothing was
// up; for the clean-up only when something was.
QCoro::Task<> LinuxTunnelControl::tearDownInTurn(bool atStop) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    endWatch();
    heldAfterEnd_ = false;
    const bool leftovers = QFile::exists(iface->journalPath()) || QFile::exists(iface->configFilePath());
    const bool up = co_await iface->exists() || leftovers;
    if (!self)
        co_return;
    if (!up) {
        if (atStop)
            reportStage(TunnelStage::disconnected);
        co_return;
    }
    reportStage(TunnelStage::disconnecting);
    const ProcessResult result = co_await iface->tearDown();
    if (result.exitCode != 0)
        throw Error(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
    if (self)
        reportStage(TunnelStage::disconnected);
}

void LinuxTunnelControl::beginWatch(Phase phase, qint64 since) {
    endWatch();
    phase_ = phase;
    handshakeSince_ = since;
    polls_ = 0;
    unanswered_ = 0;
    connectingFor_.start();
    const quint64 generation = watchGeneration_;
    watch_ = new TunnelWatch(iface_->daemonProcessFd(), iface_->localInterfaceIndex(), this);
    connect(watch_, &TunnelWatch::ended, this, [this, generation](const QString &why) {
        tunnelEnded(why, generation); // not awaited: takes its turn
    });
    connect(watch_, &TunnelWatch::networkChanged, networkSettled_, qOverload<>(&QTimer::start));
    schedulePoll(generation, phase == Phase::connecting ? std::chrono::milliseconds(0) : iface_->options().statusPollInterval);
}

void LinuxTunnelControl::endWatch() {
    ++watchGeneration_;
    phase_ = Phase::idle;
    if (watch_)
        watch_->deleteLater();
    watch_ = nullptr;
}

void LinuxTunnelControl::schedulePoll(quint64 generation, std::chrono::milliseconds interval) {
    QTimer::singleShot(interval, this, [this, generation] {
        if (generation == watchGeneration_)
            pollStatus(generation); // not awaited: takes its turn
    });
}

QCoro::Task<> LinuxTunnelControl::pollStatus(quint64 generation) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self || generation != watchGeneration_)
        co_return;
    const auto handshake = co_await iface->latestHandshake();
    if (!self || generation != watchGeneration_)
        co_return;
    const LinuxTunnelOptions &options = iface->options();

    if (phase_ == Phase::connecting) {
        if (handshake && *handshake > 0 && *handshake >= handshakeSince_) {
            phase_ = Phase::up;
            reportStage(TunnelStage::connected);
            schedulePoll(generation, options.statusPollInterval);
            co_return;
        }
        if (connectingFor_.elapsed() >= options.connectTimeout.count()) {
            // The server never answered: nothing of the attempt stays.
            log::debug(QStringLiteral("No handshake from the server within %1 s: the tunnel is removed")
                           .arg(std::chrono::duration_cast<std::chrono::seconds>(options.connectTimeout).count()));
            endWatch();
            reportStage(TunnelStage::disconnecting);
            const ProcessResult result = co_await iface->tearDown();
            if (!self)
                co_return;
            if (result.exitCode != 0)
                log::debug(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
            reportStage(TunnelStage::disconnected);
            Q_EMIT serverUnreachable();
            co_return;
        }
        ++polls_;
        // The first answer usually comes within milliseconds: look again soon,
        // then at the usual pace, and after a while less often.
        const auto quick = kFirstPollInterval * (1 << qMin(polls_, 5));
        const auto usual = options.handshakePollInterval;
        const auto interval = polls_ >= kFastPolls ? kSlowPollInterval : std::min<std::chrono::milliseconds>(quick, usual);
        schedulePoll(generation, interval);
        co_return;
    }

    // Up: a tunnel that stops answering twice in a row has gone.
    if (!handshake) {
        if (++unanswered_ >= 2) {
            tunnelEnded(QStringLiteral("the tunnel no longer answers"), generation); // takes the next turn
            co_return;
        }
    } else {
        unanswered_ = 0;
        const qint64 age = QDateTime::currentSecsSinceEpoch() - *handshake;
        const bool fresh = *handshake > 0 && age <= qint64(options.handshakeRejectAfter.count());
        if (!fresh && currentStage() == TunnelStage::connected)
            reportStage(TunnelStage::reconnect);
        else if (fresh && currentStage() == TunnelStage::reconnect)
            reportStage(TunnelStage::connected);
    }
    schedulePoll(generation, options.statusPollInterval);
}

QCoro::Task<> LinuxTunnelControl::tunnelEnded(QString why, quint64 generation) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self || generation != watchGeneration_)
        co_return;
    endWatch();
    const bool killSwitch = iface->journalKillSwitch();
    log::debug(QStringLiteral("The tunnel has ended: ") + why
               + (killSwitch ? QStringLiteral("; the kill switch keeps blocking traffic until disconnect") : QString()));
    if (killSwitch) {
        // Nothing leaves outside the tunnel until the user decides.
        heldAfterEnd_ = true;
    } else {
        const ProcessResult result = co_await iface->tearDown();
        if (!self)
            co_return;
        if (result.exitCode != 0)
            log::debug(QStringLiteral("Could not take the tunnel down: ") + result.standardError);
    }
    reportStage(TunnelStage::disconnected);
}

} // namespace corvanta
