#pragma once

#include "matching/Graph.h"

// Turns the matching that greedy_init made into a maximum one: the
// degree-one rule and the short augmenting paths first, which settle most
// vertices cheaply, then the phases of max_match. Once g->stop is set it
// returns, as max_match does, with a valid matching.
void complete_maximum_matching(graph* g);
