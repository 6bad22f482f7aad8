#pragma once

#include "app/registry.h"
#include "core/stores.h"
#include "home/tunnel/tunnel_driver.h"
#include "platform/adapter_stats.h"
#include "platform/connectivity.h"
#include "platform/process_runner.h"
#include "platform/secret_backend.h"
#include "platform/tunnel_cleanup.h"
#include "platform/tunnel_control.h"
#include "platform/url_opener.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace corvanta {

// The operating-system facilities the client uses, one implementation per OS
// (picked in platform/platform_factory.cpp); tests hand in their own.
struct Platform {
    std::shared_ptr<ProcessRunner> processRunner;
    std::function<std::unique_ptr<TunnelControl>()> makeTunnelControl;
    std::function<std::unique_ptr<TunnelCleanup>(TunnelControl &)> makeTunnelCleanup;
    std::function<std::unique_ptr<AdapterStats>()> makeAdapterStats;
    std::function<std::unique_ptr<ConnectivityMonitor>()> makeConnectivityMonitor;
    std::shared_ptr<UrlOpener> urlOpener;
    // Null when no keychain can be reached: secrets then stay in memory.
    std::shared_ptr<SecretBackend> secretBackend;
    // Addresses of the outside parties; an empty one means the built-in
    // setting (settings.h). Tests point them at the development backend.
    QString backendBaseAddress;
    QString websiteBaseAddress;
    QString geoIpServiceAddress;
    QString ipEchoServiceAddress;
};

// Process-wide context: the registries, the stores and the objects that
// outlive screens (the tunnel control and its driver).
class App : public QObject {
    Q_OBJECT
    // False until the protected store has been read (or given up on): until
    // then nobody can tell a signed-in start from a signed-out one.
    Q_PROPERTY(bool storesReady READ storesReady NOTIFY storesReadyChanged)
public:
    enum class Transition { slideFromLeft, fade };
    Q_ENUM(Transition)

    explicit App(Platform platform, QObject *parent = nullptr);
    ~App() override;

    // The instance the screens find (the one `init` made).
    static App *instance();

    // Fills the registries and opens the stores. Completes when the
    // preference store is open and every registration is made; the protected
    // store is read meanwhile, without holding anything up (see storesReady).
    QCoro::Task<> init(QString preferenceFilePath);

    bool storesReady() const { return storesReady_; }
    // Completes once the protected store has been read (at once when it has).
    QCoro::Task<> whenStoresReady();

    ServiceRegistry &services() { return services_; }
    ControllerRegistry &controllers() { return controllers_; }
    Stores stores() const { return {preferences_.get(), secrets_.get()}; }
    const Platform &platform() const { return platform_; }

    // The process's tunnel control, created on first use.
    TunnelControl &tunnel();
    TunnelDriver &tunnelDriver();
    // Reads the tunnel adapter's totals; process-wide, so that a read still
    // running when its screen goes away has something to finish on.
    AdapterStats &adapterStats();

    // The stored session token, or "" when logged out (keeps the backend
    // client's default header in step once the session layer is wired).
    QString authToken();
    void setAuthTokenReader(std::function<QString()> reader) { authTokenReader_ = std::move(reader); }

    // Work that the window's first frame does not need (the tunnel control's
    // first command, the tray, the window's icon) waits for that frame:
    // start-up calls `holdUntilFirstFrame` before it loads the window and
    // `markFirstFrameShown` once the frame is on screen. Unless held, nothing
    // waits.
    void holdUntilFirstFrame() { firstFrameShown_ = false; }
    void markFirstFrameShown();
    // Completes at once when the first frame is out (or nothing is held).
    QCoro::Task<> afterFirstFrame();

    // Replaces every screen by a fresh main screen. The fresh screen is built
    // while the request is being delivered, so a screen tells whether it was
    // replaced by comparing the count it started with, not by the signal.
    void replaceScreen(Transition transition) {
        ++screenReplacements_;
        Q_EMIT screenReplacementRequested(transition);
    }
    // How many replacements have been asked for in this run.
    quint64 screenReplacements() const { return screenReplacements_; }
    // The floating notification bar above the screens.
    void showNotification(const QString &title, const QString &message) { Q_EMIT notificationRequested(title, message); }
    // Shown when a connect gives up because the server never answered.
    static inline const QString kServerUnreachableTitle = QStringLiteral("Connection failed");
    static inline const QString kServerUnreachableMessage = QStringLiteral("The server could not be reached.");

Q_SIGNALS:
    void screenReplacementRequested(corvanta::App::Transition transition);
    void notificationRequested(const QString &title, const QString &message);
    void firstFrameShown();
    void storesReadyChanged();

private:
    // Reads the protected store and then announces that the stores are ready.
    QCoro::Task<> readSecrets();

    quint64 screenReplacements_ = 0;
    Platform platform_;
    ServiceRegistry services_;
    ControllerRegistry controllers_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ProtectedStore> secrets_;
    std::unique_ptr<TunnelControl> tunnel_;
    std::unique_ptr<TunnelCleanup> cleanup_;
    std::unique_ptr<TunnelDriver> driver_;
    std::unique_ptr<AdapterStats> adapterStats_;
    std::function<QString()> authTokenReader_;
    bool firstFrameShown_ = true;
    bool storesReady_ = false;
};

} // namespace corvanta
