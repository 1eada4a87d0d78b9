#pragma once

// Rounds of degree-two folds on a compressed graph, before the reduction
// engine builds its own structures for it.
//
// A vertex v with exactly two neighbours a and b: when a and b are
// adjacent, v belongs to some maximum independent set and a and b to the
// cover; otherwise some maximum set holds v or both a and b, so the three
// merge into one vertex r (in the set: a and b; out: v), and the set is one
// vertex smaller. Folds whose closed neighbourhoods {v, a, b} are pairwise
// disjoint do not disturb each other (each v keeps its two neighbours, and
// no a, b pair becomes adjacent), so a whole round of them is made in one
// pass that builds the folded graph, with no record per fold. Merges bring
// new vertices down to degree two, so rounds follow one another while each
// still removes at least one vertex in a hundred (their cost stays linear
// in the size of the graph); the engine folds what they leave. A stop ends
// the rounds.

#include <vector>

#include "graph/compact_graph.h"
#include "support/stop_token.h"

class disjoint_folds {
 public:
  // Folds `graph` in place; `stop` (null: none) ends the rounds.
  explicit disjoint_folds(compact_graph& graph, const stop_token* stop = nullptr);

  // Vertices of the lists before the rounds that they took out.
  int removed() const { return removed_; }
  // Cover vertices the rounds add to any cover of the folded graph, and set
  // vertices to any independent set (one a fold).
  int cover() const { return cover_; }
  int set_share() const { return removed_ - cover_; }
  // The set of the graph before the rounds that a set of the folded graph
  // lifts to; maximum when that one is.
  std::vector<bool> lift(std::vector<bool> set) const;

 private:
  struct fold {
    int v, a, b;
    bool triangle;  // a and b adjacent: v in the set, both of them out
  };
  struct round {
    std::vector<fold> folds;
    std::vector<int> number;  // per vertex before: its vertex after (r for a and b), or -1
  };
  // One round on `graph`; returns the vertices it removed.
  int fold_round(compact_graph& graph);

  std::vector<round> rounds_;
  int removed_ = 0, cover_ = 0;
  // Scratch of the rounds: a graph, and per vertex whether a fold of the
  // round claimed it and what it merges with.
  compact_graph spare_;
  std::vector<char> claimed_;
  std::vector<int> merged_with_;
};
