#pragma once

#include "core/secret_backend.h"

namespace corvanta {

// The per-user credential storage of the system (Windows credential store,
// Secret Service on Linux), never with an insecure file fallback.
class KeychainSecretBackend final : public SecretBackend {
public:
    explicit KeychainSecretBackend(QString service);

    QCoro::Task<std::optional<QString>> read(QString entry) override;
    QCoro::Task<> write(QString entry, QString secret) override;
    QCoro::Task<> remove(QString entry) override;

private:
    QString service_;
};

} // namespace corvanta
