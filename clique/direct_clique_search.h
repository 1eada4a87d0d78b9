#pragma once

// Maximum clique of a graph as it is given, sparse or dense, without
// building its complement.
//
// The graph is oriented along a degeneracy ordering (degeneracy_order.h).
// A greedy clique and a short local search give the first best; then every
// vertex whose core number is below the best size is out of the search for
// good, and the boundary moves up the ordering as the best grows. What is
// left is searched one of two ways, chosen by its measured density:
//  - by vertex: each vertex's later neighbours form a subproblem of at most
//    core-number size, peeled to the vertices of large enough degree inside
//    it, bounded by a greedy colouring, and only if that fails searched by
//    the clique solver (clique_solver.h) in bit rows of its own;
//  - whole: the clique solver searches the whole remaining graph in one set
//    of bit rows.
// Either way the clique solver's bounds and layout do the hard work.
//
// Like the clique solver, a search runs in rounds: `solve` continues where
// the last call stopped, within the limits given (counted over every call),
// and stops promptly once the limits' stop token is set. A run that no budget and no
// interrupt cut short does the same work and gives the same clique on every
// machine. Nothing is written to standard output; progress lines go through
// support/progress.h.
//
// The header is the table of contents: each group of members names the
// file that implements it.

#include <cstdint>
#include <memory>
#include <vector>

#include "clique/bit_rows.h"
#include "clique/clique_solver.h"
#include "clique/degeneracy_order.h"
#include "graph/compact_graph.h"

enum class direct_clique_mode {
  by_density,  // chosen from the remaining graph's size and density
  by_vertex,   // always one subproblem per vertex
  whole        // always the whole remaining graph at once
};

// Switches for tests and benchmarks; the defaults are the search.
struct direct_clique_settings {
  direct_clique_mode mode = direct_clique_mode::by_density;
  bool heuristic = true;  // the greedy clique and the local search
};

class direct_clique_search {
 public:
  // `graph` must outlive the search; it is read, never copied.
  explicit direct_clique_search(const compact_graph& graph, direct_clique_settings settings = {});
  direct_clique_search(const direct_clique_search&) = delete;
  direct_clique_search& operator=(const direct_clique_search&) = delete;

  // Runs (or continues) the search within `limits`: the budgets count the
  // clique solver's branchings and the effort of all of it, over every
  // call. The result's vertices are the largest clique found (caller's
  // numbers, increasing), empty when none beats the known size.
  clique_result solve(const clique_limits& limits = {});

  // The mode the search chose (by_vertex or whole), once it has started.
  direct_clique_mode chosen_mode() const { return mode_; }

 private:
  enum class stage { not_started, searching, finished };

  const compact_graph& graph_;
  direct_clique_settings settings_;
  progress_log quiet_;                  // the log of a call that gives none
  progress_log* progress_ = &quiet_;    // that of the running call
  stage stage_ = stage::not_started;
  direct_clique_mode mode_ = direct_clique_mode::by_density;
  degeneracy_order order_;
  std::vector<int> best_;  // best clique found, caller's numbers
  int floor_ = 0;          // size to beat: best found or known size

  // Work of this object (list entries read, bits set, words scanned), and
  // what the clique solvers it ran spent; the current solver counts its own.
  int64_t work_ = 0;
  static constexpr int64_t kWorkPerEffortUnit = 256;
  int64_t finished_effort_ = 0;
  int64_t finished_branchings_ = 0;
  int64_t current_effort_ = 0;  // of the solver at work, as it last said
  int64_t current_branchings_ = 0;
  int64_t effort() const;
  int64_t branchings() const;

  int best_size() const { return static_cast<int>(best_.size()); }
  void take_clique_of_positions(const std::vector<int>& positions);
  void start();
  void choose_mode();

  // -------------------------------------------------------------------
  // Initial clique: clique_heuristic.cpp
  // -------------------------------------------------------------------
  void greedy_by_degeneracy();
  std::vector<int> greedy_clique_from(int p, std::vector<int>& scratch);
  void improve_by_swaps();
  bool swap_once(std::vector<int>& count, std::vector<int64_t>& index_sum);
  std::vector<int> greedy_clique_among(const std::vector<int>& vertices);

  // -------------------------------------------------------------------
  // Searches of the clique solver, by vertex or whole: direct_clique_search.cpp
  // -------------------------------------------------------------------
  // The solver at work and how its vertices map to positions; it lives
  // across calls of solve while its search is unfinished.
  std::unique_ptr<clique_solver> solver_;
  std::vector<int> solver_positions_;
  int solver_root_ = -1;  // the subproblem's own vertex; -1 for the whole graph
  int cursor_ = 0;        // by vertex: one above the next position to examine

  std::unique_ptr<clique_solver> make_solver(const std::vector<std::vector<int>>& lists) const;
  clique_status run_solver(const clique_limits& limits);
  clique_status search_whole(const clique_limits& limits);
  clique_status search_by_vertex(const clique_limits& limits);
  bool out_of_budget(const clique_limits& limits) const;

  // -------------------------------------------------------------------
  // Subproblem of one vertex: vertex_subproblem.cpp
  // -------------------------------------------------------------------
  // Its vertices (positions, increasing), local index i for
  // sub_vertices_[i]; rows of local indices; `alive_` the vertices the
  // peeling kept.
  std::vector<int> sub_vertices_;
  bit_rows sub_rows_;
  std::vector<uint64_t> alive_;
  int alive_count_ = 0;

  bool subproblem_may_beat(int p);
  void load_subproblem(int p);
  void peel_below(int degree);
  int greedy_colour_count();
  std::vector<std::vector<int>> alive_lists();
};

// One call: a maximum clique of `graph` within `limits`.
clique_result find_maximum_clique(const compact_graph& graph, const clique_limits& limits = {});
