#include "core/stores.h"

namespace corvanta {

QCoro::Task<> Stores::clearAll() const {
    // Both take effect in memory at once; the preference file is written later.
    auto preferencesCleared = preferences->clear();
    co_await secrets->clear();
    Q_UNUSED(preferencesCleared);
}

} // namespace corvanta
