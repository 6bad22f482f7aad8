#pragma once

#include "core/errors.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace corvanta {

// The platform's per-user protected credential storage (Windows credential
// store, Linux Secret Service). Entry names are never empty.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;
    // The stored secret, or nothing when there is no entry. Raises Error when
    // the storage cannot be reached.
    virtual QCoro::Task<std::optional<QString>> read(QString entry) = 0;
    // Raises Error when the write did not succeed.
    virtual QCoro::Task<> write(QString entry, QString secret) = 0;
    virtual QCoro::Task<> remove(QString entry) = 0;
};

} // namespace corvanta
