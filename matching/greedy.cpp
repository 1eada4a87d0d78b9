// Greedy start of the matching.
//
// Vertices are taken in increasing order; an unmatched vertex is matched to
// its first unmatched neighbour in input order. The result is a maximal
// matching, hence at least half of a maximum one, which leaves the phase
// search only the remaining augmentations. Self-loops are never taken: a
// vertex cannot be its own mate.
#include "matching/greedy.h"

void greedy_init(graph* g) {
    for (int i = 0; i < g->n; ++i) {
        node* v = &g->node_array[i];
        if (v->mate != nullptr) continue;
        for (int k = 0; k < v->neighbours.count; ++k) {
            node* u = v->neighbours.items[k];
            if (u->mate == nullptr && u != v) {
                u->mate = v;
                v->mate = u;
                ++g->matched;
                break;
            }
        }
    }
}
