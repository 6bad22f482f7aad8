#pragma once

#include "core/stores.h"

#include <QCoroTask>

#include <functional>

namespace corvanta {

// Logout: forgets everything the client stored (but the language chosen on
// the Settings page, the desktop user's) and asks for a fresh main
// screen, which finds no token and shows the login panel. Both stores are
// empty for every later read at once; the returned task completes when the
// keychain's deletes have been answered (nothing in the window waits for it).
// Touches neither the tunnel nor the backend.
QCoro::Task<> logOut(Stores stores, std::function<void()> replaceScreen);

} // namespace corvanta
