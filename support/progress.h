#pragma once

// Progress lines of --console_log: short lines on standard error, each with
// the seconds since the run started, so that a long run shows what it is
// doing. Off unless switched on. Reporting reads the clock, but nothing the
// solver decides depends on it.

#include <cstdarg>
#include <cstdio>

#include "support/timer.h"

namespace progress {

inline bool enabled = false;
inline double started = 0;
inline double last_line = 0;

// Lines of the same kind closer together than this are left out.
constexpr double kQuietSeconds = 0.25;

inline void start() {
  enabled = true;
  started = last_line = timer::now();
}

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void line(const char* format, ...) {
  if (!enabled) return;
  last_line = timer::now();
  std::fprintf(stderr, "c [%9.3f s] ", last_line - started);
  std::va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

// True when a periodic line may be printed now (enabled, and the last line
// is long enough ago).
inline bool due() { return enabled && timer::now() - last_line >= kQuietSeconds; }

}  // namespace progress
