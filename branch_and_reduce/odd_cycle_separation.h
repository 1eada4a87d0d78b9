#pragma once

// Odd cycles that cut off a fractional point of the clique relaxation: for
// LP values x, odd cycles C of the graph with
//
//   sum_{v in C} x_v > (|C| - 1) / 2,
//
// which an independent set never exceeds, and which the relaxation may then
// add as rows (clique_lp.h). Exact for a given source vertex: with edge
// lengths 1 - x_u - x_v (clamped at zero), a cycle violates its row by
// (1 - length) / 2, so the shortest closed walk of odd length through v,
// found as the shortest path from v's even copy to its odd copy in the
// bipartite double cover of the graph, is of length below one whenever
// some odd cycle through v is violated. A simple odd cycle is cut out of
// that walk (no longer than it), and out of each shorter and shorter walk
// the search took for the shortest before it, which gives several cycles
// for one search; the violated ones are kept, most violated first, without
// repeats.

#include <vector>

// `adj`: sorted, simple adjacency lists; `x` one value per vertex. At most
// `limit` cycles, each listed in order around it. Adds the list entries the
// searches read to `*entries_read` when given.
std::vector<std::vector<int>> violated_odd_cycles(const std::vector<std::vector<int>>& adj,
                                                  const std::vector<double>& x, int limit,
                                                  long long* entries_read = nullptr);

// A simple odd cycle cut out of a closed walk of odd length (its vertices
// in order, the first not repeated at the end), every one of its edges an
// edge of the walk.
std::vector<int> simple_odd_cycle(std::vector<int> walk);
