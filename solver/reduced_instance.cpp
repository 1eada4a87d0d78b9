#include "solver/reduced_instance.h"

reduced_instance::reduced_instance(std::vector<std::vector<int>>& adj, const stop_token& stop)
    : graph_vertices_(static_cast<int>(adj.size())), reduced_vertices_(graph_vertices_) {
  reducer_ = std::make_unique<branch_and_reduce_algorithm>(adj, graph_vertices_);
  reducer_->neverRestores = true;  // it only reduces and lifts
  reducer_->stop = &stop;
  reducer_->reduce_until_interrupted();
  kernel_ = reducer_->kernel_lists(kernel_to_graph_);
  kernel_vertices_ = static_cast<int>(kernel_.size());
  // Every vertex is undecided (kernel), decided, or removed by a record; the
  // cover of the graph is the reducer's cover plus the kernel's.
  offset_ = reduced_vertices_ - reducer_->coverSize;
}

std::unique_ptr<reduced_instance> reduced_instance::unreduced(std::vector<std::vector<int>> lists) {
  std::unique_ptr<reduced_instance> instance(new reduced_instance);
  instance->graph_vertices_ = instance->reduced_vertices_ = instance->kernel_vertices_ =
      static_cast<int>(lists.size());
  instance->offset_ = instance->graph_vertices_;
  instance->kernel_ = std::move(lists);
  return instance;
}

std::vector<bool> reduced_instance::lift(const std::vector<int>& kernel_values) {
  std::vector<bool> set(reduced_vertices_, false);
  if (!reducer_) {
    for (size_t i = 0; i < kernel_values.size(); ++i) set[i] = kernel_values[i] == 0;
    return set;
  }
  // The engine's decisions, with the kernel's values for its undecided
  // vertices, lifted through the records from the last one down: a
  // complete cover of the kernel lifts to a complete cover of the graph.
  std::vector<int> values = reducer_->values;
  for (size_t i = 0; i < kernel_values.size(); ++i) values[kernel_to_graph_[i]] = kernel_values[i] == 0 ? 0 : 1;
  reducer_->liftSolution(values);
  for (int v = 0; v < reduced_vertices_; ++v) set[v] = values[v] == 0;
  return set;
}
