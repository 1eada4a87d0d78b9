#include "app/interruption.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <sys/time.h>
#include <unistd.h>

namespace {

// The handler may run on any thread of the process, so everything it shares
// is atomic (and lock-free).

// The signal that raised the request, 0 while none did. Written only by the
// handler, read after the solver returned.
std::atomic<int> raised_by{0};

// The exit status of a stop while reading, -1 outside the reading.
std::atomic<int> reading_exit_status{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read by the signal handler");

std::atomic<const char*> temporary_file{nullptr};

std::atomic<stop_token*> watched[kMaxWatchedSolves];
static_assert(std::atomic<stop_token*>::is_always_lock_free, "read by the signal handler");
static_assert(std::atomic<const char*>::is_always_lock_free, "read by the signal handler");

const char* cause_of(int signal_number) {
  switch (signal_number) {
    case 0: return nullptr;
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGALRM: return "the total time limit";
    default: return "a signal";
  }
}

// Only async-signal-safe calls from here on: write, _exit, unlink, raise.
void write_text(const char* text) {
  const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;  // nothing to be done when standard error is gone
}

[[noreturn]] void stop_reading(int signal_number) {
  write_text("coversolve: stopped by ");
  write_text(cause_of(signal_number));
  write_text(" while reading the graph; no cover written\n");
  _exit(reading_exit_status);
}

void stop_watched_solves() {
  for (std::atomic<stop_token*>& slot : watched)
    if (stop_token* stop = slot.load()) stop->request();
}

void on_signal(int signal_number) {
  if (reading_exit_status >= 0) stop_reading(signal_number);
  if (raised_by != 0 && signal_number != SIGALRM) {
    // The user insists: stop now, with the status of the signal, leaving
    // no partial solution file behind.
    if (const char* path = temporary_file.load()) unlink(path);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return;
  }
  int none = 0;
  raised_by.compare_exchange_strong(none, signal_number);
  stop_watched_solves();
}

// Interrupted system calls are resumed, except while the graph is read: a
// read that waits for input then returns, so that the handler runs even
// where it is deferred until the call returns (as under ThreadSanitizer).
void handle_all(bool restart) {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) sigaction(signal_number, &action, nullptr);
}

void set_alarm(double seconds) {
  struct itimerval when = {};
  const double kLongest = 1e9;  // about 31 years: as good as no limit
  if (seconds > kLongest) seconds = kLongest;
  if (seconds > 0) {
    when.it_value.tv_sec = static_cast<time_t>(seconds);
    when.it_value.tv_usec = static_cast<suseconds_t>((seconds - when.it_value.tv_sec) * 1e6);
    if (when.it_value.tv_sec == 0 && when.it_value.tv_usec == 0) when.it_value.tv_usec = 1;
  }
  setitimer(ITIMER_REAL, &when, nullptr);
}

}  // namespace

void install_interrupt_handlers() {
  handle_all(true);
  std::signal(SIGPIPE, SIG_IGN);
}

void arm_total_time_limit(double seconds) {
  if (seconds > 0) set_alarm(seconds);
}

void disarm_total_time_limit() { set_alarm(0); }

void begin_reading(int exit_status) {
  handle_all(false);
  reading_exit_status = exit_status;
  // A request that came before the reading began ends it at once too.
  if (raised_by != 0) stop_reading(raised_by);
}

void end_reading() {
  reading_exit_status = -1;
  handle_all(true);
}

void set_temporary_file(const char* path) { temporary_file.store(path); }

void watch_for_signals(stop_token& stop) {
  for (std::atomic<stop_token*>& slot : watched) {
    stop_token* empty = nullptr;
    if (slot.compare_exchange_strong(empty, &stop)) break;
  }
  // A signal that came before is meant for this solve too.
  if (raised_by != 0) stop.request();
}

void unwatch(stop_token& stop) {
  for (std::atomic<stop_token*>& slot : watched) {
    stop_token* watched_stop = &stop;
    slot.compare_exchange_strong(watched_stop, nullptr);
  }
}

const char* interrupt_cause() { return cause_of(raised_by); }
