#pragma once

// --answer=clique: a maximum clique of the input graph, found on the graph
// as it is by the direct clique search (clique/direct_clique_search.h); no
// complement is built. The complement path, a maximum independent set of
// the complement by the same solver as the cover, stays beside it for the
// tests that hold the two against each other.

#include <vector>

#include "graph/compact_graph.h"
#include "support/mis_answer.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// What solves the complement: the cover solver, or a stand-in in tests.
using CliqueSubsolver = MISAnswer (*)(const compact_graph& graph, MISConfig& config, solve_context& context);

// The answer's set marks the clique's vertices. The search stops when the
// context's stop token is set (a signal or the total time limit) with the
// best clique it has found, marked Interrupted; a graph whose search
// structures would not fit in the memory left is refused (End::TooLarge).
// Its progress lines go to the context's log.
MISAnswer solve_clique(const compact_graph& graph, solve_context& context);

// The same through the complement, solved by `solve`. Vertices without a
// neighbour are left out of the complement (they are in no clique of two),
// so it is built on the others only; a complement too large for the memory
// left is refused (End::TooLarge) before it is built.
MISAnswer solve_clique_through_complement(const compact_graph& graph, MISConfig& config, solve_context& context,
                                          CliqueSubsolver solve);

// True when `members` is a clique of `graph`: every two of them adjacent.
bool is_clique(const compact_graph& graph, const std::vector<bool>& members);
// A vertex outside the clique adjacent to all of its members, or -1: a
// maximum clique has none.
int find_clique_extension(const compact_graph& graph, const std::vector<bool>& members);
