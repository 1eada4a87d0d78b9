#pragma once

// A method of the interleaved strategy that can be paused in the middle of
// its search and resumed later, so that no round repeats the work of the
// round before.
//
// The method's body runs on a thread of its own, but never at the same time
// as its caller: `resume` hands control to the body and waits until the body
// calls `pause` (at an effort boundary of its own choosing) or returns.
// Control passes back and forth through one mutex, so everything either side
// wrote before the hand-over is visible to the other after it, and the
// course of the body depends on its inputs and on the effort at which it
// pauses, never on timing: the whole strategy stays deterministic and, in
// effect, single-threaded.
//
// The thread gets a large stack, since the searches recurse once per
// branching level.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <pthread.h>

class resumable_method {
 public:
  // `body` runs on the first resume. It receives this object, through which
  // it pauses.
  explicit resumable_method(std::function<void(resumable_method&)> body);
  // A body that has not ended is cancelled (see pause) and run to its end.
  ~resumable_method();

  resumable_method(const resumable_method&) = delete;
  resumable_method& operator=(const resumable_method&) = delete;

  // Runs the body until it pauses or ends; true when it has ended. An
  // exception that escaped the body is thrown here, on the caller's side.
  bool resume();
  bool finished() const { return state_ == State::Finished; }

  // Called by the body: gives control back to the caller until the next
  // resume. Returns false when the method is being cancelled instead; the
  // body must then end without pausing again.
  bool pause();

 private:
  enum class State { NotStarted, Running, Paused, Finished };
  static void* thread_main(void* self);
  void run_body();
  void start_thread();

  std::function<void(resumable_method&)> body_;
  std::mutex mutex_;
  std::condition_variable handed_over_;
  State state_ = State::NotStarted;
  bool cancelled_ = false;
  std::exception_ptr failure_;
  pthread_t thread_{};
  bool thread_started_ = false;
};
