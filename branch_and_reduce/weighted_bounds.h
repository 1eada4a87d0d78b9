#pragma once

// Upper bounds on the weight of an independent set.

#include <cstdint>
#include <vector>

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
