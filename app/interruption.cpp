#include "app/interruption.h"

#include <csignal>
#include <sys/time.h>

#include "support/interrupt.h"

namespace {

// The signal that raised the request, 0 while none did. Written only by the
// handler, read after the solver returned.
volatile std::sig_atomic_t raised_by = 0;

void on_signal(int signal_number) {
  if (interrupt_requested() && signal_number != SIGALRM) {
    // The user insists: stop now, with the status of the signal.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return;
  }
  if (raised_by == 0) raised_by = signal_number;
  request_interrupt();
}

void handle(int signal_number) {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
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
  handle(SIGINT);
  handle(SIGTERM);
  handle(SIGALRM);
}

void arm_total_time_limit(double seconds) {
  if (seconds > 0) set_alarm(seconds);
}

void disarm_total_time_limit() { set_alarm(0); }

const char* interrupt_cause() {
  switch (raised_by) {
    case 0: return nullptr;
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGALRM: return "the total time limit";
    default: return "a signal";
  }
}
