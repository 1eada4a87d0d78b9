#pragma once

#include "matching/Graph.h"

// Labels the connected components and counts the free vertices of each.
// An augmenting path joins two free vertices of one component, and
// augmenting never frees a vertex, so a component left with fewer than two
// free vertices is finished for good: the phases leave it alone.
void find_components(graph* g);

// Whether the free vertex x may still lie on an augmenting path, as far as
// its component's free vertices tell (always true before find_components).
inline bool may_augment(const graph* g, int x) {
    return g->component == nullptr || g->component_free[g->component[x]] >= 2;
}

// Records that an augmenting path joined two free vertices of x's component.
inline void note_augmented(graph* g, int x) {
    if (g->component != nullptr) g->component_free[g->component[x]] -= 2;
}
