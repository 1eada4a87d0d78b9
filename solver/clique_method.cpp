/*
 * Runs one clique solver on the kernel over many turns and turns the sets it returns into covers.
 * The solver is built on the first turn and kept, so later turns only raise its limits.
 */
#include "solver/clique_method.h"

#include <algorithm>

clique_method::clique_method(const reduced_instance& instance) : instance_(instance) {}

void clique_method::take(const std::vector<int>& vertices, best_known& best) const {
  const int cover = instance_.kernel_vertices() - static_cast<int>(vertices.size());
  if (cover >= best.kernel_cover) return;
  std::vector<int> values(instance_.kernel_vertices(), 1);
  for (int v : vertices) values[v] = 0;
  best.improve_kernel(cover, std::move(values));
}

method_state clique_method::run(long long effort, best_known& best) {
  if (!solver_) solver_ = std::make_unique<clique_solver>(instance_.kernel());
  budget_ += effort;
  clique_limits limits;
  // Two turns of 100 thus set limits of 100 and then 200.
  limits.effort_budget = budget_;  // counted over every turn
  limits.known_size = std::max(0, instance_.kernel_vertices() - best.kernel_cover);
  limits.stop = stop_;
  const clique_result result = solver_->solve(limits);
  spent_ = result.effort;
  // Comes before the switch, since the optimal case raises the lower bound to a cover that must
  // already count this set.
  take(result.vertices, best);
  switch (result.status) {
    case clique_status::optimal:
      // No set is larger than the best one known now.
      best.raise_lower_bound(best.kernel_cover);
      return method_state::Proven;
    case clique_status::budget_spent:
      return method_state::Running;
    case clique_status::interrupted:
    case clique_status::bad_input:
      break;
  }
  return method_state::Stopped;
}
