#pragma once

#include <vector>

#include "support/mis_config.h"
#include "support/stop_token.h"
#include "graph/graph_access.h"

// Solves `graph` exactly with branch-and-reduce, started from the best set
// of an iterated local search. The local search runs first (bounded by the
// configuration) and leaves its best set in the partition indices of
// `graph`; `time_limit_seconds` bounds only the exact search after it.
//
// Returns true when the search finished in time: the vertices of a maximum
// independent set are then set to true in `result` (no entry is cleared).
// Returns false, leaving `result` unchanged, when the limit was reached or
// `stop` was set; after an interruption the partition indices hold
// the better of the local search's set and the best one the search found.
bool getMISBnR(graph_access& graph, std::vector<bool>& result, double time_limit_seconds,
               MISConfig& configuration, const stop_token* stop);
