#include "platform/linux/linux_tunnel_control.h"

#include "platform/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace corvanta {
namespace {

// A handshake is renewed every two minutes while the peer answers; one older
// than this belongs to a tunnel that is not getting through.
constexpr qint64 kRecentHandshakeSeconds = 180;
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
      queue_(std::make_shared<RequestQueue>()) {
    if (!WgInterface::isValidName(iface_->name()))
        throw Error(QStringLiteral("Not a usable name for a network interface: ") + iface_->name());
}

LinuxTunnelControl::~LinuxTunnelControl() = default;

QCoro::Task<> LinuxTunnelControl::initialize(QString description, QString serviceName) {
    // There is no service to install on Linux: ready once the tools run. A
    // tunnel of ours that is up already (from an earlier run) is picked up.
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
    if (!up) {
        if (currentStage() != TunnelStage::disconnected) {
            watching_ = false;
            ++watchGeneration_;
            reportStage(TunnelStage::disconnected);
        }
        co_return;
    }
    if (watching_ || currentStage() == TunnelStage::connected)
        co_return;

    const auto handshake = co_await iface->latestHandshake();
    if (!self)
        co_return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (handshake && *handshake > 0 && now - *handshake < kRecentHandshakeSeconds) {
        reportStage(TunnelStage::connected);
    } else {
        reportStage(TunnelStage::connecting);
        watchHandshake(now - kRecentHandshakeSeconds);
    }
}

QCoro::Task<> LinuxTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    // The tunnel's address comes from the configuration's Address line, which
    // the server address repeats; the bundle identifier has no use here.
    Q_UNUSED(serverAddress);
    Q_UNUSED(providerBundleIdentifier);
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    ++watchGeneration_; // nothing watched before this start reports after it
    const auto turn = co_await queue->next();
    if (!self)
        co_return;
    watching_ = false;
    ++watchGeneration_;
    reportStage(TunnelStage::connecting);
    const qint64 since = QDateTime::currentSecsSinceEpoch();

    std::exception_ptr failure;
    try {
        WgConfig config = parseWgConfig(wgQuickConfig);
        // A tunnel that is still up is replaced.
        if (co_await iface->exists())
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
        watchHandshake(since);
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
    watching_ = false;
    ++watchGeneration_;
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

void LinuxTunnelControl::watchHandshake(qint64 since) {
    watching_ = true;
    handshakeSince_ = since;
    polls_ = 0;
    pollHandshake(++watchGeneration_); // not awaited: runs until connected or stopped
}

QCoro::Task<> LinuxTunnelControl::pollHandshake(quint64 generation) {
    QPointer<LinuxTunnelControl> self(this);
    auto iface = iface_;
    auto queue = queue_;
    const auto turn = co_await queue->next();
    if (!self || generation != watchGeneration_)
        co_return;
    const auto handshake = co_await iface->latestHandshake();
    if (!self || generation != watchGeneration_)
        co_return;
    if (handshake && *handshake > 0 && *handshake >= handshakeSince_) {
        watching_ = false;
        ++watchGeneration_;
        reportStage(TunnelStage::connected);
        co_return;
    }
    ++polls_;
    // The first answer usually comes within milliseconds: look again soon,
    // then at the usual pace, and after a while less often.
    const auto quick = kFirstPollInterval * (1 << qMin(polls_, 5));
    const auto usual = iface->options().handshakePollInterval;
    const auto interval = polls_ >= kFastPolls ? kSlowPollInterval : std::min<std::chrono::milliseconds>(quick, usual);
    QTimer::singleShot(interval, this, [this, generation] {
        if (generation == watchGeneration_)
            pollHandshake(generation); // not awaited
    });
}

} // namespace corvanta
