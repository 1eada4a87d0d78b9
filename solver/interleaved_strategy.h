#pragma once

// The default strategy of coversolve. The whole graph is reduced once, and
// then the local search and the exact methods that apply (the clique cover
// search and branch-and-reduce on the kernel; the clique solver on the
// kernel and on the whole graph, when they are small enough) take turns in
// rounds whose budgets double, each counted in the method's own units of
// work (iterations, list entries, search nodes, branchings). The searches
// that can tell how far they are from a proof (the open branches at their
// top) steer the budgets: the one whose proof is nearest gets more, those
// further off less. The local
// search gives the first cover and keeps improving it; the best cover any
// method found is the bound of every other from its next turn on, and the
// first proof ends the run. So the run costs a small constant factor more
// than the fastest method alone would, without knowing in advance which one
// that is, and since no budget is a time, the answer depends on the graph,
// the seed and the options only: never on the machine or its load.

#include <vector>

#include "support/mis_answer.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// A maximum independent set of the graph of `adj` (taken over), or the best
// set known when the context's stop token is set. `reported_cover_offset`
// is added to the cover sizes of the context's progress lines (the cover
// decided before).
MISAnswer solve_interleaved(std::vector<std::vector<int>>& adj, MISConfig& config, solve_context& context,
                            int reported_cover_offset = 0);
