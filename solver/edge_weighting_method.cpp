/*
 * Trades covers between one lasting local search and the shared best: a smaller one comes in
 * before the steps, a smaller one goes out after them.
 */
#include "solver/edge_weighting_method.h"

#include <algorithm>

edge_weighting_method::edge_weighting_method(const std::vector<std::vector<int>>& kernel,
                                             const MISConfig& config)
    : search_(kernel, static_cast<uint32_t>(config.seed)) {}

method_state edge_weighting_method::run(long long effort, best_known& best) {
  // With no stored values there is nothing to start from; on equal sizes the search carries on
  // from its own state.
  if (!best.kernel_values.empty() && best.kernel_cover < search_.best_size())
    search_.start_from(best.kernel_values);
  search_.stop = stop_;
  search_.run(effort, best.lower_bound);
  if (search_.best_size() < best.kernel_cover) best.improve_kernel(search_.best_size(), search_.best_values());
  return best.proven() ? method_state::Proven : method_state::Running;
}
