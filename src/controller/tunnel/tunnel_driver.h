#pragma once

#include "controller/tunnel/server_record.h"
#include "core/cancellation.h"
#include "platform/tunnel_cleanup.h"
#include "platform/tunnel_control.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

namespace corvanta {

// Brings the tunnel up and down through the tunnel control and the clean-up
// commands. Lives for the whole process, so that requests and clean-up
// processes started from a screen finish (and are logged) even after that
// screen has been replaced. Every outcome goes to the debug log.
class TunnelDriver : public QObject {
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("CorvantaWireGuard");
    static inline const QString kProviderBundleIdentifier = QStringLiteral("com.corvanta.corvantavpn");

    // `cleanup` may be null: a tunnel control that removes what its tunnels
    // leave behind needs no clean-up commands, and none are run or logged.
    TunnelDriver(TunnelControl &tunnel, TunnelCleanup *cleanup, ServerRecord record, QObject *parent = nullptr);
    // The clean-up for a tunnel control that was made after this driver
    // (it depends on which control the platform chose); null for none.
    void setCleanup(TunnelCleanup *cleanup) { cleanup_ = cleanup; }

    QCoro::Task<> initialize();
    // What `initialize` waits for before the tunnel control's first command
    // (the window's first frame, so that the command does not compete with
    // drawing it). Nothing is waited for when unset.
    void setInitializeAfter(std::function<QCoro::Task<>()> gate) { initializeAfter_ = std::move(gate); }
    // Makes the tunnel control when it is made later than this driver; its
    // clean-up (setCleanup) is known only then. A stop or a connect that
    // has no clean-up yet waits for it before launching the clean-up.
    void setControlReady(std::function<QCoro::Task<>()> ready) { controlReady_ = std::move(ready); }
    // Stops what runs, cleans up, and starts a tunnel from the map.
    // `closeProgressDialog` is called once the start has succeeded or failed;
    // after a failed start, `startFailed` is called with the reason. Once
    // `cancellation` is cancelled, nothing is started any more (the dialog
    // still closes); a start already handed to the tunnel control is taken
    // down by the stop that follows it.
    QCoro::Task<> connectToWireGuard(ServerMap map, std::function<void()> closeProgressDialog,
                                     std::function<void(QString)> startFailed = {}, CancellationPtr cancellation = {});
    // A press of DISCONNECT: the clean-up commands are launched and not waited for.
    QCoro::Task<> disconnect();
    QCoro::Task<> deleteWireGuardService();
    QCoro::Task<> cleanupWireGuardInterfaces();
    QCoro::Task<> executeCommand();

    // How long a connect waits for running clean-up commands before it starts.
    void setCleanupWaitLimit(std::chrono::milliseconds limit) { cleanupWaitLimit_ = limit; }
    int runningCleanups() const { return runningCleanups_; }

Q_SIGNALS:
    void cleanupFinished();

private:
    QCoro::Task<> stopAndCleanUp(bool beforeStart);
    QCoro::Task<> tracked(QCoro::Task<> task);
    QCoro::Task<> waitForCleanups();

    TunnelControl &tunnel_;
    TunnelCleanup *cleanup_;
    ServerRecord record_;
    int runningCleanups_ = 0;
    std::chrono::milliseconds cleanupWaitLimit_{30000};
    std::function<QCoro::Task<>()> initializeAfter_;
    std::function<QCoro::Task<>()> controlReady_;
};

} // namespace corvanta
