// Augmentation along alternating paths of three and five edges, before the
// phases.
//
// After the greedy start the matching is maximal, so the shortest
// augmenting paths have three edges: a free vertex a, a matched neighbour
// b, b's mate c, and a free neighbour d of c other than a. Flipping the
// path (a-b and c-d matched, b-c no longer) grows the matching by one. When
// no such path starts at a, a five-edge path a-b=c-d=e-f is tried: d a
// neighbour of c other than b, e its mate, f a free neighbour of e. The
// vertices are distinct because a and f are free and the others are two
// different matched pairs. The first phases of the search would find such
// paths too, but each only after building its levels from every free
// vertex across the whole graph; this pass goes straight from the free
// vertices and leaves the phases far fewer paths to find.
//
// Any flipped path leaves a valid matching, so the pass can be greedy and
// stop anywhere; the phases afterwards make the matching maximum. It runs
// in O(m): each vertex c keeps (in a scan array of the pass) the length of
// the prefix of its neighbour list that holds no free candidate d any more,
// and the prefix that holds no d whose mate has one; every search
// resumes there. A vertex once matched stays matched, so the first prefix
// only loses candidates; the searching vertex a itself is no candidate
// either, and the scans that pass it during its own search do not come back
// to it later. The second prefix may skip a d whose mate gains a free
// neighbour through a later flip. Missing such paths is harmless: the
// phases find them.
#include "matching/short_paths.h"


namespace {

struct short_paths {
    graph* g;
    node* V;
    int* free_scan;  // per vertex: neighbours before this index offer no free d
    int* far_scan;   // per vertex: neighbours before this index offer no d=e-f
    int searching = NONE;  // the free vertex a of the current search

    // A free neighbour of c that is still a candidate, or NONE; moves c's
    // scan past the neighbours that are not.
    int free_neighbour(int c) {
        const int* nb = neighbours(g, c);
        int d = degree(g, c);
        while (free_scan[c] < d) {
            int x = nb[free_scan[c]];
            if (V[x].mate == NONE && x != searching) return x;
            ++free_scan[c];
        }
        return NONE;
    }

    // A neighbour d of c, other than c's mate, whose mate e has a free
    // candidate neighbour f: the far half d=e-f of a five-edge path through
    // c. Moves c's second scan past the neighbours that offer none.
    bool far_half(int c, int* d, int* e, int* f) {
        const int* nb = neighbours(g, c);
        for (int deg = degree(g, c); far_scan[c] < deg; ++far_scan[c]) {
            int x = nb[far_scan[c]];
            if (x == c || x == V[c].mate || V[x].mate == NONE) continue;
            int y = free_neighbour(V[x].mate);
            if (y != NONE) {
                *d = x;
                *e = V[x].mate;
                *f = y;
                return true;
            }
        }
        return false;
    }

    // Flips a-b=c-d into a=b-c=d.
    void flip(int a, int b, int c, int d) {
        match_pair(g, a, b);
        match_pair(g, c, d);
        ++g->matched;
    }

    // Looks for a path a-b=c-d from the free vertex a; true when it flipped one.
    bool augment_from(int a) {
        const int* nb = neighbours(g, a);
        int deg = degree(g, a);
        for (int k = 0; k < deg; ++k) {
            int c = V[nb[k]].mate;
            if (c == NONE || c == a) continue;  // only a self-loop: a is free
            int d = free_neighbour(c);
            if (d != NONE) {
                flip(a, nb[k], c, d);
                return true;
            }
        }
        for (int k = 0; k < deg; ++k) {
            int c = V[nb[k]].mate;
            if (c == NONE || c == a) continue;
            int d, e, f;
            if (far_half(c, &d, &e, &f)) {
                // a-b=c-d=e-f: e and f first, so that b's and d's mates stay
                // readable until they are rewritten.
                match_pair(g, e, f);
                flip(a, nb[k], c, d);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

int augment_short_paths(graph* g) {
    int before = g->matched;
    int* scratch = scratch_ints(g);
    for (int x = 0; x < 2 * g->n; ++x) scratch[x] = 0;
    short_paths s{g, g->node_array, scratch, scratch + g->n};
    for (int a = 0; a < g->n && g->matched < g->n / 2; ++a) {
        if (g->node_array[a].mate != NONE) continue;
        s.searching = a;
        s.augment_from(a);
    }
    return g->matched - before;
}
