#include "solver/clique_cover_method.h"

#include <algorithm>

#include "solver/clique_partition.h"

method_state clique_cover_method::run(long long effort, best_known& best) {
  const int vertices = static_cast<int>(kernel_.size());
  if (!search_) {
    cliques_ = greedy_clique_partition(kernel_);
    search_ = std::make_unique<transversal_search>(kernel_, cliques_);
  }
  // Every kernel cover leaves out at most one vertex of each clique.
  const int fewest_in_cover = vertices - static_cast<int>(cliques_.size());
  best.lower_bound = std::max(best.lower_bound, fewest_in_cover);
  if (best.proven()) return method_state::Proven;
  switch (search_->run(effort)) {
    case transversal_search::outcome::found:
      return take_set(best);
    case transversal_search::outcome::impossible:
      best.lower_bound = std::max(best.lower_bound, fewest_in_cover + 1);
      return best.proven() ? method_state::Proven : method_state::Stopped;
    case transversal_search::outcome::undecided:
      break;
  }
  return method_state::Running;
}

// The set meets the bound of the partition, so it is maximum.
method_state clique_cover_method::take_set(best_known& best) const {
  const int vertices = static_cast<int>(kernel_.size());
  const int cover = vertices - static_cast<int>(search_->set().size());
  if (cover < best.kernel_cover) {
    std::vector<int> values(vertices, 1);
    for (int v : search_->set()) values[v] = 0;
    best.improve_kernel(cover, std::move(values));
  }
  best.lower_bound = std::max(best.lower_bound, best.kernel_cover);
  return method_state::Proven;
}
