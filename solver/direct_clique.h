#pragma once

// A maximum clique of the input graph as it is given, by the direct clique
// search (clique/direct_clique_search.h), in the form the driver writes:
// the answer's set marks the clique's vertices. The search stops at an
// interrupt (a signal or the total time limit) with the best clique found,
// marked Interrupted.

#include "graph/compact_graph.h"
#include "support/mis_answer.h"

MISAnswer solve_clique_directly(const compact_graph& graph);
