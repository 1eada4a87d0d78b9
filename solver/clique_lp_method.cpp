#include "solver/clique_lp_method.h"

#include <algorithm>
#include <climits>

#include "solver/clique_separation.h"
#include "solver/edge_clique_cover.h"

namespace {

// Rounds of separation, and the cliques each may add (a quarter of the
// vertices, at least a hundred): the first few rounds raise the bound most,
// later ones add rows that slow every iteration.
const int kSeparationRounds = 20;

int cliques_per_round(int vertices) { return std::max(100, vertices / 4); }

}  // namespace

clique_lp_method::clique_lp_method(const std::vector<std::vector<int>>& kernel) : kernel_(kernel) {}

method_state clique_lp_method::run(long long effort, best_known& best) {
  if (!lp_) lp_ = std::make_unique<clique_lp>(static_cast<int>(kernel_.size()), edge_clique_cover(kernel_));
  const long long end = lp_->iterations_spent() + effort;
  for (;;) {
    const long long left = end - lp_->iterations_spent();
    if (left <= 0) break;
    const bool solved = lp_->solve(static_cast<int>(std::min<long long>(left, INT_MAX / 2)));
    if (take_bound(best) == method_state::Proven) return method_state::Proven;
    if (!solved) break;
    if (!separate()) return method_state::Stopped;
  }
  return take_bound(best);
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

method_state clique_lp_method::take_bound(best_known& best) const {
  const int bound = static_cast<int>(kernel_.size()) - lp_->set_bound();
  best.lower_bound = std::max(best.lower_bound, bound);
  return best.proven() ? method_state::Proven : method_state::Running;
}
