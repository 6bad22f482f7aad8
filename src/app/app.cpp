#include "app/app.h"

#include "app/registrations.h"
#include "controller/public_ip_controller.h"
#include "controller/server_list_controller.h"
#include "core/detached.h"
#include "core/keys.h"
#include "core/settings.h"
#include "home/server_selection/country_names.h"
#include "platform/deferred_tunnel_control.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>

namespace corvanta {
namespace {
App *theInstance = nullptr;

QString givenOr(const QString &given, const QString &builtIn) {
    return given.isEmpty() ? builtIn : given;
}

// Where a platform reads no adapter statistics: every read says so.
class NoAdapterStats : public AdapterStats {
public:
    QCoro::Task<QString> detectInterface() override {
        throw StatsError(QStringLiteral("No adapter statistics on this platform"));
        co_return QString();
    }
    QCoro::Task<TrafficTotals> readTotals(QString) override {
        throw StatsError(QStringLiteral("No adapter statistics on this platform"));
        co_return TrafficTotals{};
    }
};
// The bytes the tunnel's interface received so far; none while it is not
// known or cannot be read (the session's counters log that already).
QCoro::Task<std::optional<qint64>> receivedBytes(AdapterStats &adapter, QString interfaceName) {
    if (interfaceName.isEmpty())
        co_return std::nullopt;
    try {
        const TrafficTotals totals = co_await adapter.readTotals(std::move(interfaceName));
        co_return totals.rx;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}
// Seconds since the tunnel's last handshake, as its control tells it; none
// where it does not tell or cannot be asked (the reading then goes by the
// other signs), and none for a time still to come.
QCoro::Task<std::optional<qint64>> handshakeAge(QPointer<TunnelControl> control) {
    if (!control)
        co_return std::nullopt;
    std::optional<qint64> latest;
    try {
        QCoro::Task<std::optional<qint64>> reading = control->latestHandshake();
        latest = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!latest || *latest > now)
        co_return std::nullopt;
    co_return now - *latest;
}
} // namespace

App::App(Platform platform, QObject *parent) : QObject(parent), platform_(std::move(platform)) {
    theInstance = this;
    ScreenContext::setCurrent(this);
}

App::~App() {
    if (theInstance == this)
        theInstance = nullptr;
    if (ScreenContext::current() == this)
        ScreenContext::setCurrent(nullptr);
}

App *App::instance() {
    return theInstance;
}

QCoro::Task<> App::init(QString preferenceFilePath) {
    registerServices(*this, RegistrationStage::beforeStores);
    // Open the stores. The secrets are read into memory once, from the
    // keychain, which may take its time: the window does not wait for it,
    // and the reading starts after its first frame.
    preferences_ = PreferenceStore::open(preferenceFilePath);
    language_ = std::make_unique<Language>(preferences_.get());
    language_->applyStored();
    secrets_ = std::make_unique<ProtectedStore>(platform_.secretBackend);
    // Queued: a sign-in's own notice, shown in the same turn, comes first.
    connect(secrets_.get(), &ProtectedStore::keptForThisRunOnly, this, [this] {
        showNotification(ProtectedStore::keptForThisRunTitle(), ProtectedStore::keptForThisRunMessage());
    }, Qt::QueuedConnection);
    QCoro::Task<> reading = readSecrets();
    Q_UNUSED(reading); // runs on by itself; storesReady tells its end
    PreferenceStore *preferences = preferences_.get();
    services_.registerLazySingleton<PreferenceStore>([preferences] {
        return std::shared_ptr<PreferenceStore>(preferences, [](PreferenceStore *) {});
    });
    registerServices(*this, RegistrationStage::afterStores);
    co_return;
}

QCoro::Task<> App::readSecrets() {
    QPointer<App> self(this);
    // The keychain (a library of the desktop and a round trip to its secret
    // service) is not needed for the first frame, which shows the loading
    // state anyway.
    co_await afterFirstFrame();
    if (!self)
        co_return;
    QCoro::Task<> loading = secrets_->load();
    co_await std::move(loading);
    if (!self)
        co_return;
    storesReady_ = true;
    Q_EMIT storesReadyChanged();
}

QCoro::Task<> App::readyForTunnel() {
    QPointer<App> self(this);
    co_await afterFirstFrame();
    if (!self)
        co_return;
    // The release of a credential left over asks the backend with the session.
    co_await whenStoresReady();
}

QCoro::Task<> App::connectAtStartIfAsked() {
    QPointer<App> self(this);
    co_await whenStoresReady();
    if (!self || authToken().isEmpty() || !connection().connectAtStart())
        co_return;
    co_await connection().connectWhenReady();
}

QCoro::Task<> App::whenStoresReady() {
    if (storesReady_)
        co_return;
    co_await qCoro(this, &App::storesReadyChanged);
}

TunnelControl &App::tunnel() {
    if (!tunnel_)
        tunnel_ = platform_.makeTunnelControl();
    return *tunnel_;
}

ConnectionController &App::connection() {
    if (!connection_) {
        TunnelControl &control = tunnel();
        // A control made later gets its clean-up once it is made.
        auto *deferred = qobject_cast<DeferredTunnelControl *>(&control);
        if (!deferred || deferred->control())
            cleanup_ = makeTunnelCleanup(deferred ? *deferred->control() : control);
        ConnectionController::Services services;
        services.backend = backend();
        PreferenceStore *preferences = preferences_.get();
        services.profileUsername = [preferences] { return preferences->getString(keys::username).value_or(QString()); };
        services.signedIn = [this] { return !authToken().isEmpty(); };
        services.readyToConnect = [this] { return readyToConnect(); };
        services.initializeAfter = [this] { return readyForTunnel(); };
        services.serviceAddresses = {QUrl(backendBaseAddress()), QUrl(geoIpServiceAddress()), QUrl(ipEchoServiceAddress())};
        connection_ = std::make_unique<ConnectionController>(control, cleanup_.get(), adapterStats(), stores(), std::move(services));
        connection_->setPlaceNamer([](const QString &code, const QString &) { return countryName(code).value_or(code); });
        // The connect path's own failure words go to the notification bar.
        connect(connection_.get(), &ConnectionController::notificationRequested, this, &App::showNotification);
        if (deferred && !deferred->control()) {
            connect(deferred, &DeferredTunnelControl::made, this, [this](TunnelControl *made) {
                cleanup_ = makeTunnelCleanup(*made);
                connection_->driver().setCleanup(cleanup_.get());
            });
            // A connect or stop before then makes it first, so that its
            // clean-up runs as well.
            connection_->driver().setControlReady([this] { return makeTunnelControl(); });
        }
        followConnectionForProtection();
    }
    return *connection_;
}

LatencyMeter *App::latencyMeter() {
    if (!latency_) {
        ConnectionController &line = connection();
        // Probes go outside the tunnel: only while none is up or being brought up.
        const auto mayProbe = [&line] { return line.state() == ConnectionState::Disconnected && !line.trafficHeld(); };
        latency_ = std::make_unique<LatencyMeter>(platform_.pinger.get(), mayProbe);
        connect(&line, &ConnectionController::stateChanged, latency_.get(), [this](ConnectionState state) {
            if (state == ConnectionState::Disconnected)
                latency_->measureIfDue();
        });
    }
    return latency_.get();
}

ConnectionHealth &App::connectionHealth() {
    if (!health_) {
        ConnectionController &line = connection();
        PreferenceStore *preferences = preferences_.get();
        AdapterStats *adapter = &adapterStats();
        ConnectionHealth::Sources sources;
        sources.pinger = platform_.pinger.get();
        sources.interfaceName = [&line] { return line.interfaceName(); };
        // The first DNS server of the tunnel, as the backend gave it; it
        // lies inside the tunnel, so its answer came through it.
        sources.probeTarget = [preferences] {
            const QString servers = preferences->getString(keys::dns).value_or(QString());
            return QHostAddress(servers.section(QLatin1Char(','), 0, 0).trimmed());
        };
        sources.receivedBytes = [adapter, &line] { return receivedBytes(*adapter, line.interfaceName()); };
        // On Linux the tunnel service reads it for the window, which may not.
        sources.handshakeAge = [control = QPointer<TunnelControl>(&tunnel())] { return handshakeAge(control); };
        health_ = std::make_unique<ConnectionHealth>(std::move(sources));
        const auto follow = [this, &line] {
            if (line.isConnected() && !health_->isRunning())
                health_->start();
            else if (!line.isConnected() && health_->isRunning())
                health_->stop();
        };
        connect(&line, &ConnectionController::isConnectedChanged, health_.get(), follow);
        connect(&line, &ConnectionController::interfaceChanged, health_.get(), follow);
        follow();
    }
    return *health_;
}

ProtectionCheck &App::protection() {
    connection();
    return *protection_;
}

void App::followConnectionForProtection() {
    // How long the check's question to the echo service may make no progress.
    static constexpr std::chrono::milliseconds kEchoLimit{10000};
    ControllerRegistry *controllers = &controllers_;
    ProtectionCheck::Deps deps;
    deps.inspect = [this] { return tunnel().inspect(); };
    deps.publicAddress = [controllers] { return controllers->find<IpController>()->askEchoService(int(kEchoLimit.count())); };
    protection_ = std::make_unique<ProtectionCheck>(std::move(deps));
    connect(connection_.get(), &ConnectionController::stateChanged, protection_.get(),
            [this, controllers, previous = connection_->state()](ConnectionState state) mutable {
                const bool wasDown = previous == ConnectionState::Disconnected || previous == ConnectionState::Blocked;
                previous = state;
                if (state == ConnectionState::Connected) {
                    startDetached(protection_->check(), "check whether the connection protects");
                } else if (state == ConnectionState::Connecting && wasDown) {
                    // What the echo service saw before this connect: the address to differ from.
                    const PublicAddress &before = controllers->find<IpController>()->publicAddress();
                    protection_->setAddressBeforeConnect(before.lookup == PublicAddress::Lookup::Known ? before.address : QString());
                }
                if (state != ConnectionState::Connected)
                    protection_->clear();
            });
}

std::unique_ptr<TunnelCleanup> App::makeTunnelCleanup(TunnelControl &control) const {
    return platform_.makeTunnelCleanup ? platform_.makeTunnelCleanup(control) : nullptr;
}

QCoro::Task<> App::makeTunnelControl() {
    auto *deferred = qobject_cast<DeferredTunnelControl *>(&tunnel());
    if (!deferred)
        co_return;
    co_await deferred->make();
}

AdapterStats &App::adapterStats() {
    if (!adapterStats_)
        adapterStats_ = platform_.makeAdapterStats ? platform_.makeAdapterStats() : std::make_unique<NoAdapterStats>();
    return *adapterStats_;
}

ConnectSequence::Backend App::backend() {
    // Found in the registry when the step uses them, as the screen would.
    ControllerRegistry *controllers = &controllers_;
    ConnectSequence::Backend backend;
    backend.getWgAuth = [controllers](QString hostName, QString publicIp, QString serverIp, QString userName,
                                      CancellationPtr cancellation) {
        return controllers->find<ServerListController>()->getWgAuth(hostName, publicIp, serverIp, userName,
                                                                     std::move(cancellation));
    };
    backend.wgAuthData = [controllers] {
        return controllers->find<ServerListController>()->wgAuthData().value_or(QJsonValue()).toObject();
    };
    backend.deleteAuth = [controllers](QString peerPublicKey, QString serverIp, QString address) {
        return controllers->find<ServerListController>()->deleteAuth(peerPublicKey, serverIp, address);
    };
    backend.publicIp = [controllers] { return controllers->find<IpController>()->publicIp(); };
    return backend;
}

QCoro::Task<> App::readyToConnect() {
    // The catalogue (a signed-in start fetches it) and the end of the public
    // address's look-up, found or failed (the credential request carries
    // either), or the time limit.
    QPointer<App> self(this);
    const QDeadlineTimer deadline(kReadyToConnectLimit);
    while (!deadline.hasExpired()) {
        const bool catalogue = controllers_.isRegistered<ServerListController>()
                               && controllers_.find<ServerListController>()->locations().has_value();
        const bool address = controllers_.isRegistered<IpController>()
                             && controllers_.find<IpController>()->publicAddress().lookup != PublicAddress::Lookup::Pending;
        if (catalogue && address)
            co_return;
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(std::chrono::milliseconds(200));
        co_await wait;
        if (!self)
            co_return;
    }
}

void App::markFirstFrameShown() {
    if (firstFrameShown_)
        return;
    firstFrameShown_ = true;
    Q_EMIT firstFrameShown();
}

QCoro::Task<> App::afterFirstFrame() {
    if (firstFrameShown_)
        co_return;
    co_await qCoro(this, &App::firstFrameShown);
}

QString App::authToken() {
    if (authTokenReader_)
        return authTokenReader_();
    return secrets_ ? secrets_->get(keys::token).value_or(QString()) : QString();
}

std::unique_ptr<ConnectivityMonitor> App::makeConnectivityMonitor() {
    return platform_.makeConnectivityMonitor ? platform_.makeConnectivityMonitor() : nullptr;
}

QString App::backendBaseAddress() const {
    return givenOr(platform_.backendBaseAddress, settings::backendBaseAddress());
}

QString App::geoIpServiceAddress() const {
    return givenOr(platform_.geoIpServiceAddress, settings::geoIpServiceAddress());
}

QString App::ipEchoServiceAddress() const {
    return givenOr(platform_.ipEchoServiceAddress, settings::ipEchoServiceAddress());
}

QString App::websiteBaseAddress() const {
    return givenOr(platform_.websiteBaseAddress, settings::websiteBaseAddress());
}

} // namespace corvanta
