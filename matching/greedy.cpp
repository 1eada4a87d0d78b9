// Greedy start of the matching.
//
// Vertices are taken in increasing order; an unmatched vertex is matched to
// its first unmatched neighbour in input order. The result is a maximal
// matching, hence at least half of a maximum one, which leaves the later
// passes only the remaining augmentations. Self-loops are never taken: a
// vertex cannot be its own mate.
#include "matching/greedy.h"

void greedy_init(graph* g) {
    node* V = g->node_array;
    for (int v = 0; v < g->n; ++v) {
        if (V[v].mate != NONE) continue;
        const int* nb = neighbours(g, v);
        for (int k = 0, d = degree(g, v); k < d; ++k) {
            int u = nb[k];
            if (V[u].mate == NONE && u != v) {
                match_pair(g, u, v);
                ++g->matched;
                break;
            }
        }
    }
}
