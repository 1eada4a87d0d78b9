#include <algorithm>

#include "solver/weighted_methods.h"

weighted_local_search_method::weighted_local_search_method(const weighted_instance& instance,
                                                           const MISConfig& config)
    : search_(instance.kernel(), instance.kernel_weights(), static_cast<uint32_t>(config.seed)),
      first_iterations_(config.ils_iterations) {}

method_state weighted_local_search_method::run(long long effort, weighted_best& best) {
  // Continue from the best set known when another method found it.
  if (!best.kernel_set.empty() && best.kernel_weight > search_.best_weight()) search_.start_from(best.kernel_set);
  // The first turn makes at least the configured number of iterations, as
  // the unweighted local search start does.
  if (spent_ == 0) effort = std::max<long long>(effort, first_iterations_);
  search_.stop = stop_;
  search_.run(effort);
  spent_ += effort;
  if (search_.best_weight() > best.kernel_weight) best.improve_kernel(search_.best_weight(), search_.best_set());
  return method_state::Running;
}
