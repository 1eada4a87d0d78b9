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
  // The graph of `lists` as its own kernel, without reducing it: a part of
  // a kernel, which the reductions have already left as it is.
  static std::unique_ptr<reduced_instance> unreduced(std::vector<std::vector<int>> lists);

  // The graph whose sets the instance counts may be larger than the one it
  // reduced: `vertices` more, folded away before, which add `set_share`
  // vertices to every maximum set. graph_vertices() and the set sizes below
  // count them from then on; lift() still answers for the graph reduced.
  void count_vertices_folded_before(int vertices, int set_share) {
    graph_vertices_ += vertices;
    offset_ += set_share;
  }

  int graph_vertices() const { return graph_vertices_; }
  int kernel_vertices() const { return kernel_vertices_; }
  const std::vector<std::vector<int>>& kernel() const { return kernel_; }
  // Hands the kernel's lists to a caller that solves its parts apart;
  // kernel() is empty from then on, and everything else stays.
  std::vector<std::vector<int>> take_kernel() { return std::move(kernel_); }

  // Size of the independent set of the graph that a kernel cover of
  // `kernel_cover` vertices lifts to, and back: the reductions decided a
  // fixed part of the cover, so the two differ by a constant.
  int set_size_of_kernel_cover(int kernel_cover) const { return offset_ - kernel_cover; }
  int kernel_cover_of_set_size(int set_size) const { return offset_ - set_size; }

  // The independent set of the graph reduced that a complete kernel cover
  // (0 = in the set, 1 = in the cover, one value per kernel vertex) lifts
  // to.
  std::vector<bool> lift(const std::vector<int>& kernel_values);

 private:
  reduced_instance() = default;

  int graph_vertices_ = 0;
  int reduced_vertices_ = 0;
  int kernel_vertices_ = 0;
  std::unique_ptr<branch_and_reduce_algorithm> reducer_;  // none when unreduced
  std::vector<std::vector<int>> kernel_;
  std::vector<int> kernel_to_graph_;
  int offset_ = 0;
};
