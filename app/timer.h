#pragma once

#include <sys/time.h>

// Wall-clock stopwatch. Every time limit of the solver is measured with it,
// so a loaded machine shortens the work done within a limit but never the
// limit itself.
class timer {
 public:
  timer() { restart(); }

  void restart() { start = now(); }
  double elapsed() const { return now() - start; }

  // Current time of day in seconds.
  static double now() {
    struct timeval tp;
    gettimeofday(&tp, nullptr);
    return tp.tv_sec + tp.tv_usec / 1000000.0;
  }

  // Instant of the last restart, in seconds; the search reads it directly.
  double start;
};
