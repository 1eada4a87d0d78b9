#include "solver/bnr_method.h"

#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "support/timer.h"

bnr_method::bnr_method(const std::vector<std::vector<int>>& kernel)
    : kernel_(kernel), runner_([this](resumable_method& self) { search(self); }) {}


bnr_method::~bnr_method() = default;

method_state bnr_method::run(long long effort, best_known& best) {
  best_ = &best;
  allotment_ = effort;
  const bool ended = runner_.resume();
  best_ = nullptr;
  if (!ended) return method_state::Running;
  return proven_ ? method_state::Proven : method_state::Stopped;
}

void bnr_method::take_bound(branch_and_reduce_algorithm& engine) {
  if (best_->kernel_cover >= engine.bestCoverSize) return;
  // A cover from another method: its values when it is a kernel cover, and
  // otherwise its size alone, which still cuts the search; the engine's own
  // values are read back only for a cover smaller than this bound.
  engine.bestCoverSize = best_->kernel_cover;
  if (!best_->kernel_values.empty()) engine.bestValues = best_->kernel_values;
  bound_given_ = engine.bestCoverSize;
}

void bnr_method::give_results(const branch_and_reduce_algorithm& engine) {
  best_->raise_lower_bound(engine.rootLowerBound);
  if (engine.bestCoverSize < bound_given_ && engine.bestCoverSize < best_->kernel_cover) {
    std::vector<int> values(engine.bestValues.begin(), engine.bestValues.begin() + kernel_.size());
    best_->improve_kernel(engine.bestCoverSize, std::move(values));
    bound_given_ = engine.bestCoverSize;
  }
}

void bnr_method::search(resumable_method& self) {
  std::vector<std::vector<int>> lists = kernel_;
  const int n = static_cast<int>(lists.size());
  branch_and_reduce_algorithm engine(lists, n);
  engine.stop = stop_;
  // The clique relaxation at the search roots, where it pays (see
  // clique_lp_bound.cpp), but not on the whole kernel: the strategy's clique
  // relaxation method solves that one, and on dense kernels it would take
  // most of the search's first turns.
  engine.CLIQUE_LP = true;
  engine.CLIQUE_LP_AT_TOP = false;
  bound_given_ = engine.bestCoverSize;  // the cover of all vertices
  take_bound(engine);

  timer clock;
  SearchBudget budget(clock, std::numeric_limits<double>::infinity(), allotment_, stop_);
  budget.onEffortLimit = [&](long long spent) {
    spent_ = spent;
    first_path_open_ = budget.firstPathOpen();
    give_results(engine);
    if (!self.pause()) {  // cancelled: end the search here, telling no one
      cancelled_ = true;
      return spent;
    }
    take_bound(engine);
    return spent + allotment_;
  };
  engine.solveWithin(budget);
  if (cancelled_) return;
  spent_ = budget.effort();
  give_results(engine);
  // No kernel cover is smaller than the engine's best, which is now the
  // best known: the engine's own, or another method's it was given.
  proven_ = engine.terminationCause == TerminationCause::Optimal;
  if (proven_) best_->raise_lower_bound(engine.bestCoverSize);
}
