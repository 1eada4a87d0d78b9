#pragma once

// A graph after the whole-graph reductions: the reduction engine that keeps
// the decisions and records, the kernel it left (as sorted adjacency lists
// in kernel numbering), and the bookkeeping that turns covers of the kernel
// into independent sets of the graph.

#include <memory>
#include <vector>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

class reduced_instance {
 public:
  // Reduces the graph of `adj` (taken over) to its kernel; `stop` ends the
  // reductions early (with a larger kernel, still exact).
  reduced_instance(std::vector<std::vector<int>>& adj, const stop_token& stop);

  int graph_vertices() const { return graph_vertices_; }
  int kernel_vertices() const { return static_cast<int>(kernel_.size()); }
  const std::vector<std::vector<int>>& kernel() const { return kernel_; }

  // Size of the independent set of the graph that a kernel cover of
  // `kernel_cover` vertices lifts to, and back: the reductions decided a
  // fixed part of the cover, so the two differ by a constant.
  int set_size_of_kernel_cover(int kernel_cover) const { return offset_ - kernel_cover; }
  int kernel_cover_of_set_size(int set_size) const { return offset_ - set_size; }

  // The independent set of the graph that a complete kernel cover (0 = in
  // the set, 1 = in the cover, one value per kernel vertex) lifts to. Works
  // on the reduction engine, so it may be called once.
  std::vector<bool> lift(const std::vector<int>& kernel_values);

 private:
  int graph_vertices_;
  std::unique_ptr<branch_and_reduce_algorithm> reducer_;
  std::vector<std::vector<int>> kernel_;
  std::vector<int> kernel_to_graph_;
  int offset_ = 0;
};
