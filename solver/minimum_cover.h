#pragma once

// The top of coversolve's solver: from the compressed input graph to a
// maximum independent set (the complement of a minimum vertex cover).

#include "graph/compact_graph.h"
#include "support/mis_answer.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// With the interleaved strategy (the default), peels vertices of degree 0
// and 1 on the input itself and splits what is left into connected parts:
// cycles, small parts and bipartite parts are solved at once (the last by
// König's theorem), the others by the reductions and the interleaved exact
// methods, side by side (solver/general_parts.h). With the cascade, runs
// the cascade on the whole input.
// When the context's stop token is set the answer is the best set known,
// completed greedily to a maximal one. A graph whose structures would not
// fit in memory is refused (End::TooLarge) before they are built.
MISAnswer solve_minimum_cover(const compact_graph& graph, MISConfig& config, solve_context& context);

// Adds every vertex without a neighbour in the set, in increasing order.
void complete_to_maximal(const compact_graph& graph, std::vector<bool>& independent_set);
