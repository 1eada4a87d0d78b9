#include <algorithm>

#include "branch_and_reduce/weighted_bounds.h"
#include "solver/clique_partition.h"
#include "solver/transversal_search.h"
#include "solver/weighted_methods.h"

namespace {

int64_t heaviest_sum(const std::vector<std::vector<int>>& cliques, const vertex_weights& weights) {
  int64_t sum = 0;
  for (const auto& clique : cliques) {
    int64_t heaviest = 0;
    for (int v : clique) heaviest = std::max(heaviest, weights[v]);
    sum += heaviest;
  }
  return sum;
}

}  // namespace

weighted_clique_cover_method::weighted_clique_cover_method(const weighted_instance& instance)
    : instance_(instance) {
  const auto& kernel = instance.kernel();
  const vertex_weights& weights = instance.kernel_weights();
  // Two partitions, the tighter bound counts: the unweighted one (fewest
  // cliques) and the weighted one (heaviest vertices first).
  std::vector<std::vector<int>> cliques = greedy_clique_partition(kernel);
  std::vector<std::vector<int>> weighted = weighted_clique_cover(kernel, weights);
  if (heaviest_sum(weighted, weights) < heaviest_sum(cliques, weights)) cliques = std::move(weighted);
  bound_ = heaviest_sum(cliques, weights);

  // The heaviest vertices of every clique, and the graph they induce.
  std::vector<int> renamed(kernel.size(), -1);
  for (const auto& clique : cliques) {
    int64_t heaviest = 0;
    for (int v : clique) heaviest = std::max(heaviest, weights[v]);
    cliques_.emplace_back();
    for (int v : clique)
      if (weights[v] == heaviest) {
        renamed[v] = static_cast<int>(heaviest_.size());
        cliques_.back().push_back(renamed[v]);
        heaviest_.push_back(v);
      }
  }
  heaviest_lists_.resize(heaviest_.size());
  for (size_t i = 0; i < heaviest_.size(); ++i) {
    for (int u : kernel[heaviest_[i]])
      if (renamed[u] >= 0) heaviest_lists_[i].push_back(renamed[u]);
    std::sort(heaviest_lists_[i].begin(), heaviest_lists_[i].end());
  }
  search_ = std::make_unique<transversal_search>(heaviest_lists_, cliques_);
}

weighted_clique_cover_method::~weighted_clique_cover_method() = default;

long long weighted_clique_cover_method::effort_spent() const { return search_->effort_spent(); }

method_state weighted_clique_cover_method::run(long long effort, weighted_best& best) {
  best.bound(bound_);
  if (best.proven()) return method_state::Proven;
  switch (search_->run(effort)) {
    case transversal_search::outcome::found: {
      std::vector<bool> set(instance_.kernel_vertices(), false);
      for (int i : search_->set()) set[heaviest_[i]] = true;
      if (bound_ > best.kernel_weight) best.improve_kernel(bound_, std::move(set));
      return method_state::Proven;
    }
    case transversal_search::outcome::impossible:
      // Every set misses the heaviest vertices of some clique, and weights
      // are whole numbers.
      best.bound(bound_ - 1);
      return best.proven() ? method_state::Proven : method_state::Stopped;
    case transversal_search::outcome::undecided:
      break;
  }
  return method_state::Running;
}
