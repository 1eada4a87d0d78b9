#include <limits>

#include "solver/weighted_methods.h"
#include "support/timer.h"

weighted_bnr_method::weighted_bnr_method(const weighted_instance& instance)
    : instance_(instance), runner_([this](resumable_method& self) { search(self); }) {}

weighted_bnr_method::~weighted_bnr_method() = default;

method_state weighted_bnr_method::run(long long effort, weighted_best& best) {
  best_ = &best;
  allotment_ = effort;
  const bool ended = runner_.resume();
  best_ = nullptr;
  if (!ended) return method_state::Running;
  return proven_ ? method_state::Proven : method_state::Stopped;
}

void weighted_bnr_method::search(resumable_method& self) {
  weighted_branch_and_reduce engine(instance_.kernel(), instance_.kernel_weights());
  timer clock;
  SearchBudget budget(clock, std::numeric_limits<double>::infinity(), allotment_);
  budget.onEffortLimit = [&](long long spent) {
    spent_ = spent;
    best_->bound(engine.root_upper_bound());
    if (!self.pause()) {  // cancelled: end the search here, telling no one
      cancelled_ = true;
      return spent;
    }
    return spent + allotment_;
  };
  // The search looks for a set heavier than the best one known now; its
  // answer proves a maximum either way.
  const int64_t lower = best_->kernel_weight;
  const bool found = engine.solve(lower, budget);
  if (cancelled_) return;
  spent_ = budget.effort();
  best_->bound(engine.root_upper_bound());
  if (budget.stopped()) return;
  if (found && engine.best_weight() > best_->kernel_weight)
    best_->improve_kernel(engine.best_weight(), engine.best_set());
  best_->bound(found ? engine.best_weight() : lower);
  proven_ = true;
}
