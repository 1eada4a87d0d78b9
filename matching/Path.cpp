// Extraction, application and erasure of an augmenting path.
//
// The double depth-first search leaves, at every vertex it visited, the
// vertex it went on to (`ddfs_next`), the one it came from (`ddfs_parent`)
// and the bridge it started from. From each end of the bridge the
// `ddfs_next` links lead down to a free vertex, but a link may enter a petal
// formed earlier in the phase; the way through a petal from a vertex x to
// its bottleneck is rebuilt from the links of the search that formed the
// petal: from an upper x (whose even level is its larger one) the walk goes
// up to the end of that petal's bridge, crosses the bridge and comes down
// the other side; from a lower x it goes straight down. Nested petals are
// handled by the same walks recursively. Segments found in the wrong
// direction are reversed in place, so the whole path is built in one list.
//
// Flipping the matched and unmatched edges of the path grows the matching
// by one. Erasing the path's vertices, and every vertex left without a live
// predecessor, keeps the later paths of the phase vertex-disjoint from it.
#include <cassert>

#include "matching/MV.h"

namespace {

bool is_upper(const node* x) { return x->even_level >= x->odd_level; }

void append(list<node*>& path, node* x) { list_append(path, x); }

void reverse(list<node*>& path, int from, int to) {
    for (int a = from, b = to - 1; a < b; ++a, --b) {
        node* t = path.items[a];
        path.items[a] = path.items[b];
        path.items[b] = t;
    }
}

bool same_bridge(const node* a, const node* b) {
    return a->bridge_first == b->bridge_first && a->bridge_second == b->bridge_second;
}

node* walk_blossom_down(list<node*>& path, node* x, node* r);
node* walk_blossom_up(list<node*>& path, node* x);
node* walk_blossom(list<node*>& path, node* x);
node* jump_bridge(list<node*>& path, node* x);

// Walks the way from the end `from` of t's bridge to t (appending it in
// reverse afterwards, so that it reads from t outwards), using `advance`
// for each step.
template <class Advance>
void walk_reversed_to(list<node*>& path, node* from, node* t, Advance advance) {
    int s = path.count;
    for (node* q = from; q != t && q != nullptr;) q = advance(q);
    reverse(path, s, path.count);
}

// Which end of t's bridge to walk back from when t is no end itself: the
// end whose bud chain leads to t lies on t's side.
bool walk_from_first(node* t) { return bud_star_includes(t->bridge_first, t); }

// From an upper vertex x: up to the end of the bridge of x's petal, then
// through the other side of the petal; returns where the descent stopped.
node* cross_petal(list<node*>& path, node* x) {
    node* t = walk_blossom_up(path, x);
    node* other;
    if (t == t->bridge_first) {
        other = t->bridge_second;
    } else if (t == t->bridge_second) {
        other = t->bridge_first;
    } else if (walk_from_first(t)) {
        walk_reversed_to(path, t->bridge_first, t,
                         [&](node* q) { return walk_blossom(path, q); });
        other = t->bridge_second;
    } else {
        walk_reversed_to(path, t->bridge_second, t,
                         [&](node* q) { return walk_blossom(path, q); });
        other = t->bridge_first;
    }
    return walk_blossom_down(path, other, t);
}

// One move from a vertex inside a petal towards the petal's bottleneck.
node* advance(list<node*>& path, node* x) {
    if (is_upper(x)) return cross_petal(path, x);
    return walk_blossom_down(path, x, nullptr);
}

void walk_down_path(list<node*>& path, node* p) {
    while (p != nullptr) {
        if (p->bud == nullptr) {
            append(path, p);
            p = p->ddfs_next;
        } else {
            p = advance(path, p);
        }
    }
}

node* walk_blossom_down(list<node*>& path, node* x, node* r) {
    node* stop = x->bud;
    node* s = x;
    while (s != stop && s != nullptr) {
        node* ref = r != nullptr ? r : x;
        if (same_bridge(s, ref)) {
            append(path, s);
            s = s->ddfs_next;
        } else {
            s = advance(path, s);  // s lies in a nested petal
        }
    }
    return s;
}

node* walk_blossom_up(list<node*>& path, node* x) {
    for (;;) {
        append(path, x);
        node* p = x->ddfs_parent;
        if (p == nullptr) return x;
        // The search reached x from p through the predecessor ddfs_entry;
        // p's own link may have moved on since, when x lies on a branch the
        // search left. If that predecessor lies in a nested petal under x,
        // the way from it down to x, read backwards, leads from x to p.
        node* entry = x->ddfs_entry;
        if (entry != x && entry != nullptr && bud_star_includes(entry, x)) {
            int s = path.count;
            node* y = entry;
            do {
                y = advance(path, y);
            } while (y != x && y != nullptr);
            reverse(path, s, path.count);
        }
        x = p;
    }
}

node* jump_step(list<node*>& path, node* q) {
    node* o = nullptr;
    if (is_upper(q)) {
        o = walk_blossom_up(path, q);
        q = jump_bridge(path, o);
    }
    return walk_blossom_down(path, q, o);
}

node* walk_blossom(list<node*>& path, node* x) {
    if (!is_upper(x)) return walk_blossom_down(path, x, nullptr);
    node* t = walk_blossom_up(path, x);
    if (t == t->bridge_first) return walk_blossom_down(path, t->bridge_second, t);
    if (t == t->bridge_second) return walk_blossom_down(path, t->bridge_first, t);
    auto step = [&](node* q) { return jump_step(path, q); };
    if (walk_from_first(t)) {
        walk_reversed_to(path, t->bridge_first, t, step);
        return walk_blossom_down(path, t->bridge_second, t);
    }
    walk_reversed_to(path, t->bridge_second, t, step);
    return walk_blossom_down(path, t->bridge_first, t);
}

node* jump_bridge(list<node*>& path, node* x) {
    if (x == x->bridge_first) return x->bridge_second;
    if (x == x->bridge_second) return x->bridge_first;
    auto step = [&](node* q) { return jump_step(path, q); };
    if (walk_from_first(x)) {
        walk_reversed_to(path, x->bridge_first, x, step);
        return x->bridge_second;
    }
    walk_reversed_to(path, x->bridge_second, x, step);
    return x->bridge_first;
}

}  // namespace

void find_path(node* u, node* v, graph* g) {
    list_clear(g->path);
    walk_down_path(g->path, u);
    reverse(g->path, 0, g->path.count);
    walk_down_path(g->path, v);
}

void augment_path(graph* g) {
    list<node*>& path = g->path;
    for (int k = 0; k + 1 < path.count; k += 2) {
        path.items[k]->mate = path.items[k + 1];
        path.items[k + 1]->mate = path.items[k];
    }
    ++g->matched;
}

void remove_path(graph* g) {
    list<node*>& stack = g->path;
    for (;;) {
        node* x = nullptr;
        while (stack.count > 0) {
            node* top = stack.items[--stack.count];
            if (!top->deleted) {
                x = top;
                break;
            }
        }
        if (x == nullptr) return;
        x->deleted = 1;
        for (int k = 0; k < x->succs.count; ++k) {
            node* w = x->succs.items[k].vertex;
            if (w->deleted) continue;
            w->preds.items[x->succs.items[k].pred_index] = nullptr;
            if (w->live_preds-- <= 1) list_append(stack, w);
        }
    }
}
