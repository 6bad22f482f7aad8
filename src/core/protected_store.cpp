#include "core/protected_store.h"

#include "core/keys.h"
#include "core/log.h"

#include <QPointer>

namespace corvanta {

const QStringList &ProtectedStore::protectedKeys() {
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

ProtectedStore::ProtectedStore(std::shared_ptr<SecretBackend> backend, QObject *parent)
    : QObject(parent), backend_(std::move(backend)) {
    if (!backend_)
        log::debug(QStringLiteral("No keychain available: secrets are kept in memory for this run only"));
}

QCoro::Task<> ProtectedStore::load() {
    if (!backend_)
        co_return;
    auto backend = backend_;
    QPointer<ProtectedStore> self(this);
    for (const QString &key : protectedKeys()) {
        std::optional<QString> value;
        try {
            value = co_await backend->read(entryName(key));
        } catch (const std::exception &e) {
            if (self)
                self->fallBackToMemory(errorText(e));
            co_return;
        }
        if (!self)
            co_return;
        // A value written during loading is newer than the stored one.
        if (value && !values_.contains(key))
            values_.insert(key, *value);
    }
}

std::optional<QString> ProtectedStore::get(const QString &key) const {
    const auto it = values_.constFind(key);
    if (it == values_.cend())
        return std::nullopt;
    return *it;
}

QCoro::Task<> ProtectedStore::set(QString key, QString value) {
    values_.insert(key, value);
    if (!backend_)
        co_return;
    auto backend = backend_;
    QPointer<ProtectedStore> self(this);
    try {
        co_await backend->write(entryName(key), value);
    } catch (const std::exception &e) {
        if (self)
            self->fallBackToMemory(errorText(e));
    }
}

QCoro::Task<> ProtectedStore::remove(QString key) {
    values_.remove(key);
    if (!backend_)
        co_return;
    auto backend = backend_;
    QPointer<ProtectedStore> self(this);
    try {
        co_await backend->remove(entryName(key));
    } catch (const std::exception &e) {
        if (self)
            self->fallBackToMemory(errorText(e));
    }
}

QCoro::Task<> ProtectedStore::clear() {
    const QStringList keys = protectedKeys() + values_.keys();
    values_.clear();
    if (!backend_)
        co_return;
    auto backend = backend_;
    QPointer<ProtectedStore> self(this);
    QStringList done;
    for (const QString &key : keys) {
        if (done.contains(key))
            continue;
        done << key;
        try {
            co_await backend->remove(entryName(key));
        } catch (const std::exception &e) {
            if (self)
                self->fallBackToMemory(errorText(e));
            co_return;
        }
    }
}

void ProtectedStore::fallBackToMemory(const QString &reason) {
    if (!backend_)
        return;
    backend_.reset();
    log::debug(QStringLiteral("Keychain unavailable (") + reason +
               QStringLiteral("): secrets are kept in memory for this run only"));
}

} // namespace corvanta
