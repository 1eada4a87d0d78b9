#pragma once

// Exact maximum independent set of a small graph, found as a maximum clique
// of its complement by a branch-and-bound search with colouring bounds, an
// incremental bound and failed-set reasoning over the colour classes.

#include <cstdint>
#include <vector>

// Solves the independent-set instance given by `adj` (one sorted list per
// vertex, vertices numbered from 0, every edge in both lists).
//
// Returns the vertices of a maximum independent set, each as its number
// plus 1, in the order the search added them. The result is empty when the
// graph has no vertex, and also when `enforce_limit` is set and the search
// made more than `branch_limit` branchings: a non-empty result is always
// optimal. Lists holding a repeated vertex, their own vertex or a vertex
// outside 0..n-1 print "Wrong number of edges!!" and end the process with
// status 1.
std::vector<int> solveMISInstanceWithCliqueSolver(
    const std::vector<std::vector<int>>& adj, int64_t branch_limit,
    bool enforce_limit);

// Resets the solver's tables and counters; every run starts with it.
void nullout();
