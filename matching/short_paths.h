#pragma once

#include "matching/Graph.h"

// Second pre-pass after greedy_init: augments along alternating paths of
// three and five edges while such paths are cheap to find (see
// short_paths.cpp).
// Returns the number of augmentations; g->matched grows by as much.
int augment_short_paths(graph* g);
