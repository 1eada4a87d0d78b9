#pragma once

// Limits of one search and the reason it ended.
//
// A search stops at the first of: a stop request (the solve's stop token,
// see support/stop_token.h), the effort limit, or the wall-clock limit of
// the steady-clock timer. Effort counts work in units that do not depend on the
// machine (search nodes and reduction work, see `chargeEffort` in the
// engine), so a run under an effort limit alone is exactly reproducible.
//
// The engine that `solve` was called on owns the budget; the component
// engines of its decompositions search on the same budget, so they share
// the deadline and the effort left, and a stop anywhere ends the whole
// search with one cause, set once.

#include <functional>
#include <limits>

#include "support/stop_token.h"
#include "support/timer.h"

enum class TerminationCause {
  None,         // the search has not ended (or never ran)
  Optimal,      // searched to the end: the best cover is a minimum cover
  TimeLimit,    // the wall-clock limit was reached
  EffortLimit,  // the effort limit was reached
  Interrupted,  // the stop token was set
};

const char* terminationCauseName(TerminationCause cause);

class SearchBudget {
 public:
  static constexpr long long kNoEffortLimit = std::numeric_limits<long long>::max();

  // A search without a stop token (null) is stopped by its limits alone.
  SearchBudget(const timer& clock, double timeLimit, long long effortLimit = kNoEffortLimit,
               const stop_token* stop = nullptr)
      : clock_(clock), timeLimit_(timeLimit), effortLimit_(effortLimit), stop_(stop) {}

  // Called when the effort limit is reached, by a caller that wants to
  // continue the search later instead of ending it: it may hold the search
  // where it is for a while (a strategy that interleaves methods does) and
  // returns the new effort limit; a limit not above the effort spent ends
  // the search.
  std::function<long long(long long effort)> onEffortLimit;

  // True once the search has to stop; the first call that finds a limit
  // reached fixes the cause.
  bool mustStop() {
    if (cause_ != TerminationCause::None) return true;
    if (stop_requested(stop_))
      cause_ = TerminationCause::Interrupted;
    else if (effort_ >= effortLimit_ && !extendEffortLimit())
      cause_ = TerminationCause::EffortLimit;
    else if (stop_requested(stop_))  // raised while the search was paused
      cause_ = TerminationCause::Interrupted;
    else if (timeLimit_ <= clock_.elapsed())
      cause_ = TerminationCause::TimeLimit;
    return cause_ != TerminationCause::None;
  }
  bool stopped() const { return cause_ != TerminationCause::None; }

  // The same for the wall clock and interrupts alone, for long loops inside
  // one rule: the effort is only counted between nodes, and looking at it
  // there would pause an interleaved search in the middle of a rule.
  bool outOfTime() {
    if (cause_ != TerminationCause::None) return true;
    if (stop_requested(stop_))
      cause_ = TerminationCause::Interrupted;
    else if (timeLimit_ <= clock_.elapsed())
      cause_ = TerminationCause::TimeLimit;
    return cause_ != TerminationCause::None;
  }

  // A search node and the reduction work done for it (vertices and
  // constraints examined, LP and connectivity search steps, cycle lengths):
  // one unit per node plus one per kWorkPerUnit steps of work, which keeps
  // effort roughly in step with time on graphs large and small.
  static constexpr long long kWorkPerUnit = 256;
  void chargeNode(long long work) {
    nodes_++;
    work_ += work;
    effort_ = nodes_ + work_ / kWorkPerUnit;
  }
  long long effort() const { return effort_; }
  long long nodes() const { return nodes_; }
  long long work() const { return work_; }

  TerminationCause cause() const { return cause_; }

  // Nodes of the search's first path that are still open: the path from
  // the root that always takes the first branch (into a shrunk engine too).
  // The search dives down it first; then every subtree hanging off it that
  // is done closes one of its nodes, from the bottom up, so that the count
  // falls steadily towards 0 while the search closes in on its end.
  int firstPathOpen() const { return firstPathOpen_; }
  void openFirstPathNode() { firstPathOpen_++; }
  void closeFirstPathNode() { firstPathOpen_--; }

 private:
  bool extendEffortLimit() {
    if (!onEffortLimit) return false;
    effortLimit_ = onEffortLimit(effort_);
    return effortLimit_ > effort_;
  }

  const timer& clock_;
  double timeLimit_;
  long long effortLimit_;
  const stop_token* stop_;
  long long effort_ = 0, nodes_ = 0, work_ = 0;
  int firstPathOpen_ = 0;
  TerminationCause cause_ = TerminationCause::None;
};
