/*
 * Passes each tunnel request on to a control that one coroutine builds while the others wait for
 * it. ready() is the gate: it runs make() while control_ is empty and returns a raw pointer that
 * control_ still owns. making_ marks a build in progress, and makingEnded wakes the callers
 * waiting on it. This object can be destroyed while a coroutine is suspended, so make() and
 * ready() check a QPointer before they touch members again.
 */
#include "platform/deferred_tunnel_control.h"

#include "core/errors.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvanta {

DeferredTunnelControl::DeferredTunnelControl(Maker make, QObject *parent) : TunnelControl(parent), make_(std::move(make)) {}

DeferredTunnelControl::~DeferredTunnelControl() = default;

QCoro::Task<> DeferredTunnelControl::make() {
    QPointer<DeferredTunnelControl> self(this);
    // Another caller is making it: wait for its end.
    while (making_) {
        // Once woken, the loop tests making_ again: after a failed try, another waiter may already
        // have begun the next one.
        co_await qCoro(this, &DeferredTunnelControl::makingEnded);
        if (!self)
            throw Error(QStringLiteral("The tunnel control went away"));
    }
    if (control_)
        co_return;
    making_ = true;
    std::unique_ptr<TunnelControl> control;
    try {
        // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
        QCoro::Task<std::unique_ptr<TunnelControl>> making = make_();
        control = co_await std::move(making);
    } catch (...) {
        if (self) {
            // Cleared before the signal, so that a waiter it wakes finds no making under way and
            // runs the maker itself.
            making_ = false;
            Q_EMIT makingEnded();
        }
        throw;
    }
    // The new control is still held by the local pointer here and is destroyed on return.
    if (!self)
        co_return;
    control_ = std::move(control);
    // A policy set while the maker ran reached only the base class, so it is handed over now.
    control_->setPolicy(policy());
    control_->subscribe(this, [this](TunnelStage stage) { reportStage(stage); });
    reportBlocked(control_->isBlocked());
    connect(control_.get(), &TunnelControl::blockedChanged, this, [this](bool blocked) { reportBlocked(blocked); });
    connect(control_.get(), &TunnelControl::serverUnreachable, this, &TunnelControl::serverUnreachable);
    making_ = false;
    Q_EMIT made(control_.get());
    Q_EMIT makingEnded();
}

QCoro::Task<TunnelControl *> DeferredTunnelControl::ready() {
    QPointer<DeferredTunnelControl> self(this);
    if (!control_)
        co_await make();
    // make() also returns normally when this object went away, so self is tested before the member
    // control_ is read.
    if (!self || !control_)
        throw Error(QStringLiteral("The tunnel control went away"));
    co_return control_.get();
}

QCoro::Task<> DeferredTunnelControl::initialize(QString description, QString serviceName) {
    TunnelControl *control = co_await ready();
    co_await control->initialize(description, serviceName);
}

QCoro::Task<> DeferredTunnelControl::start(QString serverAddress, QString wgQuickConfig, QString providerBundleIdentifier) {
    TunnelControl *control = co_await ready();
    co_await control->start(serverAddress, wgQuickConfig, providerBundleIdentifier);
}

QCoro::Task<> DeferredTunnelControl::stop() {
    TunnelControl *control = co_await ready();
    co_await control->stop();
}

QCoro::Task<> DeferredTunnelControl::stopBeforeStart() {
    TunnelControl *control = co_await ready();
    co_await control->stopBeforeStart();
}

QCoro::Task<> DeferredTunnelControl::setBlockAtStartup(bool on) {
    TunnelControl *control = co_await ready();
    co_await control->setBlockAtStartup(on);
}

QCoro::Task<TunnelReport> DeferredTunnelControl::inspect() {
    TunnelControl *control = co_await ready();
    QCoro::Task<TunnelReport> reading = control->inspect();
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<qint64>> DeferredTunnelControl::latestHandshake() {
    TunnelControl *control = co_await ready();
    QCoro::Task<std::optional<qint64>> reading = control->latestHandshake();
    co_return co_await std::move(reading);
}

void DeferredTunnelControl::setPolicy(TunnelPolicy policy) {
    // The control gets its copy first, because the base call below moves the policy away.
    if (control_)
        control_->setPolicy(policy);
    TunnelControl::setPolicy(std::move(policy));
}

} // namespace corvanta
