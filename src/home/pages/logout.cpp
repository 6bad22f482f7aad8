#include "home/pages/logout.h"

namespace corvanta {

QCoro::Task<> logOut(Stores stores, std::function<void()> replaceScreen) {
    // Emptied in memory before the first suspension, so the fresh screen
    // already reads nothing; the file and the keychain follow.
    QCoro::Task<> clearing = stores.clearAll();
    replaceScreen();
    co_await std::move(clearing);
}

} // namespace corvanta
