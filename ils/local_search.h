#pragma once

// Two-improvement local search on an independent set. A (1,2)-swap takes a
// vertex x out of the set and puts two of its neighbours u, w in; it is
// possible exactly when u and w are one-tight (x is their only neighbour in
// the set) and not adjacent to each other, and it grows the set by one. The
// search keeps a list of solution vertices still worth examining and ends
// when the list is empty; since a swap around x can only appear after a
// neighbour of one of x's one-tight neighbours left the set, re-listing
// exactly those vertices after every removal (update_candidates) means no
// listed swap is missed. Free vertices that appear on the way are added at
// random, so the set stays maximal.
//
// The adjacency test of a pair is a merge of two sorted lists, so the graph's
// edge entries must be stored in ascending order of target.

#include <vector>

#include "graph/graph_access.h"
#include "ils/candidate_list.h"
#include "ils/mis_permutation.h"

class local_search {
 public:
  virtual ~local_search() = default;

  // Binds the search to the graph and takes the starting set from its
  // partition indices; every solution vertex becomes a candidate.
  void preprocess_graph(graph_access& graph);

  // Adds random free vertices until none is left.
  void make_maximal(graph_access& graph);

  // Runs (1,2)-swaps until the candidate list is empty. With hold_back set,
  // held_vertex (a solution vertex) is examined once, after every other
  // candidate.
  void direct_improvement(graph_access& graph, bool hold_back, NodeID held_vertex);

  // After x left the set: lists again the solution vertices next to x's
  // one-tight neighbours, the only ones that may have gained a swap.
  void update_candidates(NodeID x, graph_access& graph);

  mis_permutation& permutation() { return perm; }
  candidate_list& candidate_set() { return candidates; }

 private:
  // Tries a (1,2)-swap around solution vertex x and applies a random one of
  // the valid pairs.
  void examine(NodeID x, graph_access& graph);
  void add_candidate(NodeID v) {
    if (!candidates.contains(v)) candidates.insert(v);
  }
  void list_all_solution_vertices(graph_access& graph);

  std::vector<NodeID> onetight_buffer;
  std::vector<NodeID> neighbour_buffer;
  candidate_list candidates;
  mis_permutation perm;
  unsigned int onetight_count = 0;
  unsigned int neighbour_count = 0;
};
