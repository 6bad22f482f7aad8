#pragma once

#include "controller/connection_controller.h"
#include "controller/connection_health.h"
#include "controller/latency_meter.h"
#include "controller/protection_check.h"
#include "core/language.h"
#include "core/registry.h"
#include "core/screen_transition.h"
#include "core/stores.h"
#include "home/screen_context.h"
#include "platform/platform.h"

#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace corvanta {

// Process-wide context: the registries, the stores and the objects that
// outlive screens (the tunnel control and the one connection).
class App : public QObject, public ScreenContext {
    Q_OBJECT
    // False until the protected store has been read (or given up on): until
    // then nobody can tell a signed-in start from a signed-out one.
    Q_PROPERTY(bool storesReady READ storesReady NOTIFY storesReadyChanged)
public:
    explicit App(Platform platform, QObject *parent = nullptr);
    ~App() override;

    // The instance start-up made.
    static App *instance();

    // Fills the registries and opens the stores. Completes when the
    // preference store is open and every registration is made; the protected
    // store is read meanwhile, once the first frame is out, without holding
    // anything up (see storesReady).
    QCoro::Task<> init(QString preferenceFilePath);

    bool storesReady() const { return storesReady_; }
    // Completes once the protected store has been read (at once when it has).
    QCoro::Task<> whenStoresReady();
    // "Connect when Corvanta starts": once the stores are read, a signed-in
    // start with the setting on connects when the account is ready.
    QCoro::Task<> connectAtStartIfAsked();

    ServiceRegistry &services() { return services_; }
    ControllerRegistry &controllers() override { return controllers_; }
    Stores stores() const override { return {preferences_.get(), secrets_.get()}; }
    const Platform &platform() const { return platform_; }
    // The texts' language and the numbers' locale; there from `init` on,
    // which applies the stored choice.
    Language &language() { return *language_; }

    // The process's tunnel control, created on first use.
    TunnelControl &tunnel();
    // Makes the platform's tunnel control where the platform puts that off
    // (opening the system bus); completes at once elsewhere. Start-up
    // calls it after the window's first frame; a request made before then
    // makes it as well.
    QCoro::Task<> makeTunnelControl();
    // The one connection, created on first use with the tunnel control.
    ConnectionController &connection() override;
    TunnelDriver &tunnelDriver() { return connection().driver(); }
    // The locations' latencies, measured while no tunnel is up; made with the connection.
    LatencyMeter *latencyMeter() override;
    // How well the tunnel that is up carries traffic; made with the connection.
    ConnectionHealth &connectionHealth();
    // "Am I protected?": checked after each connect and on demand; made
    // with the connection.
    ProtectionCheck &protection();
    // Reads the tunnel adapter's totals; process-wide, so that a read still
    // running when its screen goes away has something to finish on.
    AdapterStats &adapterStats();

    // The stored session token, or "" when logged out.
    QString authToken() override;
    void setAuthTokenReader(std::function<QString()> reader) { authTokenReader_ = std::move(reader); }
    ConnectSequence::Backend backend() override;

    // Work that the window's first frame does not need (the keychain, the
    // tunnel control, the tray, the window's icon) waits for that frame:
    // start-up calls `holdUntilFirstFrame` before `init` and
    // `markFirstFrameShown` once the frame is on screen. Unless held, nothing
    // waits.
    void holdUntilFirstFrame() { firstFrameShown_ = false; }
    void markFirstFrameShown();
    // Completes at once when the first frame is out (or nothing is held).
    QCoro::Task<> afterFirstFrame() override;

    void replaceScreen(ScreenTransition transition) override {
        ++screenReplacements_;
        Q_EMIT screenReplacementRequested(transition);
    }
    quint64 screenReplacements() const override { return screenReplacements_; }
    void showNotification(const QString &title, const QString &message) override {
        Q_EMIT notificationRequested(title, message);
    }

    std::unique_ptr<ConnectivityMonitor> makeConnectivityMonitor() override;
    QString backendBaseAddress() const;
    QString geoIpServiceAddress() const override;
    QString ipEchoServiceAddress() const;
    QString websiteBaseAddress() const override;
    std::shared_ptr<UrlOpener> urlOpener() const override { return platform_.urlOpener; }

    // How long a connect at start waits for the catalogue and the public address.
    static constexpr std::chrono::seconds kReadyToConnectLimit{20};

Q_SIGNALS:
    void screenReplacementRequested(corvanta::screen::Transition transition);
    void notificationRequested(const QString &title, const QString &message);
    void firstFrameShown();
    void storesReadyChanged();

private:
    QCoro::Task<> readyToConnect();
    // The window's first frame is out and the stores are read.
    QCoro::Task<> readyForTunnel();
    // Reads the protected store and then announces that the stores are ready.
    QCoro::Task<> readSecrets();
    std::unique_ptr<TunnelCleanup> makeTunnelCleanup(TunnelControl &control) const;
    // Checks each connect once it is up, with the address from before it.
    void followConnectionForProtection();

    quint64 screenReplacements_ = 0;
    Platform platform_;
    ServiceRegistry services_;
    ControllerRegistry controllers_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ProtectedStore> secrets_;
    std::unique_ptr<Language> language_;
    std::unique_ptr<TunnelControl> tunnel_;
    std::unique_ptr<TunnelCleanup> cleanup_;
    std::unique_ptr<AdapterStats> adapterStats_;
    std::unique_ptr<ConnectionController> connection_;
    std::unique_ptr<LatencyMeter> latency_;
    std::unique_ptr<ConnectionHealth> health_;
    std::unique_ptr<ProtectionCheck> protection_;
    std::function<QString()> authTokenReader_;
    bool firstFrameShown_ = true;
    bool storesReady_ = false;
};

} // namespace corvanta
