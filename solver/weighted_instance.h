#pragma once

// A weighted graph after the whole-graph weighted reductions: the reducer
// that keeps the decisions and records, the kernel it left (sorted lists
// and current weights, kernel numbering), and the bookkeeping between sets
// of the kernel and sets of the graph.

#include <cstdint>
#include <vector>

#include "branch_and_reduce/weighted_reducer.h"

class weighted_instance {
 public:
  // Reduces the graph of `adj` (taken over) to its kernel; `stop` ends the
  // reductions early, leaving a larger kernel.
  weighted_instance(std::vector<std::vector<int>>& adj, const vertex_weights& weights, const stop_token& stop);

  int graph_vertices() const { return graph_vertices_; }
  int kernel_vertices() const { return static_cast<int>(kernel_.size()); }
  const std::vector<std::vector<int>>& kernel() const { return kernel_; }
  const vertex_weights& kernel_weights() const { return kernel_weights_; }
  // A kernel set of weight x lifts to a graph set of weight offset() + x.
  int64_t offset() const { return reducer_.offset(); }

  // The independent set of the graph that a kernel set (one flag a kernel
  // vertex) lifts to.
  std::vector<bool> lift(const std::vector<bool>& kernel_set) const;

 private:
  int graph_vertices_;
  weighted_reducer reducer_;
  std::vector<int> kernel_to_graph_;
  std::vector<std::vector<int>> kernel_;
  vertex_weights kernel_weights_;
};
