#include "platform/keychain_secret_backend.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#define CORVANTA_KEYRING_ON_SESSION_BUS
#include <QDBusConnection>
#endif

#include <memory>

namespace corvanta {
namespace {

// Every keyring the library reaches on Linux and the BSDs (Secret Service,
// KWallet) is on the session bus. Without one there is nothing to ask, and
// asking would load the desktop's secret library and GLib's I/O stack
// (about 3 MB resident) for a certain failure.
void requireKeyringPath() {
#if defined(CORVANTA_KEYRING_ON_SESSION_BUS)
    if (!QDBusConnection::sessionBus().isConnected())
        throw Error(QStringLiteral("no session bus to reach a keyring through"));
#endif
}

template<typename JobT>
QCoro::Task<> runJob(JobT &job) {
    requireKeyringPath();
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    // Some back ends report at once, from inside start().
    auto done = std::make_shared<bool>(false);
    QObject::connect(&job, &QKeychain::Job::finished, [done] { *done = true; });
    job.start();
    if (!*done)
        co_await qCoro(static_cast<QKeychain::Job *>(&job), &QKeychain::Job::finished);
}

} // namespace

KeychainSecretBackend::KeychainSecretBackend(QString service) : service_(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecretBackend::read(QString entry) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
    job->setKey(entry);
    co_await runJob(*job);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw Error(job->errorString());
    co_return job->textData();
}

QCoro::Task<> KeychainSecretBackend::write(QString entry, QString secret) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
    job->setKey(entry);
    job->setTextData(secret);
    co_await runJob(*job);
    if (job->error() != QKeychain::NoError)
        throw Error(job->errorString());
}

QCoro::Task<> KeychainSecretBackend::remove(QString entry) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
    job->setKey(entry);
    co_await runJob(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw Error(job->errorString());
}

} // namespace corvanta
