#pragma once

#include "core/secret_backend.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <coroutine>
#include <deque>
#include <memory>
#include <optional>

namespace corvanta {

// The protected store: secrets (session token, password, private key) under
// the same key names as the preference store.
//
// Loaded into memory once at start so that reads are synchronous. A write
// updates memory at once and completes when the keychain has answered.
// Keychain operations on one key run one after another, in the order they
// were asked for, so a delete asked for after a write always lands last.
//
// Writes to the keychain go one at a time until one has succeeded: the first
// may have to create or unlock the keyring, and the user is asked that once,
// not once per secret. Nobody needs to wait for a write: the value is in
// memory at once.
//
// Where no keychain can be reached at load, or it does not answer within
// kLoadLimit, or a write fails (the user declined to create or unlock the
// keyring, or the secret service failed), the secrets live in memory for this
// run only, with one log line, and the keychain is not asked again until the
// next start; only a logout's deletes still try it. A failed delete is
// logged. Secrets are never written to disk in the clear.
class ProtectedStore : public QObject {
    Q_OBJECT
public:
    // The keys whose values live here, the session token first.
    static const QStringList &protectedKeys();
    static bool isProtectedKey(const QString &key);
    // The keychain entry name of a key: the empty key (the session token)
    // maps to a fixed non-empty name.
    static QString entryName(const QString &key);

    // A null backend keeps everything in memory.
    explicit ProtectedStore(std::shared_ptr<SecretBackend> backend, QObject *parent = nullptr);

    // How long the first read may wait for the keychain. A keychain that is
    // locked, or a desktop whose secret service never answers its activation,
    // would otherwise hold the start for the bus's own time limit.
    static constexpr std::chrono::milliseconds kLoadLimit{3000};

    // Reads the protected keys into memory. Secrets found without a session
    // token are what an interrupted logout left behind: they are deleted
    // again and not loaded. Completes at the latest after `limit`: a keychain
    // that has not answered by then is given up for this run (its late
    // answer is ignored) and the secrets stay in memory.
    QCoro::Task<> load(std::chrono::milliseconds limit = kLoadLimit);

    std::optional<QString> get(const QString &key) const;
    bool containsKey(const QString &key) const { return values_.contains(key); }

    QCoro::Task<> set(QString key, QString value);
    QCoro::Task<> remove(QString key);
    // Empties memory at once, then deletes every entry from the keychain, the
    // session token first. Each key is tried even when an earlier one failed,
    // and even after earlier keychain errors in this run.
    QCoro::Task<> clear();

    // True while writes reach the keychain.
    bool persistent() const { return backend_ != nullptr && run_->reached; }

    // What the window says, once, when a keychain was there to ask and the
    // secrets are kept in memory instead.
    static QString keptForThisRunTitle();
    static QString keptForThisRunMessage();

    // Keychain writes and deletes asked for and not yet answered.
    int pendingOperations() const { return run_->pending; }
    // Lets them finish, for at most `limit` milliseconds; called when the
    // application quits, so that a logout just before it reaches the keychain.
    void finishPendingOperations(int limit);

Q_SIGNALS:
    // The keychain read started by `load` has ended, whatever its outcome.
    void keychainReadEnded();
    // Once per run, the first time a secret stays in memory although a
    // keychain was there to ask: it declined, failed or did not answer.
    void keptForThisRunOnly();

private:
    // Keychain operations on one entry wait for the ones asked for before them.
    class EntryQueue {
    public:
        struct Turn {
            std::shared_ptr<EntryQueue> queue;
            bool await_ready();
            void await_suspend(std::coroutine_handle<> waiting);
            void await_resume() {}
        };
        // Hands the entry to the next waiting operation.
        void release();

    private:
        bool busy_ = false;
        std::deque<std::coroutine_handle<>> waiting_;
    };

    // What the keychain's operations share with the store, and keep when the
    // store is gone before they end.
    struct KeychainRun {
        std::shared_ptr<SecretBackend> backend;
        // False once the keychain could not be read at load or a write
        // failed: writes then stay in memory, and only a logout's deletes
        // still try it.
        bool reached = true;
        // True once a write succeeded: the keyring exists and is open, and
        // writes no longer wait for each other.
        bool writable = false;
        // Writes wait here for the one before them until one has succeeded.
        std::shared_ptr<EntryQueue> firstWrites = std::make_shared<EntryQueue>();
        // Keychain writes and deletes asked for and not yet answered.
        int pending = 0;
    };

    // Writes `value` to the keychain, or deletes the entry when there is no
    // value; in turn with the other operations on the key. A failure is logged
    // and yields false; a failed write keeps this run's secrets in memory.
    static QCoro::Task<bool> applyToKeychain(std::shared_ptr<KeychainRun> run, std::shared_ptr<EntryQueue> queue,
                                             QPointer<ProtectedStore> store, QString key, std::optional<QString> value);
    static QCoro::Task<std::optional<QString>> readFromKeychain(std::shared_ptr<SecretBackend> backend,
                                                                std::shared_ptr<EntryQueue> queue, QString key);
    std::shared_ptr<EntryQueue> queueFor(const QString &key);
    // The keychain half of `load`: reads every key, then keeps what it found
    // unless `load` has given up waiting meanwhile.
    QCoro::Task<> readKeychain();
    // Keeps the secrets in memory for the rest of the run, with one log line.
    static void fallBackToMemory(KeychainRun &run, const QString &line);
    // Tells the window, the first time only.
    void tellKeptForThisRun();

    std::shared_ptr<SecretBackend> backend_;
    std::shared_ptr<KeychainRun> run_;
    bool toldKeptForThisRun_ = false;
    bool keychainReadEnded_ = false;
    // Set when `load` stopped waiting for the keychain's answer.
    bool keychainGivenUp_ = false;
    QHash<QString, QString> values_;
    QHash<QString, std::shared_ptr<EntryQueue>> queues_;
};

} // namespace corvanta
