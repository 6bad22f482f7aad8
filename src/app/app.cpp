#include "app/app.h"

#include "app/registrations.h"
#include "core/keys.h"

#include <QCoroSignal>
#include <QPointer>

namespace corvanta {
namespace {
App *theInstance = nullptr;
}

App::App(Platform platform, QObject *parent) : QObject(parent), platform_(std::move(platform)) {
    theInstance = this;
}

App::~App() {
    if (theInstance == this)
        theInstance = nullptr;
}

App *App::instance() {
    return theInstance;
}

QCoro::Task<> App::init(QString preferenceFilePath) {
    registerServices(*this, RegistrationStage::beforeStores);
    // Open the stores. The secrets are read into memory once, from the
    // keychain, which may take its time: the window does not wait for it.
    preferences_ = PreferenceStore::open(preferenceFilePath);
    secrets_ = std::make_unique<ProtectedStore>(platform_.secretBackend);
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
    QCoro::Task<> loading = secrets_->load();
    co_await std::move(loading);
    if (!self)
        co_return;
    storesReady_ = true;
    Q_EMIT storesReadyChanged();
}

QCoro::Task<> App::whenStoresReady() {
    if (storesReady_)
        co_return;
    co_await qCoro(this, &App::storesReadyChanged);
}

TunnelControl &App::tunnel() {
    if (!tunnel_) {
        tunnel_ = platform_.makeTunnelControl();
        connect(tunnel_.get(), &TunnelControl::serverUnreachable, this,
                [this] { showNotification(kServerUnreachableTitle, kServerUnreachableMessage); });
    }
    return *tunnel_;
}

TunnelDriver &App::tunnelDriver() {
    if (!driver_) {
        TunnelControl &control = tunnel();
        cleanup_ = platform_.makeTunnelCleanup(control);
        driver_ = std::make_unique<TunnelDriver>(control, *cleanup_, ServerRecord(stores()));
        driver_->setInitializeAfter([this] { return afterFirstFrame(); });
    }
    return *driver_;
}

AdapterStats &App::adapterStats() {
    if (!adapterStats_)
        adapterStats_ = platform_.makeAdapterStats();
    return *adapterStats_;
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

} // namespace corvanta
