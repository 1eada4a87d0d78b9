#pragma once

#include <atomic>

// A request to stop one solve. Whoever may stop the solve holds its token
// (the program's signal handlers, the Python module when Ctrl-C arrives or
// the interpreter exits) and sets it; every long-running part of that solve
// is handed the token and polls it at its natural check points, and then
// returns promptly with the best answer it holds, reporting that it was
// stopped. Each solve has a token of its own, so solves running side by
// side in several threads stop independently. Setting and reading it are
// lock-free, so a signal handler may set it.
class stop_token {
 public:
  void request() { requested_.store(true, std::memory_order_relaxed); }
  bool requested() const { return requested_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> requested_{false};
};
static_assert(std::atomic<bool>::is_always_lock_free, "stop tokens are set from signal handlers");

// A part given no token (null) is never stopped.
inline bool stop_requested(const stop_token* stop) { return stop != nullptr && stop->requested(); }
