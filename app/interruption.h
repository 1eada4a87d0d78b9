#pragma once

#include "support/stop_token.h"

// Turns SIGINT, SIGTERM, SIGHUP and the end of the total time budget into a
// stop request of the running solves (their stop tokens, see
// support/stop_token.h), so that coversolve stops promptly and still prints
// the best cover it knows.

// Installs the handlers, and ignores SIGPIPE so that writing to a closed
// pipe fails the write (which the driver reports) instead of ending the
// process silently. A second SIGINT, SIGTERM or SIGHUP after the first ends
// the process at once, as if no handler were installed, after removing the
// temporary solution file if one is being written.
void install_interrupt_handlers();

// The solves whose tokens the handlers set: a solve is watched from
// `watch_for_signals` until `unwatch`; the token must live that long.
// Up to kMaxWatchedSolves at a time (a further one is not watched).
const int kMaxWatchedSolves = 16;
void watch_for_signals(stop_token& stop);
void unwatch(stop_token& stop);

// Watches a solve for as long as it lives.
class watched_solve {
 public:
  explicit watched_solve(stop_token& stop) : stop_(stop) { watch_for_signals(stop_); }
  ~watched_solve() { unwatch(stop_); }
  watched_solve(const watched_solve&) = delete;
  watched_solve& operator=(const watched_solve&) = delete;

 private:
  stop_token& stop_;
};

// Raises the stop request after `seconds` of wall-clock time (from now);
// nothing for a value of 0 or below.
void arm_total_time_limit(double seconds);
void disarm_total_time_limit();

// While the graph is read there is no cover to print: a signal or the end
// of the total time limit then ends the process at once with `exit_status`,
// after the line "coversolve: stopped by <cause> while reading the graph; no
// cover written" on standard error.
void begin_reading(int exit_status);
void end_reading();

// The temporary file that a second signal removes before the process ends
// (null: none). The text must stay valid until it is replaced or cleared.
void set_temporary_file(const char* path);

// What raised the request: "SIGINT", "SIGTERM", "SIGHUP", "the total time
// limit", or nullptr when nothing did.
const char* interrupt_cause();
