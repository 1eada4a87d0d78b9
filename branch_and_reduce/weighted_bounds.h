#pragma once

// Upper bounds on the weight of an independent set.

#include <cstdint>
#include <vector>

#include "branch_and_reduce/weighted_reducer.h"
#include "graph/vertex_weights.h"

// Weighted clique cover: the vertices, heaviest first, each join a clique
// of earlier vertices that they see all of, or start a new one. A set has
// at most one vertex in each clique, so it weighs at most the sum of the
// cliques' first (heaviest) vertices. `adj`: sorted, simple lists.
int64_t clique_cover_bound(const std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                           long long& work);

// The cliques of that cover, each with its heaviest vertex first.
std::vector<std::vector<int>> weighted_clique_cover(const std::vector<std::vector<int>>& adj,
                                                    const vertex_weights& weights);

// Cliques and the LP together: cliques of three or more vertices, found
// greedily through each vertex in turn (heaviest first) among the vertices
// with weight left, are each charged the least weight y left among their
// members, which is taken off every member; then the LP relaxation bounds
// what is left of the weights. A set holds at most one vertex of a clique,
// so it loses at most y there: the charges plus the LP bound every set.
// Where the LP alone counts half the weight of a clique, this counts its
// lightest member once, which on sparse graphs with triangles is often a
// much tighter bound. `flows`: a maximum flow of the LP on `weights`
// (aligned with the lists), to start from; may be empty. When `stop` is
// set before the LP is done, the weight left bounds the rest.
int64_t clique_lp_bound(const std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                        const edge_flows& flows, long long& work, const stop_token* stop = nullptr);
