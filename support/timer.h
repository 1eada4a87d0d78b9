#pragma once

#include <chrono>

// Monotonic stopwatch. Every wall-clock limit of the solver is measured with
// it, so a loaded machine shortens the work done within a limit but never
// the limit itself, and a change of the system clock moves nothing.
class timer {
 public:
  timer() { restart(); }

  void restart() { start = now(); }
  double elapsed() const { return now() - start; }

  // Seconds on the steady clock (an arbitrary but fixed origin).
  static double now() {
    using seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Instant of the last restart, in seconds of now(); the search reads it.
  double start;
};
