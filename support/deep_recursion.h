#pragma once

// Recursion as deep as its input: a search that recurses once per level
// (the branch-and-reduce search, the walk through nested blossoms of the
// matching) calls `with_stack_to_spare` at each level. While the thread's
// stack has room the work runs right there; when it runs low the work
// continues on a new thread with a stack of its own, and the calling thread
// waits for it. So the depth is bounded by memory, not by the stack size of
// whichever thread started the work, and the work stays sequential: nothing
// runs at the same time as it.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <new>
#include <utility>

namespace deep_recursion {

// Room a level's own work below the recursive call may need (the sanitizers
// make frames several times larger).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t kReserve = size_t(4) << 20;
#else
constexpr size_t kReserve = size_t(1) << 20;
#endif

// Stack sizes for a continuation thread, largest first; only the pages the
// work touches are ever backed by memory, and under an address-space limit
// a smaller one may still fit.
constexpr size_t kStackSizes[] = {size_t(256) << 20, size_t(32) << 20, size_t(4) << 20};

// The lowest address of the calling thread's stack, looked up once per thread.
inline const char* stack_floor() {
  thread_local const char* floor = nullptr;
  if (floor == nullptr) {
    pthread_attr_t attributes;
    void* low = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstack(&attributes, &low, &size);
      pthread_attr_destroy(&attributes);
    }
    floor = static_cast<const char*>(low);
  }
  return floor;
}

inline bool stack_running_low() {
  const char* here = static_cast<const char*>(__builtin_frame_address(0));
  const char* floor = stack_floor();
  return floor != nullptr && here - floor < static_cast<std::ptrdiff_t>(kReserve);
}

template <class Work>
struct continuation {
  Work& work;
  std::exception_ptr failure;
  static void* run(void* self) {
    auto* c = static_cast<continuation*>(self);
    try {
      c->work();
    } catch (...) {
      c->failure = std::current_exception();
    }
    return nullptr;
  }
};

// Runs `work` on a new thread and waits for it; an exception it throws is
// thrown here. std::bad_alloc when no thread can be made.
template <class Work>
void run_on_new_stack(Work& work) {
  continuation<Work> c{work, nullptr};
  for (size_t size : kStackSizes) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size);
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, &continuation<Work>::run, &c);
    pthread_attr_destroy(&attributes);
    if (error != 0) continue;
    pthread_join(thread, nullptr);
    if (c.failure) std::rethrow_exception(c.failure);
    return;
  }
  throw std::bad_alloc();
}

}  // namespace deep_recursion

// Runs `work()` here, or on a fresh stack when this one runs low (see above).
template <class Work>
void with_stack_to_spare(Work&& work) {
  if (deep_recursion::stack_running_low())
    deep_recursion::run_on_new_stack(work);
  else
    work();
}
