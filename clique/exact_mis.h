#pragma once

// The clique solver behind the interface the cover solver's cascade was
// built on: one call, one answer.

#include <cstdint>
#include <vector>

// Solves the independent-set instance given by `adj` (one list per vertex,
// vertices numbered from 0, every edge in both lists).
//
// Returns the vertices of a maximum independent set, each as its number
// plus 1, in the order the search added them. The result is empty when the
// graph has no vertex, when `enforce_limit` is set and the search made more
// than `branch_limit` branchings (a non-empty result is always optimal), and
// when the lists repeat a vertex, name their own vertex or one outside
// 0..n-1; clique_solver (clique/clique_solver.h) tells these cases apart.
std::vector<int> solveMISInstanceWithCliqueSolver(
    const std::vector<std::vector<int>>& adj, int64_t branch_limit,
    bool enforce_limit);
