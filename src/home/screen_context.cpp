/*
 * Holds one process-wide, non-owning context pointer, which is null until setCurrent is called.
 */
#include "home/screen_context.h"

namespace corvanta {
namespace {
ScreenContext *currentContext = nullptr;
}

ScreenContext *ScreenContext::current() {
    return currentContext;
}

void ScreenContext::setCurrent(ScreenContext *context) {
    currentContext = context;
}

} // namespace corvanta
