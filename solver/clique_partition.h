#pragma once

// A partition of a graph's vertices into cliques, as few as a greedy method
// finds. An independent set has at most one vertex in each clique, so the
// number of cliques bounds the independence number from above; on graphs
// built from constraint problems (one clique per variable or per clause) the
// bound is often exact, and an independent set with a vertex in every
// clique is then a maximum one.
//
// The method, in three passes:
// 1. Cliques of three or more vertices, grown from the vertices of lowest
//    degree first (a low-degree vertex has few cliques to belong to, so it
//    chooses first). A clique grows from its seed by the candidates with the
//    most neighbours among the other candidates.
// 2. The vertices left over, in the same way, keeping cliques of any size.
// 3. Singletons are dissolved where a swap allows it: {v} merges into a
//    clique C that v sees except for one member x, when x fits into another
//    clique.
//
// The partition is a function of the graph alone.

#include <vector>

#include "support/stop_token.h"

// `adj`: sorted, simple adjacency lists. Returns the cliques; every vertex
// is in exactly one. Once `stop` is set the method returns early, with
// cliques that leave vertices out and are of no further use.
std::vector<std::vector<int>> greedy_clique_partition(const std::vector<std::vector<int>>& adj,
                                                      const stop_token* stop = nullptr);
