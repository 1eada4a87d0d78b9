#include "solver/partition_search_method.h"

#include <algorithm>
#include <cmath>

#include "solver/clique_partition.h"

namespace {

// A turn far from the bound gets this fraction of its budget (a share of
// one half of a round, against the strategy's share of 32).
const long long kFarTurnDivisor = 64;

}  // namespace

partition_search_method::partition_search_method(const std::vector<std::vector<int>>& kernel,
                                                 const std::vector<std::vector<int>>& cliques, uint32_t seed)
    : kernel_(kernel), cliques_(static_cast<int>(cliques.size())), search_(kernel, cliques, seed) {}

std::unique_ptr<partition_search_method> partition_search_method::where_worthwhile(
    const std::vector<std::vector<int>>& kernel, uint32_t seed, const stop_token& stop) {
  // A vertex in a clique of s vertices has s - 1 neighbours at least, so a
  // mean clique size of s (weighted by vertices, no smaller) needs a mean
  // degree of s - 1: sparser kernels are not worth partitioning.
  long long entries = 0;
  for (const auto& list : kernel) entries += static_cast<long long>(list.size());
  const double vertices = static_cast<double>(kernel.size());
  if (kernel.empty() || static_cast<double>(entries) < (kLeastMeanCliqueSize - 1) * vertices) return nullptr;
  std::vector<std::vector<int>> cliques;
  if (!greedy_clique_partition(kernel, cliques, [&stop](long long) { return !stop.requested(); })) return nullptr;
  if (vertices < kLeastMeanCliqueSize * static_cast<double>(cliques.size())) return nullptr;
  return std::make_unique<partition_search_method>(kernel, cliques, seed);
}

// Within a few vertices of the bound: at most the square root of the
// number of cliques, so that a set with a vertex in every clique is a few
// repairs away from the best set known. Never where a bound above the
// partition's is known.
bool partition_search_method::near_bound(const best_known& best) const {
  const int bound = static_cast<int>(kernel_.size()) - cliques_;
  if (best.lower_bound > bound) return false;
  return best.kernel_cover - bound <= std::max(1.0, std::sqrt(static_cast<double>(cliques_)));
}

method_state partition_search_method::run(long long effort, best_known& best) {
  const int n = static_cast<int>(kernel_.size());
  if (!bound_raised_) {
    best.raise_lower_bound(n - cliques_);
    bound_raised_ = true;
  }
  if (best.proven()) return method_state::Proven;
  // A bound above the partition's (proven by another method) says that no
  // independent set meets every clique: the search cannot end the run.
  if (best.lower_bound > n - cliques_) return method_state::Stopped;
  if (!best.kernel_values.empty() && best.kernel_cover < n - search_.best_size()) {
    std::vector<char> in_set(n);
    for (int v = 0; v < n; ++v) in_set[v] = best.kernel_values[v] == 0;
    search_.start_from(in_set);
  }
  if (!near_bound(best)) effort = std::max(1LL, effort / kFarTurnDivisor);
  search_.stop = stop_;
  search_.run(effort, n - best.lower_bound);
  const int cover = n - search_.best_size();
  if (cover < best.kernel_cover) {
    std::vector<int> values(n, 1);
    for (int v : search_.best_set()) values[v] = 0;
    best.improve_kernel(cover, std::move(values));
  }
  return best.proven() ? method_state::Proven : method_state::Running;
}
