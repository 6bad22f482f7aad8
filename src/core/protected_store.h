#pragma once

#include "platform/secret_backend.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace corvanta {

// The protected store: secrets (session token, password, private key) under
// the same key names as the preference store.
//
// Loaded into memory once at start so that reads are synchronous. A write
// updates memory at once and completes when the keychain has answered. Where
// no keychain can be reached (at load, or on a failed write) the secrets live
// in memory for this run only, with one log line; they are never written to
// disk in the clear.
class ProtectedStore : public QObject {
    Q_OBJECT
public:
    // The keys whose values live here.
    static const QStringList &protectedKeys();
    static bool isProtectedKey(const QString &key);
    // The keychain entry name of a key: the empty key (the session token)
    // maps to a fixed non-empty name.
    static QString entryName(const QString &key);

    // A null backend keeps everything in memory.
    explicit ProtectedStore(std::shared_ptr<SecretBackend> backend, QObject *parent = nullptr);

    // Reads the protected keys into memory.
    QCoro::Task<> load();

    std::optional<QString> get(const QString &key) const;
    bool containsKey(const QString &key) const { return values_.contains(key); }

    QCoro::Task<> set(QString key, QString value);
    QCoro::Task<> remove(QString key);
    QCoro::Task<> clear();

    bool persistent() const { return backend_ != nullptr; }

private:
    void fallBackToMemory(const QString &reason);

    std::shared_ptr<SecretBackend> backend_;
    QHash<QString, QString> values_;
};

} // namespace corvanta
