#include "solver/local_search_method.h"

#include <algorithm>
#include <limits>

#include "graph/adjacency.h"
#include "ils/ils.h"

local_search_method::local_search_method(const std::vector<std::vector<int>>& kernel,
                                         const MISConfig& config)
    : config_(config) {
  build_graph_access(kernel, graph_);
  // Bounded by its iterations; a time bound only when the user set one.
  if (!config_.time_limit_set) config_.time_limit = std::numeric_limits<double>::infinity();
}

method_state local_search_method::run(long long effort, best_known& best) {
  // Start from the best cover known when it is a kernel cover (the search
  // keeps its own otherwise).
  if (!best.kernel_values.empty())
    for (NodeID v = 0; v < graph_.node_count(); ++v) graph_.set_partition_index(v, best.kernel_values[v] == 0 ? 1 : 0);
  // Each turn draws from a random sequence of its own, derived from the
  // seed: the same seed gives the same turns, and no turn repeats another.
  MISConfig turn = config_;
  turn.seed = config_.seed + turns_++;
  ils search;
  search.stop = stop_;
  long long iterations_wanted = effort;
  // The first turn makes the configured number of iterations, as the
  // local-search start of every other strategy does (more than a first
  // round's budget): on many kernels the exact methods only finish once the
  // local search's cover is optimal. A piece of a kernel that fell apart is
  // configured with its share of that start.
  if (turns_ == 1) iterations_wanted = config_.ils_iterations;
  const unsigned int iterations = static_cast<unsigned int>(std::min<long long>(iterations_wanted, 1u << 30));
  search.perform_ils(turn, graph_, iterations);
  spent_ += iterations;

  std::vector<int> values(graph_.node_count());
  int cover = 0;
  for (NodeID v = 0; v < graph_.node_count(); ++v) cover += values[v] = graph_.partition_index(v) == 1 ? 0 : 1;
  if (cover < best.kernel_cover) best.improve_kernel(cover, std::move(values));
  return method_state::Running;
}
