#include "solver/reduced_instance.h"

reduced_instance::reduced_instance(std::vector<std::vector<int>>& adj, const stop_token& stop)
    : graph_vertices_(static_cast<int>(adj.size())) {
  reducer_ = std::make_unique<branch_and_reduce_algorithm>(adj, graph_vertices_);
  reducer_->neverRestores = true;  // it only reduces and lifts
  reducer_->stop = &stop;
  reducer_->reduce_until_interrupted();
  kernel_ = reducer_->kernel_lists(kernel_to_graph_);
  // Every vertex is undecided (kernel), decided, or removed by a record; the
  // cover of the graph is the reducer's cover plus the kernel's.
  offset_ = graph_vertices_ - reducer_->coverSize;
}

std::vector<bool> reduced_instance::lift(const std::vector<int>& kernel_values) {
  std::vector<bool> set(graph_vertices_, false);
  for (size_t i = 0; i < kernel_values.size(); ++i) set[kernel_to_graph_[i]] = kernel_values[i] == 0;
  reducer_->extend_finer_is(set);
  return set;
}
