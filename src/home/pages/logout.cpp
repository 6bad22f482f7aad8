#include "home/pages/logout.h"

#include "core/detached.h"
#include "core/keys.h"
#include "core/preference_store.h"

namespace corvanta {

QCoro::Task<> logOut(Stores stores, std::function<void()> replaceScreen) {
    // Emptied in memory before the first suspension, so the fresh screen
    // already reads nothing; the file and the keychain follow. The language
    // is the desktop user's, not the account's: it stays.
    const std::optional<QString> language = stores.preferences->getString(keys::language);
    QCoro::Task<> clearing = stores.clearAll();
    if (language)
        startDetached(stores.preferences->setString(keys::language, *language), "keep the language");
    replaceScreen();
    co_await std::move(clearing);
}

} // namespace corvanta
