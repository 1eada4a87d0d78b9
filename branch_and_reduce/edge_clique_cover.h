#pragma once

// A cover of a graph's edges by maximal cliques: every edge lies in at least
// one of them, and every vertex too (a vertex without neighbours is a clique
// of its own). An independent set has at most one vertex in each, so the
// cliques are the rows of the clique relaxation (clique_lp.h), which is much
// tighter than the edge relaxation on graphs with dense, overlapping
// communities.
//
// Greedy: the vertices are taken in order of increasing degree, and every
// edge uv not yet covered seeds a clique {u, v}; it grows by the common
// neighbour that covers the most edges not yet covered (the one of lower
// degree on a tie) until no vertex sees all its members, so each clique is
// maximal. The cover is a function of the graph alone.

#include <vector>

// `adj`: sorted, simple adjacency lists. Each clique is sorted.
std::vector<std::vector<int>> edge_clique_cover(const std::vector<std::vector<int>>& adj);
