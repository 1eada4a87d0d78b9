#pragma once

#include "matching/Graph.h"

// Single-source augmenting-path searches with blossoms, one free vertex
// after the other in increasing order (see blossom_search.cpp). A search
// that fails marks its tree dead for good, so once every free vertex has
// been searched the matching is maximum. The sweep can be run in portions
// between phases; it reads only the mates and the dead marks, not the
// phase state.
struct single_searches;

single_searches* new_single_searches(graph* g);
void delete_single_searches(single_searches* s);

struct sweep_portion {
    long long work;  // edges looked at by the searches that did not fail
    int augmented;   // augmentations found
    bool finished;   // every free vertex searched: the matching is maximum
};

// Searches from the next free vertices until the searches that did not fail
// have looked at `budget` edges, or the sweep is done. Failed searches are
// not charged: their trees die, so together they cost O(m alpha) over the
// whole sweep, and they shrink every later phase. A search that would look
// at more than search_limit edges is cut off and its root skipped; a sweep
// that skipped a root proves nothing.
sweep_portion run_single_searches(single_searches* s, long long budget, long long search_limit);

// The whole sweep in one go, without limits: makes the matching maximum.
void finish_by_single_searches(graph* g);
