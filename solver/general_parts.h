#pragma once

// The parts of a graph that need the reduction engine and the exact
// methods, solved side by side. Each part is reduced on its own; a kernel
// that falls apart is split again, its easy pieces (cycles, small and
// bipartite ones) solved at once and the rest handed to the methods apart.
// The pieces then take turns in shared rounds of the interleaved strategy:
// in every round each open piece gets that round's budgets, so one hard
// piece never starves the others, and a piece proven is lifted and its
// memory released at once. Every budget is counted in units of work, so
// the answer depends on the graph, the seed and the options only.

#include <vector>

#include "graph/compact_graph.h"
#include "solver/graph_parts.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// Adds a maximum independent set of each of the parts `general` of `parts`
// (parts of `graph`) to `independent_set`; true when all are proven. When
// the context's stop token is set, every part gets the best set known for
// it. `decided_cover` is the cover decided before, for the context's
// progress lines.
bool solve_general_parts(const compact_graph& graph, const graph_parts& parts, const std::vector<int>& general,
                         const MISConfig& config, solve_context& context, std::vector<bool>& independent_set,
                         long long decided_cover);
