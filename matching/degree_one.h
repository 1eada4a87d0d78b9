#pragma once

#include "matching/Graph.h"

// Improves a maximal matching by the degree-one rule: see degree_one.cpp.
// Returns the number of pairs the rule fixed; g->matched is kept exact and
// the matching stays maximal.
int match_degree_one(graph* g);
