#pragma once

#include "matching/Graph.h"

// Makes the matching maximum by one augmenting-path search with blossoms
// from every free vertex in turn (see blossom_search.cpp). Runs in
// O(m alpha) per augmentation found plus O(m alpha) for all the searches
// that fail together; the phases call it only when their last phase could
// not prove the matching maximum. Expects the phase state reset.
void finish_by_single_searches(graph* g);
