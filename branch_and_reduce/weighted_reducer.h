#pragma once

// Data reductions for the maximum-weight independent set problem (and so
// the minimum-weight vertex cover). One reducer holds one graph: static
// sorted adjacency lists, a current weight and a state per vertex. Every
// rule decides vertices (into the set or the cover) or removes them with a
// record that decides them once the rest is solved, and may lower weights;
// what is left undecided is the kernel.
//
// The rules keep one invariant: the best set of the graph weighs `offset()`
// more than the best set of the kernel under the current weights, and
// `lift` turns any independent set of the kernel into one of the graph
// that weighs exactly that much more (under the original weights). So a
// maximum set of the kernel lifts to a maximum set of the graph.
//
// The header is the table of contents: each group names its file.

#include <cstdint>
#include <vector>

#include "graph/vertex_weights.h"
#include "support/stop_token.h"

// Which rules `reduce` applies.
struct weighted_rules {
  bool neighbourhood = true;  // neighbourhood removal (and isolated vertices)
  bool simplicial = true;     // simplicial vertices and their weight transfer
  bool domination = true;
  bool twins = true;
  bool lp = true;
};

// Flow on the arcs left u -> right v of the LP's network, one entry for
// each entry v of the list of u (see weighted_lp_reduction.cpp).
using edge_flows = std::vector<std::vector<int64_t>>;

class weighted_reducer {
 public:
  // `adj`: sorted, simple adjacency lists (taken over); `weights`: one
  // non-negative weight a vertex. `flows`, when not empty, is a flow to
  // start the LP from (taken over): one that was maximum on a larger graph
  // needs only a few augmenting paths on this one.
  weighted_reducer(std::vector<std::vector<int>>& adj, const vertex_weights& weights, edge_flows flows = {});

  // Applies the rules to a fixed point, or until `stop` is set.
  void reduce(const weighted_rules& rules = {});
  // The token that ends the reductions early (null: nothing does); the
  // kernel is then larger, and as exact.
  const stop_token* stop = nullptr;

  int64_t offset() const { return offset_; }
  int kernel_vertices() const { return undecided_; }
  // Work done so far, in list entries and flow steps (for effort budgets).
  long long work() const { return work_; }
  // An upper bound on the kernel's best set from the last LP pass, when
  // that pass saw the kernel as it is now (and fixed nothing); -1 otherwise.
  int64_t lp_upper_bound() const { return lp_bound_valid_ ? lp_bound_ : -1; }

  // The kernel: undecided vertices renumbered from 0 in increasing order,
  // their lists and their current weights.
  std::vector<std::vector<int>> kernel_lists(std::vector<int>& kernel_to_graph);
  vertex_weights kernel_weights(const std::vector<int>& kernel_to_graph) const;
  // The LP's last flow on the kernel's arcs, aligned with kernel_lists
  // (empty when the LP never ran).
  edge_flows kernel_flows(const std::vector<int>& kernel_to_graph) const;

  // `set` (one entry per graph vertex) holds an independent set of the
  // kernel on the kernel's vertices; fills in every other vertex.
  void lift(std::vector<bool>& set) const;

 private:
  enum class state : int8_t { Undecided, InSet, InCover, Removed };

  // State and decisions: weighted_reducer.cpp
  std::vector<std::vector<int>> adj_;  // static; dead entries dropped lazily
  edge_flows flow_;                    // aligned with adj_, or empty
  vertex_weights weight_;              // current weights
  std::vector<state> state_;
  std::vector<int> degree_;            // undecided neighbours
  int undecided_;
  int64_t offset_ = 0;
  long long work_ = 0;

  // A vertex removed by a rule, decided by the vertices of `members` once
  // they are. Simplicial: in the set unless one of them is. Twin: in the
  // set when members[0] is.
  struct record {
    enum class kind : int8_t { Simplicial, Twin } kind;
    int vertex;
    std::vector<int> members;
  };
  std::vector<record> records_;

  // Vertices to look at again, each at most once in the queue.
  std::vector<int> queue_;
  std::vector<bool> queued_;

  const std::vector<int>& neighbours(int v);  // undecided neighbours, compacting the list
  bool undecided(int v) const { return state_[v] == state::Undecided; }
  void mark_dirty(int v);
  void mark_neighbours_dirty(int v);
  void remove(int v, state decision);
  void take(int v);                          // into the set, its neighbours into the cover
  void set_weight(int v, int64_t weight);    // lowers a weight; 0 sends v to the cover

  // Local rules on one vertex: weighted_local_rules.cpp
  std::vector<int> mark_;  // stamp per vertex
  int stamp_ = 0;
  weighted_rules rules_;
  bool reduce_vertex(int v);
  bool neighbourhood_removal(int v);
  bool closed_neighbourhood_rules(int v);
  void transfer_simplicial(int v);
  void run_local_rules();

  // Twins (same open neighbourhood): weighted_twin_reduction.cpp
  bool twin_reduction();

  // LP reduction by a maximum flow: weighted_lp_reduction.cpp
  int64_t lp_bound_ = 0;
  bool lp_bound_valid_ = false;
  bool lp_reduction();
};
