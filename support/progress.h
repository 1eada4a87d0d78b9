#pragma once

// Progress lines of --console_log: short lines on standard error, each with
// the seconds since the solve started, so that a long run shows what it is
// doing. One log per solve, off unless switched on. Reporting reads the
// clock, but nothing the solver decides depends on it.

#include <cstdarg>
#include <cstdio>

#include "support/timer.h"

class progress_log {
 public:
  // Lines of the same kind closer together than this are left out.
  static constexpr double kQuietSeconds = 0.25;

  void start() {
    enabled_ = true;
    started_ = last_line_ = timer::now();
  }

#if defined(__GNUC__)
  __attribute__((format(printf, 2, 3)))
#endif
  void line(const char* format, ...) {
    if (!enabled_) return;
    last_line_ = timer::now();
    std::fprintf(stderr, "c [%9.3f s] ", last_line_ - started_);
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
  }

  bool enabled() const { return enabled_; }

  // True when a periodic line may be printed now (enabled, and the last line
  // is long enough ago).
  bool due() const { return enabled_ && timer::now() - last_line_ >= kQuietSeconds; }

 private:
  bool enabled_ = false;
  double started_ = 0;
  double last_line_ = 0;
};
