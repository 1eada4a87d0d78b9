#pragma once

#include <atomic>

// A request to stop, raised by a signal handler (SIGINT, SIGTERM, the alarm
// of a total time budget) or by a caller. Every long-running search polls it
// at its natural check points and returns promptly with the best answer it
// holds, reporting that it was interrupted. The flag is lock-free, so the
// handler may set it.
inline std::atomic<bool> interrupt_flag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the interrupt flag is set from signal handlers");

inline void request_interrupt() { interrupt_flag.store(true, std::memory_order_relaxed); }
inline void clear_interrupt() { interrupt_flag.store(false, std::memory_order_relaxed); }
inline bool interrupt_requested() { return interrupt_flag.load(std::memory_order_relaxed); }
