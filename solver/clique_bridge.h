#pragma once

#include <vector>

#include "graph/graph_access.h"
#include "support/stop_token.h"

// Uses the exact maximum-clique solver as an independent-set solver. Each
// function fills `result` (all false on entry, one entry per vertex) with a
// maximum independent set and returns true, or returns false and leaves
// `result` untouched when the solver gave up at its branch limit. With
// enforce_limit false the solver always answers. Lists that repeat a vertex
// or name their own vertex, and a `result` entry already set, are defects
// of the caller: the function writes one line to standard error ("Wrong
// number of edges!!" or "ERROR! solution vector was not false!") and ends
// the program with status 1.

// `stop` stops the solver early (it then returns false too).

// On a graph given as graph_access (a kernel); branch limit 50000.
bool getMISClique(graph_access& graph, std::vector<bool>& result, bool enforce_limit, const stop_token* stop);

// On a graph given as adjacency lists (the whole input); branch limit 100000.
bool getMISCliqueInitial(std::vector<std::vector<int>>& adj, std::vector<bool>& result, bool enforce_limit,
                         const stop_token* stop);

// True when the graph is small enough for the clique solver fallbacks
// (fewer than 3000 vertices).
bool canSolveClique(graph_access& graph);
