/*
 * Runs a body function on a thread of its own and alternates it with the caller. state_ says whose
 * turn it is: resume sets Running and waits until that changes, pause sets Paused and waits for
 * Running again. The thread is created on the first resume, and the destructor drives a paused
 * body to its end before joining.
 */
#include "solver/resumable_method.h"

#include <new>

namespace {

// Stack sizes to try for the body's thread, largest first; only the pages
// the search touches are ever backed by memory.
const size_t kStackSizes[] = {size_t(512) << 20, size_t(64) << 20, size_t(8) << 20};

}  // namespace

resumable_method::resumable_method(std::function<void(resumable_method&)> body)
    : body_(std::move(body)) {}

resumable_method::~resumable_method() {
  if (thread_started_) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The paused thread is blocked inside pause on this object's mutex and condition, so it has
      // to wake, see cancelled_ and finish before they are destroyed.
      if (state_ == State::Paused) {
        cancelled_ = true;
        state_ = State::Running;
        handed_over_.notify_all();
        handed_over_.wait(lock, [&] { return state_ == State::Finished; });
      }
    }
    pthread_join(thread_, nullptr);
  }
}

void* resumable_method::thread_main(void* self) {
  static_cast<resumable_method*>(self)->run_body();
  return nullptr;
}

void resumable_method::run_body() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The thread is created before resume sets Running, so the body must not begin until that
    // hand-over.
    handed_over_.wait(lock, [&] { return state_ == State::Running; });
  }
  try {
    body_(*this);
  } catch (...) {
    // An exception leaving a thread's entry function would end the program, so it is kept for
    // resume to rethrow.
    failure_ = std::current_exception();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  state_ = State::Finished;
  handed_over_.notify_all();
}

void resumable_method::start_thread() {
  for (size_t size : kStackSizes) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size);
    const int error = pthread_create(&thread_, &attributes, thread_main, this);
    pthread_attr_destroy(&attributes);
    if (error == 0) {
      thread_started_ = true;
      return;
    }
  }
  throw std::bad_alloc();
}

bool resumable_method::resume() {
  if (state_ == State::Finished) return true;
  if (!thread_started_) start_thread();
  std::unique_lock<std::mutex> lock(mutex_);
  state_ = State::Running;
  handed_over_.notify_all();
  handed_over_.wait(lock, [&] { return state_ != State::Running; });
  if (failure_) {
    // Cleared before the throw, so a failure is reported once and later calls return true.
    std::exception_ptr failure = failure_;
    failure_ = nullptr;
    std::rethrow_exception(failure);
  }
  return state_ == State::Finished;
}

bool resumable_method::pause() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (cancelled_) return false;
  state_ = State::Paused;
  handed_over_.notify_all();
  handed_over_.wait(lock, [&] { return state_ == State::Running; });
  return !cancelled_;
}
