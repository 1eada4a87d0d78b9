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
// Adjacency tests use stamp sets, so the order of the edge entries does not
// matter.

#include <vector>

#include "graph/graph_access.h"
#include "ils/candidate_list.h"
#include "ils/mis_permutation.h"
#include "ils/random_functions.h"
#include "support/stop_token.h"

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
  // The search's random source, which the iterated search draws from too.
  random_functions& random() { return random_; }

  // The token that ends make_maximal and direct_improvement early (null:
  // none); the set is then still independent, but may not be maximal or
  // free of swaps, and candidates may be left.
  const stop_token* stop = nullptr;

 private:
  // Tries a (1,2)-swap around solution vertex x and applies one if any
  // exists, chosen at random.
  void examine(NodeID x, graph_access& graph);
  // Puts the one-tight neighbours of x into onetight_buffer and marks them;
  // returns their number t.
  unsigned int collect_onetight_neighbours(NodeID x, graph_access& graph);
  // A random one of the `count` vertices of the t in onetight_buffer that
  // are neither u nor adjacent to u.
  NodeID random_non_neighbour(NodeID u, unsigned int count, unsigned int t, graph_access& graph);
  void swap_out(NodeID x, NodeID u, NodeID w, graph_access& graph);
  static void next_stamp(std::vector<unsigned int>& marks, unsigned int& stamp);
  void add_candidate(NodeID v) {
    if (!candidates.contains(v)) candidates.insert(v);
  }
  void list_all_solution_vertices(graph_access& graph);
  // Polls the stop token every kStepsBetweenStopChecks calls.
  static constexpr unsigned kStepsBetweenStopChecks = 1024;
  bool must_stop() { return (++steps_ % kStepsBetweenStopChecks) == 0 && stop_requested(stop); }
  unsigned steps_ = 0;

  std::vector<NodeID> onetight_buffer;
  // Stamp sets over the vertices: the one-tight neighbours being examined,
  // and the neighbours of the vertex tried among them.
  std::vector<unsigned int> onetight_mark, neighbour_mark;
  unsigned int onetight_stamp = 0, neighbour_stamp = 0;
  candidate_list candidates;
  mis_permutation perm;
  random_functions random_;
};
