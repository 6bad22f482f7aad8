#include "core/protected_store.h"

#include "core/keys.h"
#include "core/log.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace corvanta {
namespace {
// How long quitting waits for keychain operations still under way.
constexpr int kQuitLimitMs = 3000;
} // namespace

const QStringList &ProtectedStore::protectedKeys() {
    // The token comes first: a logout cut short after deleting it leaves no
    // session behind, and what remains is deleted at the next start.
    static const QStringList keys{corvanta::keys::token, corvanta::keys::password, corvanta::keys::privateKey};
    return keys;
}

bool ProtectedStore::isProtectedKey(const QString &key) {
    return protectedKeys().contains(key);
}

QString ProtectedStore::entryName(const QString &key) {
    // A keychain entry needs a name; the session token's key is the empty text.
    if (key.isEmpty())
        return QStringLiteral("session_token");
    return QStringLiteral("key:") + key;
}

QString ProtectedStore::keptForThisRunTitle() {
    return tr("Keyring not opened");
}

QString ProtectedStore::keptForThisRunMessage() {
    return tr("Your sign-in is kept for this session only: the keyring was not opened");
}

ProtectedStore::ProtectedStore(std::shared_ptr<SecretBackend> backend, QObject *parent)
    : QObject(parent), backend_(std::move(backend)), run_(std::make_shared<KeychainRun>()) {
    run_->backend = backend_;
    if (!backend_)
        log::debug(QStringLiteral("No keychain available: secrets are kept in memory for this run only"));
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            finishPendingOperations(kQuitLimitMs);
        });
}

void ProtectedStore::finishPendingOperations(int limit) {
    if (run_->pending == 0)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (run_->pending == 0 || elapsed.elapsed() >= limit)
            loop.quit();
    });
    poll.start();
    loop.exec();
}

bool ProtectedStore::EntryQueue::Turn::await_ready() {
    if (queue->busy_)
        return false;
    queue->busy_ = true;
    return true;
}

void ProtectedStore::EntryQueue::Turn::await_suspend(std::coroutine_handle<> waiting) {
    queue->waiting_.push_back(waiting);
}

void ProtectedStore::EntryQueue::release() {
    if (waiting_.empty()) {
        busy_ = false;
        return;
    }
    // The entry stays busy: it passes straight to the next operation.
    const std::coroutine_handle<> next = waiting_.front();
    waiting_.pop_front();
    next.resume();
}

std::shared_ptr<ProtectedStore::EntryQueue> ProtectedStore::queueFor(const QString &key) {
    auto &queue = queues_[key];
    if (!queue)
        queue = std::make_shared<EntryQueue>();
    return queue;
}

QCoro::Task<std::optional<QString>> ProtectedStore::readFromKeychain(std::shared_ptr<SecretBackend> backend,
                                                                     std::shared_ptr<EntryQueue> queue, QString key) {
    EntryQueue::Turn turn{queue};
    co_await turn;
    std::optional<QString> value;
    try {
        // Each call is made before its co_await: g++ 12 destroys temporaries
        // of a co_await expression twice.
        QCoro::Task<std::optional<QString>> reading = backend->read(entryName(key));
        value = co_await std::move(reading);
    } catch (...) {
        queue->release();
        throw;
    }
    queue->release();
    co_return value;
}

QCoro::Task<bool> ProtectedStore::applyToKeychain(std::shared_ptr<KeychainRun> run, std::shared_ptr<EntryQueue> queue,
                                                  QPointer<ProtectedStore> store, QString key, std::optional<QString> value) {
    ++run->pending;
    EntryQueue::Turn turn{queue};
    co_await turn;
    // Until one write has succeeded, the next may be the one that has the
    // desktop ask the user to create or unlock the keyring: writes wait for
    // each other, so that the user is asked once, and not at all after
    // declining.
    const bool first = value && !run->writable;
    if (first) {
        EntryQueue::Turn firstTurn{run->firstWrites};
        co_await firstTurn;
    }
    const auto finish = [&] {
        if (first)
            run->firstWrites->release();
        queue->release();
        --run->pending;
    };
    if (value && !run->reached) {
        // Declined or failed meanwhile: the value stays in memory.
        finish();
        co_return false;
    }
    QString failure;
    try {
        QCoro::Task<> applying = value ? run->backend->write(entryName(key), *value) : run->backend->remove(entryName(key));
        co_await std::move(applying);
    } catch (const std::exception &e) {
        failure = errorText(e);
        if (failure.isEmpty())
            failure = QStringLiteral("unknown error");
    }
    // Settled before the writes waiting behind this one go on.
    if (failure.isEmpty() && value)
        run->writable = true;
    else if (value)
        fallBackToMemory(*run, QStringLiteral("Keychain write of ") + entryName(key) + QStringLiteral(" failed (") + failure +
                                   QStringLiteral("): secrets are kept in memory for this run only"));
    finish();
    if (failure.isEmpty())
        co_return true;
    if (value) {
        if (store)
            store->tellKeptForThisRun();
    } else {
        log::debug(QStringLiteral("Keychain delete of ") + entryName(key) + QStringLiteral(" failed (") + failure +
                   QStringLiteral(")"));
    }
    co_return false;
}

QCoro::Task<> ProtectedStore::load(std::chrono::milliseconds limit) {
    if (!backend_)
        co_return;
    QPointer<ProtectedStore> self(this);
    keychainReadEnded_ = false;
    keychainGivenUp_ = false;
    // The read runs on by itself; this waits for its end or for the limit,
    // whichever comes first.
    QCoro::Task<> reading = readKeychain();
    Q_UNUSED(reading);
    if (keychainReadEnded_)
        co_return;
    auto waiting = qCoro(this, &ProtectedStore::keychainReadEnded, limit);
    const auto ended = co_await std::move(waiting);
    if (!self || ended)
        co_return;
    keychainGivenUp_ = true;
    fallBackToMemory(*run_, QStringLiteral("Keychain unavailable (no answer within %1 ms): secrets are kept in memory for "
                                           "this run only")
                                .arg(limit.count()));
}

QCoro::Task<> ProtectedStore::readKeychain() {
    auto backend = backend_;
    QPointer<ProtectedStore> self(this);
    // Tells `load` at every way out; the store may be gone by then.
    const auto ended = [self] {
        if (!self)
            return;
        self->keychainReadEnded_ = true;
        Q_EMIT self->keychainReadEnded();
    };
    QHash<QString, QString> found;
    for (const QString &key : protectedKeys()) {
        std::optional<QString> value;
        try {
            QCoro::Task<std::optional<QString>> reading = readFromKeychain(backend, queueFor(key), key);
            value = co_await std::move(reading);
        } catch (const std::exception &e) {
            if (self && !self->keychainGivenUp_)
                fallBackToMemory(*self->run_, QStringLiteral("Keychain unavailable (") + errorText(e) +
                                                  QStringLiteral("): secrets are kept in memory for this run only"));
            ended();
            co_return;
        }
        // Given up on: the rest is not asked for, so that a keyring that
        // wants unlocking asks no more than once.
        if (!self || self->keychainGivenUp_)
            co_return;
        if (value)
            found.insert(key, *value);
    }
    // An answer after `load` gave up is too late: the run has gone on
    // without the keychain, and may already show the signed-out screen.
    if (keychainGivenUp_)
        co_return;

    // Secrets without a token are what a logout could not finish deleting:
    // they belong to no session, so they are deleted again, not loaded.
    if (found.value(keys::token).isEmpty() && !found.isEmpty()) {
        log::debug(QStringLiteral("Keychain entries without a session token were left by an earlier logout: deleting them"));
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            QCoro::Task<bool> deleting = applyToKeychain(run_, queueFor(it.key()), this, it.key(), std::nullopt);
            co_await std::move(deleting);
            if (!self)
                co_return;
        }
        ended();
        co_return;
    }
    // A value written during loading is newer than the stored one.
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (!values_.contains(it.key()))
            values_.insert(it.key(), it.value());
    ended();
}

std::optional<QString> ProtectedStore::get(const QString &key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<> ProtectedStore::set(QString key, QString value) {
    values_.insert(key, value);
    if (!persistent()) {
        if (backend_)
            tellKeptForThisRun();
        co_return;
    }
    QCoro::Task<bool> writing = applyToKeychain(run_, queueFor(key), this, key, value);
    co_await std::move(writing);
}

QCoro::Task<> ProtectedStore::remove(QString key) {
    values_.remove(key);
    if (!persistent())
        co_return;
    QCoro::Task<bool> deleting = applyToKeychain(run_, queueFor(key), this, key, std::nullopt);
    co_await std::move(deleting);
}

QCoro::Task<> ProtectedStore::clear() {
    QStringList keys = protectedKeys();
    for (const QString &key : values_.keys())
        if (!keys.contains(key))
            keys << key;
    values_.clear();
    if (!backend_)
        co_return;
    // Even when the keychain failed earlier in this run: a logout must not
    // leave a session behind for the next start.
    auto run = run_;
    QPointer<ProtectedStore> self(this);
    QList<std::shared_ptr<EntryQueue>> queues;
    for (const QString &key : keys)
        queues << queueFor(key);
    // Counted as under way from the first delete to the last.
    ++run->pending;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCoro::Task<bool> deleting = applyToKeychain(run, queues.at(i), self, keys.at(i), std::nullopt);
        co_await std::move(deleting);
    }
    --run->pending;
}

void ProtectedStore::fallBackToMemory(KeychainRun &run, const QString &line) {
    if (!run.reached)
        return;
    run.reached = false;
    log::debug(line);
}

void ProtectedStore::tellKeptForThisRun() {
    if (toldKeptForThisRun_)
        return;
    toldKeptForThisRun_ = true;
    Q_EMIT keptForThisRunOnly();
}

} // namespace corvanta
