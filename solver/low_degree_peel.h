#pragma once

// Peeling of vertices of degree 0 and 1 on the compressed input, before any
// heavier structure is built. An isolated vertex belongs to some maximum
// independent set, and so does a vertex with a single neighbour (swap the
// neighbour out for it), so taking them over and over, and putting each
// pendant vertex's neighbour into the cover, is exact. It costs linear time
// and about nine bytes a vertex; trees and long paths vanish completely,
// and sparse inputs lose their fringes before the reduction engine builds
// its lists and arrays for what is left.

#include <cstdint>
#include <vector>

#include "graph/compact_graph.h"

// Decision of the peel for every input vertex.
enum class peel_state : int8_t { Undecided, InSet, InCover };

std::vector<peel_state> peel_low_degree(const compact_graph& graph);

// The undecided vertices (ascending) and the number of edges among them.
struct peel_remainder {
  std::vector<int> vertices;
  long long edges = 0;
};
peel_remainder remainder_of(const compact_graph& graph, const std::vector<peel_state>& state);

// Adjacency lists of the graph induced by `remainder.vertices`, renumbered
// 0..k-1 in their order (sorted and simple, as the engine needs them).
std::vector<std::vector<int>> remainder_lists(const compact_graph& graph,
                                              const peel_remainder& remainder);
