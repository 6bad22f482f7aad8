#pragma once

#include "app/app.h"

namespace corvanta {

// The facilities of the operating system the client runs on.
Platform makePlatform();

} // namespace corvanta
