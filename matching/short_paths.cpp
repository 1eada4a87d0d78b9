// Augmentation along alternating paths of three edges, before the phases.
//
// After the greedy start the matching is maximal, so the shortest
// augmenting paths have three edges: a free vertex a, a matched neighbour
// b, b's mate c, and a free neighbour d of c other than a. Flipping the
// path (a-b and c-d matched, b-c no longer) grows the matching by one.
// The first phase of the search would find a maximal set of such paths
// too, but only after building its levels from every free vertex; this
// pass finds them straight from the free vertices, which on sparse graphs
// leaves the phases far fewer (and longer) paths to find.
//
// Any flipped path leaves a valid matching, so the pass can be greedy and
// stop anywhere; the phases afterwards make the matching maximum. It runs
// in O(m): each vertex c keeps in `free_scan` the length of the prefix of
// its neighbour list that holds no candidate d any more, and every search
// for a free neighbour of c resumes there. A vertex once matched stays
// matched; the searching vertex a itself is no candidate either, and the
// scans that pass it during its own search do not come back to it later
// (missing such a path is harmless: the phases find it).
#include "matching/short_paths.h"

namespace {

// A free neighbour of c that is still a candidate, or null; moves c's scan
// past the neighbours that are not.
node* free_neighbour(node* c) {
    list<node*>& nb = c->neighbours;
    while (c->free_scan < nb.count) {
        node* d = nb.items[c->free_scan];
        if (d->mate == nullptr && !d->visited) return d;
        ++c->free_scan;
    }
    return nullptr;
}

// Flips a-b=c-d into a=b-c=d.
void flip(graph* g, node* a, node* b, node* c, node* d) {
    a->mate = b;
    b->mate = a;
    c->mate = d;
    d->mate = c;
    ++g->matched;
}

// Looks for a path a-b=c-d from the free vertex a; true when it flipped one.
bool augment_from(graph* g, node* a) {
    for (int k = 0; k < a->neighbours.count; ++k) {
        node* b = a->neighbours.items[k];
        node* c = b->mate;
        if (c == nullptr || c == a) continue;  // only a self-loop: a is free
        node* d = free_neighbour(c);
        if (d != nullptr) {
            flip(g, a, b, c, d);
            return true;
        }
    }
    return false;
}

}  // namespace

// `visited` marks the searching vertex for free_neighbour, and is cleared
// again before the phases use it.
int augment_short_paths(graph* g) {
    int before = g->matched;
    for (int i = 0; i < g->n && g->matched < g->n / 2; ++i) {
        node* a = &g->node_array[i];
        if (a->mate != nullptr) continue;
        a->visited = 1;
        augment_from(g, a);
        a->visited = 0;
    }
    return g->matched - before;
}
