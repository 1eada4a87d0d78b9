#include "solver/clique_lp_method.h"

#include <algorithm>

#include "branch_and_reduce/clique_separation.h"
#include "branch_and_reduce/edge_clique_cover.h"

namespace {

// The simplex method runs in steps of this many iterations, whatever the
// budgets: a turn takes steps while its budget lasts (the last one may
// overrun it, and the next turn pays for that), so the LP goes through the
// same steps and reaches the same bound however its turns are cut.
const int kIterationsPerStep = 256;

// Rounds of separation, and the cliques each may add (a quarter of the
// vertices, at least a hundred): the first few rounds raise the bound most,
// later ones add rows that slow every iteration.
const int kSeparationRounds = 20;

// Once the LP's value is known to lie this far above the best set, the
// relaxation will not prove that set maximum (separation lowers it by a
// little), and it goes on at a quarter of its pace, for the bound alone.
const int kHopelessMargin = 2;
const int kHopelessSlowdown = 4;
int cliques_per_round(int vertices) { return std::max(100, vertices / 4); }

}  // namespace

clique_lp_method::clique_lp_method(const std::vector<std::vector<int>>& kernel) : kernel_(kernel) {}

method_state clique_lp_method::run(long long effort, best_known& best) {
  if (!lp_) lp_ = std::make_unique<clique_lp>(static_cast<int>(kernel_.size()), edge_clique_cover(kernel_));
  credit_ += effort;
  while (credit_ > 0) {
    const long long before = lp_->iterations_spent();
    const bool solved = lp_->solve(kIterationsPerStep);
    const long long spent = std::max(1LL, lp_->iterations_spent() - before);
    credit_ -= hopeless_ ? kHopelessSlowdown * spent : spent;
    if (take_bound(best) == method_state::Proven) return method_state::Proven;
    hopeless_ = hopeless_ || cannot_prove(best);
    if (solved && !separate()) return method_state::Stopped;
  }
  return method_state::Running;
}

bool clique_lp_method::separate() {
  if (separation_rounds_ == kSeparationRounds) return false;
  ++separation_rounds_;
  std::vector<std::vector<int>> cuts =
      violated_cliques(kernel_, lp_->primal(), cliques_per_round(static_cast<int>(kernel_.size())));
  if (cuts.empty()) return false;
  lp_->add_cliques(std::move(cuts));
  return true;
}

bool clique_lp_method::cannot_prove(const best_known& best) const {
  const int best_set = static_cast<int>(kernel_.size()) - best.kernel_cover;
  return lp_->feasible_value() >= best_set + kHopelessMargin;
}

method_state clique_lp_method::take_bound(best_known& best) const {
  const int bound = static_cast<int>(kernel_.size()) - lp_->set_bound();
  best.lower_bound = std::max(best.lower_bound, bound);
  return best.proven() ? method_state::Proven : method_state::Running;
}
