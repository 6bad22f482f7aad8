#pragma once

#include "app/command_line.h"

namespace corvanta {

// corvanta --exclude -- COMMAND [ARGS...]: has this very process moved
// outside the VPN, then becomes COMMAND (same process, same environment), so
// that nothing the command does ever went through the tunnel. Needs no
// display. When the move is refused or the service cannot be reached, the
// reason goes to standard error (and to the status descriptor of a window
// that started it) and the command is not run: exit code 1. Returns only
// when the command did not start.
int runExcluded(const CommandLine &options, int argc, char *argv[]);

} // namespace corvanta
