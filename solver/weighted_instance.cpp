/*
 * Reduces the graph once, on construction, and turns sets of the remaining kernel back into sets
 * of the graph.
 */
#include "solver/weighted_instance.h"

weighted_instance::weighted_instance(std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                                     const stop_token& stop)
    : graph_vertices_(static_cast<int>(adj.size())), reducer_(adj, weights) {
  reducer_.stop = &stop;
  reducer_.reduce();
  // Must come first: it fills the map that the weights below are picked by.
  kernel_ = reducer_.kernel_lists(kernel_to_graph_);
  kernel_weights_ = reducer_.kernel_weights(kernel_to_graph_);
}

std::vector<bool> weighted_instance::lift(const std::vector<bool>& kernel_set) const {
  std::vector<bool> set(graph_vertices_, false);
  for (size_t i = 0; i < kernel_set.size(); ++i) set[kernel_to_graph_[i]] = kernel_set[i];
  // Only kernel vertices are set so far; the reducer settles those it removed.
  reducer_.lift(set);
  return set;
}
