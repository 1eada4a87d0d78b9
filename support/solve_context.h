#pragma once

// What one solve owns besides its graph and configuration, handed down to
// the parts that need it: the token that stops it and its progress lines.
// Nothing of a solve is kept per process, so solves may run side by side in
// several threads.

#include "support/progress.h"
#include "support/stop_token.h"

struct solve_context {
  stop_token stop;
  progress_log progress;
};
