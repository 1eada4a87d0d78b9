#pragma once

// The strategy for weighted graphs: a minimum-weight vertex cover as the
// complement of a maximum-weight independent set. The whole graph is
// reduced once by the weighted rules, and then the weighted methods take
// turns in rounds whose budgets double, as in the unweighted strategy: the
// weighted local search, the clique partition bound with its search, the
// maximum-weight clique solver on the kernel and on the graph (when they
// are small), and weighted branch-and-reduce on the kernel.
//
// The unweighted methods without a weighted form are not run: the low-
// degree peel (a pendant vertex may be lighter than its neighbour), the
// fold, unconfined, packing, funnel and desk reductions, the cycle and
// propagation bounds, the unweighted clique solver's failed-set reasoning,
// and two methods with no weighted form here: the edge-weighting local
// search (the weighted local search takes its place) and the clique
// relaxation (weighted branch-and-reduce bounds by cliques and the LP).

#include "graph/compact_graph.h"
#include "graph/vertex_weights.h"
#include "support/mis_answer.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// A maximum-weight independent set of the graph, or the heaviest set known
// when the run is interrupted; `cover_weight` holds the weight of its cover.
MISAnswer solve_minimum_weight_cover(const compact_graph& graph, const vertex_weights& weights,
                                     MISConfig& config, solve_context& context);
