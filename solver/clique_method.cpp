#include "solver/clique_method.h"

clique_method::clique_method(const reduced_instance& instance,
                             const std::vector<std::vector<int>>* graph)
    : instance_(instance), graph_(graph) {}

int clique_method::set_size_of(int kernel_cover) const {
  return graph_ ? instance_.set_size_of_kernel_cover(kernel_cover) : instance_.kernel_vertices() - kernel_cover;
}

int clique_method::kernel_cover_of(int set_size) const {
  return graph_ ? instance_.kernel_cover_of_set_size(set_size) : instance_.kernel_vertices() - set_size;
}

void clique_method::take(const std::vector<int>& vertices, best_known& best) const {
  const int cover = kernel_cover_of(static_cast<int>(vertices.size()));
  if (cover >= best.kernel_cover) return;
  if (graph_) {
    std::vector<bool> set(lists().size(), false);
    for (int v : vertices) set[v] = true;
    best.improve_graph(cover, std::move(set));
  } else {
    std::vector<int> values(lists().size(), 1);
    for (int v : vertices) values[v] = 0;
    best.improve_kernel(cover, std::move(values));
  }
}

method_state clique_method::run(long long effort, best_known& best) {
  if (!solver_) solver_ = std::make_unique<clique_solver>(lists());
  budget_ += effort;
  clique_limits limits;
  limits.effort_budget = budget_;  // counted over every turn
  limits.known_size = std::max(0, set_size_of(best.kernel_cover));
  limits.stop = stop_;
  const clique_result result = solver_->solve(limits);
  spent_ = result.effort;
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
