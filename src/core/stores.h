#pragma once

#include "core/preference_store.h"
#include "core/protected_store.h"

#include <QCoroTask>

namespace corvanta {

// The two per-user stores, handed around together.
struct Stores {
    PreferenceStore *preferences = nullptr;
    ProtectedStore *secrets = nullptr;

    // Empties both stores (logout).
    QCoro::Task<> clearAll() const;
};

} // namespace corvanta
