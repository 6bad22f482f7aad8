#include "controller/tunnel/tunnel_driver.h"

#include "core/keys.h"
#include "controller/tunnel/configuration_check.h"
#include "core/log.h"

#include "core/next_emission.h"

#include <algorithm>
#include <QDeadlineTimer>
#include <QPointer>

namespace corvanta {

TunnelDriver::TunnelDriver(TunnelControl &tunnel, TunnelCleanup *cleanup, ServerRecord record, QObject *parent)
    : QObject(parent), tunnel_(tunnel), cleanup_(cleanup), record_(record) {}

QCoro::Task<> TunnelDriver::initialize() {
    if (initializeAfter_)
        co_await initializeAfter_();
    try {
        co_await tunnel_.initialize(kServiceName, kServiceName);
        log::debug(QStringLiteral("initialize success wg_vpn"));
    } catch (const std::exception &e) {
        log::debug(QStringLiteral("failed to initialize: ") + errorText(e) + QLatin1Char('\n') + log::stackTrace());
    }
}

QCoro::Task<> TunnelDriver::connectToWireGuard(ServerMap map, std::function<void()> closeProgressDialog,
                                               std::function<void(QString)> startFailed, CancellationPtr cancellation) {
    QPointer<TunnelDriver> self(this);
    // The driver gone, or the attempt called off: nothing more is started.
    const auto calledOff = [&] {
        if (!self)
            return true;
        if (!isCancelled(cancellation))
            return false;
        log::debug(QStringLiteral("The connect was called off before the tunnel started"));
        if (closeProgressDialog)
            closeProgressDialog();
        return true;
    };
    // The kill switch decides the routes.
    const QString allowedIps = ServerRecord::allowedIpsFor(co_await record_.getKillSwitchValue());
    if (calledOff())
        co_return;
    // Every start is preceded by a stop and a clean-up. Unlike a press of
    // DISCONNECT, a connect waits for the clean-up commands, so that they
    // cannot remove the tunnel this start is about to create.
    co_await stopAndCleanUp(/*beforeStart=*/true);
    // Checked right before the start is handed over, with no wait in between:
    // a DISCONNECT after this point queues its stop behind the start.
    if (calledOff())
        co_return;
    // The configuration; the server address is the tunnel interface address.
    const QString serverAddress = map.value(keys::address);
    // The progress dialog closes whether the start succeeds or fails.
    try {
        // Values from the backend are looked at before they become text; a
        // refused one fails the start and nothing reaches the tunnel control.
        if (const auto problem = ConfigurationCheck::problem(map))
            throw Error(*problem);
        const QString configuration = ServerRecord::buildConfiguration(map, allowedIps);
        co_await tunnel_.start(serverAddress, configuration, kProviderBundleIdentifier);
        if (closeProgressDialog)
            closeProgressDialog();
    } catch (const std::exception &e) {
        if (closeProgressDialog)
            closeProgressDialog();
        log::debug(QStringLiteral("failed to start ") + errorText(e) + QLatin1Char('\n') + log::stackTrace());
        if (startFailed)
            startFailed(errorText(e));
    }
}

QCoro::Task<> TunnelDriver::disconnect() {
    co_await stopAndCleanUp(/*beforeStart=*/false);
}

QCoro::Task<> TunnelDriver::stopAndCleanUp(bool beforeStart) {
    QPointer<TunnelDriver> self(this);
    try {
        // A control that is still to be made decides which clean-up there is;
        // the stop below would wait for it just the same.
        if (!cleanup_ && controlReady_) {
            co_await controlReady_();
            if (!self)
                co_return;
        }
        // Launched first and second, not waited for here.
        if (cleanup_) {
            tracked(cleanupWireGuardInterfaces());
            tracked(deleteWireGuardService());
        }
        // Before a start, a control whose start replaces the running tunnel
        // (and keeps its kill switch's block in force) has nothing to stop.
        if (beforeStart)
            co_await tunnel_.stopBeforeStart();
        else
            co_await tunnel_.stop();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        log::debug(QStringLiteral("Failed to disconnect ") + errorText(e) + QLatin1Char('\n') + log::stackTrace());
    }
    if (!self)
        co_return;
    if (beforeStart)
        co_await waitForCleanups();
}

QCoro::Task<> TunnelDriver::tracked(QCoro::Task<> task) {
    ++runningCleanups_;
    co_await task;
    --runningCleanups_;
    Q_EMIT cleanupFinished();
}

QCoro::Task<> TunnelDriver::waitForCleanups() {
    const QDeadlineTimer deadline(cleanupWaitLimit_);
    while (runningCleanups_ > 0) {
        const auto remaining = std::chrono::milliseconds(deadline.remainingTime());
        // Named, not a temporary inside co_await (g++ 12 can destroy those twice).
        NextEmission nextEnd(this, &TunnelDriver::cleanupFinished, std::max(remaining, std::chrono::milliseconds{0}));
        const bool finished = co_await nextEnd;
        if (!finished) {
            log::debug(QStringLiteral("Clean-up still running after %1 seconds; starting the tunnel anyway")
                           .arg(cleanupWaitLimit_.count() / 1000));
            co_return;
        }
    }
}

QCoro::Task<> TunnelDriver::deleteWireGuardService() {
    if (!cleanup_)
        co_return;
    try {
        const ProcessResult result = co_await cleanup_->deleteService();
        if (result.exitCode == 0)
            log::debug(QStringLiteral("Service deleted successfully"));
        else
            log::debug(QStringLiteral("Failed to delete service: ") + result.standardError);
    } catch (const std::exception &e) {
        log::debug(QStringLiteral("Error: ") + errorText(e));
    }
}

QCoro::Task<> TunnelDriver::cleanupWireGuardInterfaces() {
    try {
        co_await executeCommand();
    } catch (const std::exception &e) {
        log::debug(QStringLiteral("Cleanup error: ") + errorText(e));
    }
}

QCoro::Task<> TunnelDriver::executeCommand() {
    if (!cleanup_)
        co_return;
    const ProcessResult result = co_await cleanup_->removeAdapters();
    if (result.exitCode != 0)
        log::debug(QStringLiteral("Command failed: ") + cleanup_->adapterCleanupCommandText() + QLatin1Char('\n') + result.standardError);
}

} // namespace corvanta
