#include "solver/edge_weighting_method.h"

#include <algorithm>
#include <cmath>

edge_weighting_method::edge_weighting_method(const std::vector<std::vector<int>>& kernel,
                                             const MISConfig& config)
    : search_(kernel, static_cast<uint32_t>(config.seed)) {}

method_state edge_weighting_method::run(long long effort, best_known& best) {
  if (!best.kernel_values.empty() && best.kernel_cover < search_.best_size())
    search_.start_from(best.kernel_values);
  search_.run(effort, best.lower_bound);
  if (search_.best_size() < best.kernel_cover) best.improve_kernel(search_.best_size(), search_.best_values());
  return best.proven() ? method_state::Proven : method_state::Running;
}

// Measured on the public PACE instances and on random sparse graphs: about
// a nanosecond per candidate and four per list entry, and on large graphs
// more for the uncovered edges, whose number grows with the graph, and for
// the cache misses of its random accesses.
double edge_weighting_method::microseconds_per_step(const std::vector<std::vector<int>>& kernel) {
  long long entries = 0;
  for (const auto& list : kernel) entries += static_cast<long long>(list.size());
  const double mean_degree = kernel.empty() ? 0 : static_cast<double>(entries) / static_cast<double>(kernel.size());
  const int candidates = edge_weighting_search::leaving_candidates(static_cast<int>(kernel.size()));
  return 0.05 + 0.001 * candidates + 0.004 * mean_degree + 0.01 * std::sqrt(static_cast<double>(kernel.size()));
}
