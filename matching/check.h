#pragma once

#include <string>

#include "matching/Graph.h"

// Checks in O(n + m) that the mates form a matching of g: symmetric, never
// a vertex's own mate, always an edge of the graph, and g->matched pairs in
// all. Returns an empty string when all holds, else what is wrong.
std::string check_matching(const graph* g);
