#pragma once

// Paths of degree-two vertices contracted on the compressed input, before
// the reduction engine builds its lists and records for a part.
//
// In a part of minimum degree two (what the peel leaves), the vertices of
// degree two form chains c1 .. cL between two ends u and w of higher degree
// (u next to c1, w next to cL). With k = floor(L / 2), every independent
// set has at most k chain vertices more than the contracted graph allows:
//   L even: the chain goes and u and w become adjacent;
//   L odd:  c1 stays, adjacent to u and w, and c2 .. cL go.
// Lifting a set of the contracted graph takes, for an even chain, c2, c4,
// .. cL when u is in the set and c1, c3, .. c(L-1) otherwise; for an odd
// chain, c3, c5, .. cL when c1 is in the set and c2, c4, .. c(L-1)
// otherwise. Either way the chain adds k vertices, so the lifted set is
// maximum when the contracted one is. A chain whose ends are the same
// vertex is left as it is.
//
// This is what repeated degree-two folds do to a chain, at a fraction of
// the cost: one pass over the part, no record per fold. On sparse graphs
// most of what the peel leaves lies on such chains. A stop ends the search
// for chains early; those found are contracted.

#include <cstddef>
#include <vector>

#include "graph/compact_graph.h"
#include "solver/graph_parts.h"
#include "support/stop_token.h"

class contracted_part {
 public:
  // Contracts the chains of part p of `parts` (a part of `graph` in which
  // every vertex has at least two neighbours); `stop` (null: none) ends
  // the search for chains early.
  contracted_part(const compact_graph& graph, const graph_parts& parts, int p, const stop_token* stop = nullptr);

  // The contracted graph (sorted, simple rows), its vertices numbered in
  // the order of their places in the part. Handed over once.
  compact_graph take_graph() { return std::move(graph_); }
  int vertices() const { return static_cast<int>(kept_.size()); }
  // Vertices of the part that the contraction took out.
  int removed() const { return part_size_ - vertices(); }
  // Cover vertices the chains add to any cover of the contracted graph,
  // and set vertices to any independent set (the same number).
  int chain_cover() const { return chain_cover_; }
  int set_share() const { return chain_cover_; }
  // The set of the part (by places) that a set of the contracted graph
  // lifts to.
  std::vector<bool> lift(const std::vector<bool>& set) const;

 private:
  struct chain {
    int u, w;      // the ends (places in the part)
    size_t first;  // c1 .. cL at chain_vertices_[first .. first + L)
    int length;
  };
  // Records the chains of `part` (the part by places); returns the chain of
  // every place (negative for a vertex on none, or on one left as it is).
  std::vector<int> find_chains(const compact_graph& part, const stop_token* stop);
  void build_graph(const compact_graph& part, const std::vector<int>& chain_of);

  int part_size_;
  std::vector<chain> chains_;
  std::vector<int> chain_vertices_;
  std::vector<int> kept_;  // place in the part of each contracted vertex
  compact_graph graph_;
  int chain_cover_ = 0;
};
