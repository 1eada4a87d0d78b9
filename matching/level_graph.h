// The level graph of a phase, read off the levels.
//
// The level step gives a vertex x its first level L + 1 from the vertices
// of level L next to it: over unmatched edges from an even L, over the
// matched edge from an odd L. Every such neighbour is a predecessor of x,
// and nothing else is, so the predecessors of x are exactly its neighbours
// with the level min_level(x) - 1 over an edge of the right kind. A level,
// once given, never changes within a phase, and all vertices of level L
// are known when the step from L runs, so the relation reads the same at
// any later moment. The level step skips erased vertices, and an erased
// predecessor counts as gone, so only vertices not erased are reported.
//
// Edge kinds depend on the mates at the start of the phase. Those change
// only on augmenting paths, whose vertices are erased before the matching
// is flipped (see erase_path), so they hold for every vertex not erased.
#pragma once

#include "matching/Graph.h"

// Calls f(p) for every predecessor p of y that is not erased, in neighbour
// order, until f returns true; returns whether one did.
template <class F>
bool find_pred(const graph* g, int y, F f) {
    const node* V = g->node_array;
    int level = V[y].min_level;
    if (level == 0 || level == NO_LEVEL_YET) return false;
    int mate = V[y].mate;
    if (level % 2 == 0) {
        return mate != NONE && !V[mate].deleted && V[mate].odd_level == level - 1 && f(mate);
    }
    const int* nb = neighbours(g, y);
    for (int k = 0, d = degree(g, y); k < d; ++k) {
        int p = nb[k];
        if (p != mate && !V[p].deleted && V[p].even_level == level - 1 && f(p)) return true;
    }
    return false;
}

// Calls f(w) for every successor w of x that is not erased: the vertices
// that took x as a predecessor when the level step ran from one of x's
// levels (those up to the phase's current level; a level given by a petal
// in the current bridge step has not been stepped from yet).
template <class F>
void for_each_succ(const graph* g, int x, F f) {
    const node* V = g->node_array;
    int mate = V[x].mate;
    int even = V[x].even_level;
    if (even >= 0 && even <= g->level) {
        const int* nb = neighbours(g, x);
        for (int k = 0, d = degree(g, x); k < d; ++k) {
            int w = nb[k];
            if (w != mate && !V[w].deleted && V[w].min_level == even + 1) f(w);
        }
    }
    int odd = V[x].odd_level;
    if (odd >= 0 && odd <= g->level && mate != NONE && !V[mate].deleted &&
        V[mate].min_level == odd + 1)
        f(mate);
}
