#pragma once

// Exact branch-and-reduce for the maximum-weight independent set. Every
// search node reduces its graph with the weighted rules (weighted_reducer),
// splits what is left into connected components, bounds each by a weighted
// clique cover and the LP, and branches on a vertex of largest degree: into
// the set (its neighbours out) or out of it. Each node works on a copy of
// its graph, renumbered, so that a node is self-contained and its answer
// lifts through its own reducer; nodes shrink fast, and the copy costs no
// more than the reductions do.
//
// A node is asked for a set heavier than a threshold and answers with a
// maximum set or with "none heavier": the threshold carries the bound of
// the search down the tree. Components are solved one after another, each
// with the threshold that the others' bounds leave it. The bounds: a
// weighted clique cover, the LP (after the LP reduction, half the weight
// left), and where neither prunes, cliques charged their lightest vertex
// with the LP on the rest.

#include <cstdint>
#include <vector>

#include "branch_and_reduce/search_budget.h"
#include "branch_and_reduce/weighted_reducer.h"
#include "graph/vertex_weights.h"

class weighted_branch_and_reduce {
 public:
  // `adj`: sorted, simple lists; both are copied.
  weighted_branch_and_reduce(const std::vector<std::vector<int>>& adj, const vertex_weights& weights);

  // Looks for an independent set heavier than `lower`. True: best_set() is
  // a maximum independent set, heavier than `lower`. False: none is
  // heavier than `lower` (a proof that a set of that weight is maximum), or
  // the budget stopped the search first (budget.stopped()).
  bool solve(int64_t lower, SearchBudget& budget);
  const std::vector<bool>& best_set() const { return best_set_; }
  int64_t best_weight() const { return best_weight_; }
  // No independent set weighs more (known after the root's reductions).
  int64_t root_upper_bound() const { return root_upper_bound_; }
  long long nodes() const { return nodes_; }

  // Which rules the nodes apply (tests switch them off one by one).
  weighted_rules rules;
  // Whether the nodes use the clique cover bound, and the cliques-and-LP
  // bound (weighted_bounds.h).
  bool use_clique_cover_bound = true;
  bool use_clique_lp_bound = true;
  // The token that ends the reductions and bounds of a node early (null:
  // nothing does); give the budget the same one, which ends the search.
  const stop_token* stop = nullptr;

 private:
  using lists = std::vector<std::vector<int>>;
  // A graph of the search: lists, weights and the LP flow it inherits.
  struct node_graph {
    lists adj;
    vertex_weights weights;
    edge_flows flows;
  };
  bool reduce_and_solve(node_graph& graph, int64_t lower, std::vector<bool>& set, int64_t& value);
  bool solve_kernel(const node_graph& kernel, int64_t lower, int64_t lp_bound, std::vector<bool>& set,
                    int64_t& value);
  bool solve_components(const node_graph& kernel, const std::vector<std::vector<int>>& components,
                        int64_t lower, std::vector<bool>& set, int64_t& value);
  bool branch(const node_graph& graph, int64_t lower, int64_t upper, std::vector<bool>& set, int64_t& value);
  int64_t upper_bound(const lists& adj, const vertex_weights& weights);

  lists adj_;
  vertex_weights weights_;
  SearchBudget* budget_ = nullptr;
  std::vector<bool> best_set_;
  int64_t best_weight_ = 0;
  int64_t root_upper_bound_ = INT64_MAX;
  long long nodes_ = 0;
  int depth_ = 0;
};
