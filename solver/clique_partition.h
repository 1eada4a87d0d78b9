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
// The partition is a function of the graph alone. Its work is near-linear
// in the size of the graph: see clique_partition.cpp.

#include <functional>
#include <vector>

// Called with the list entries scanned since the call before, every few
// thousand of them; false abandons the partition.
using partition_work_check = std::function<bool(long long entries)>;

// `adj`: sorted, simple adjacency lists. Fills `cliques` (every vertex in
// exactly one) and returns true, or returns false as soon as `check` does.
bool greedy_clique_partition(const std::vector<std::vector<int>>& adj, std::vector<std::vector<int>>& cliques,
                             const partition_work_check& check);
// The same, never abandoned.
std::vector<std::vector<int>> greedy_clique_partition(const std::vector<std::vector<int>>& adj);
