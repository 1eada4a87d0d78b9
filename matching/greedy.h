#pragma once

#include "matching/Graph.h"

// Greedy start: every unmatched vertex, in increasing order, takes its
// first unmatched neighbour.
void greedy_init(graph* g);
