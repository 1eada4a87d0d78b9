/*
 * Runs a weighted branch and reduce search in turns. paused_search::run lends the turn its
 * allotment and the current best, then resumes the runner; search pauses from inside the budget's
 * effort callback, so its engine and budget live on from one turn to the next.
 */
#include <limits>

#include "solver/weighted_methods.h"
#include "support/timer.h"

weighted_bnr_method::weighted_bnr_method(const weighted_instance& instance)
    : instance_(instance), runner_([this](resumable_method& self) { search(self); }) {}

weighted_bnr_method::~weighted_bnr_method() = default;

method_state paused_search::run(resumable_method& runner, long long effort, weighted_best& current) {
  best = &current;
  allotment = effort;
  const bool ended = runner.resume();
  best = nullptr;
  if (!ended) return method_state::Running;
  return proven ? method_state::Proven : method_state::Stopped;
}

void weighted_bnr_method::search(resumable_method& self) {
  weighted_branch_and_reduce engine(instance_.kernel(), instance_.kernel_weights());
  engine.stop = stop_;
  timer clock;
  SearchBudget budget(clock, std::numeric_limits<double>::infinity(), turn_.allotment, stop_);
  budget.onEffortLimit = [&](long long spent) {
    turn_.spent = spent;
    turn_.best->bound(engine.root_upper_bound());
    if (!self.pause()) {  // cancelled: end the search here, telling no one
      turn_.cancelled = true;
      return spent;
    }
    // The limit is a running total: with 500 spent and an allotment of 200, the next pause is due
    // at 700.
    return spent + turn_.allotment;
  };
  // The search looks for a set heavier than the best one known now; its
  // answer proves a maximum either way.
  const int64_t lower = turn_.best->kernel_weight;
  const bool found = engine.solve(lower, budget);
  if (turn_.cancelled) return;
  weighted_best& best = *turn_.best;
  turn_.spent = budget.effort();
  best.bound(engine.root_upper_bound());
  // A stopped search proves nothing, so it must leave before the bound and the proof are recorded.
  if (budget.stopped()) return;
  if (found && engine.best_weight() > best.kernel_weight) best.improve_kernel(engine.best_weight(), engine.best_set());
  best.bound(found ? engine.best_weight() : lower);
  turn_.proven = true;
}
