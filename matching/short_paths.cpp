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
// in O(m): each vertex c keeps in `free_scan` the length of the prefix of
// its neighbour list that holds no free candidate d any more, and in
// `far_scan` the prefix that holds no d whose mate has one; every search
// resumes there. A vertex once matched stays matched, so the first prefix
// only loses candidates; the searching vertex a itself is no candidate
// either, and the scans that pass it during its own search do not come back
// to it later. The second prefix may skip a d whose mate gains a free
// neighbour through a later flip. Missing such paths is harmless: the
// phases find them.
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

// A neighbour d of c, other than c's mate, whose mate e has a free
// candidate neighbour f: the far half d=e-f of a five-edge path through c.
// Moves c's second scan past the neighbours that offer none; which half is
// found is returned through d, e and f.
bool far_half(node* c, node** d, node** e, node** f) {
    list<node*>& nb = c->neighbours;
    for (; c->far_scan < nb.count; ++c->far_scan) {
        node* x = nb.items[c->far_scan];
        if (x == c || x == c->mate || x->mate == nullptr) continue;
        node* y = free_neighbour(x->mate);
        if (y != nullptr) {
            *d = x;
            *e = x->mate;
            *f = y;
            return true;
        }
    }
    return false;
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
    for (int k = 0; k < a->neighbours.count; ++k) {
        node* b = a->neighbours.items[k];
        node* c = b->mate;
        if (c == nullptr || c == a) continue;
        node *d, *e, *f;
        if (far_half(c, &d, &e, &f)) {
            // a-b=c-d=e-f: e and f first, so that b's and d's mates stay
            // readable until they are rewritten.
            e->mate = f;
            f->mate = e;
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
