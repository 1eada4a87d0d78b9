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
// The erasure finds successors by the edge kinds of the phase, so it runs
// before the flip changes them.
#include "matching/MV.h"
#include "matching/level_graph.h"
#include "support/deep_recursion.h"

namespace {

struct path_walker {
    graph* g;
    node* V;
    list<int>& path;

    bool is_upper(int x) const { return V[x].even_level >= V[x].odd_level; }
    int bridge_first(int x) const { return g->petals.items[V[x].petal].first; }
    int bridge_second(int x) const { return g->petals.items[V[x].petal].second; }
    bool same_bridge(int a, int b) const { return V[a].petal == V[b].petal; }

    // Whether x is p or is reached from p by following bud links.
    bool bud_star_includes(int p, int x) const {
        for (int y = p; y != NONE; y = V[y].bud)
            if (y == x) return true;
        return false;
    }

    void append(int x) { list_append(path, x); }

    void reverse(int from, int to) {
        for (int a = from, b = to - 1; a < b; ++a, --b) {
            int t = path.items[a];
            path.items[a] = path.items[b];
            path.items[b] = t;
        }
    }

    // Walks the way from the end `from` of t's bridge to t (appending it in
    // reverse afterwards, so that it reads from t outwards), using `advance`
    // for each step.
    template <class Advance>
    void walk_reversed_to(int from, int t, Advance advance) {
        int s = path.count;
        for (int q = from; q != t && q != NONE;) q = advance(q);
        reverse(s, path.count);
    }

    // Which end of t's bridge to walk back from when t is no end itself: the
    // end whose bud chain leads to t lies on t's side.
    bool walk_from_first(int t) const { return bud_star_includes(bridge_first(t), t); }

    // From an upper vertex x: up to the end of the bridge of x's petal, then
    // through the other side of the petal; returns where the descent stopped.
    int cross_petal(int x) {
        int t = walk_blossom_up(x);
        int other;
        if (t == bridge_first(t)) {
            other = bridge_second(t);
        } else if (t == bridge_second(t)) {
            other = bridge_first(t);
        } else if (walk_from_first(t)) {
            walk_reversed_to(bridge_first(t), t, [&](int q) { return walk_blossom(q); });
            other = bridge_second(t);
        } else {
            walk_reversed_to(bridge_second(t), t, [&](int q) { return walk_blossom(q); });
            other = bridge_first(t);
        }
        return walk_blossom_down(other, t);
    }

    // One move from a vertex inside a petal towards the petal's bottleneck.
    int advance(int x) {
        int next = NONE;
        with_stack_to_spare([&] { next = is_upper(x) ? cross_petal(x) : walk_blossom_down(x, NONE); });
        return next;
    }

    void walk_down_path(int p) {
        while (p != NONE) {
            if (V[p].bud == NONE) {
                append(p);
                p = V[p].ddfs_next;
            } else {
                p = advance(p);
            }
        }
    }

    int walk_blossom_down(int x, int r) {
        int stop = V[x].bud;
        int s = x;
        while (s != stop && s != NONE) {
            int ref = r != NONE ? r : x;
            if (same_bridge(s, ref)) {
                append(s);
                s = V[s].ddfs_next;
            } else {
                s = advance(s);  // s lies in a nested petal
            }
        }
        return s;
    }

    int walk_blossom_up(int x) {
        for (;;) {
            append(x);
            int p = V[x].ddfs_parent;
            if (p == NONE) return x;
            // The search reached x from p through the predecessor ddfs_entry;
            // p's own link may have moved on since, when x lies on a branch
            // the search left. If that predecessor lies in a nested petal
            // under x, the way from it down to x, read backwards, leads from
            // x to p.
            int entry = V[x].ddfs_entry;
            if (entry != x && entry != NONE && bud_star_includes(entry, x)) {
                int s = path.count;
                int y = entry;
                do {
                    y = advance(y);
                } while (y != x && y != NONE);
                reverse(s, path.count);
            }
            x = p;
        }
    }

    int jump_step(int q) {
        int next = NONE;
        with_stack_to_spare([&] { next = jump_step_here(q); });
        return next;
    }

    int jump_step_here(int q) {
        int o = NONE;
        if (is_upper(q)) {
            o = walk_blossom_up(q);
            q = jump_bridge(o);
        }
        return walk_blossom_down(q, o);
    }

    int walk_blossom(int x) {
        int next = NONE;
        with_stack_to_spare([&] { next = walk_blossom_here(x); });
        return next;
    }

    int walk_blossom_here(int x) {
        if (!is_upper(x)) return walk_blossom_down(x, NONE);
        int t = walk_blossom_up(x);
        if (t == bridge_first(t)) return walk_blossom_down(bridge_second(t), t);
        if (t == bridge_second(t)) return walk_blossom_down(bridge_first(t), t);
        auto step = [&](int q) { return jump_step(q); };
        if (walk_from_first(t)) {
            walk_reversed_to(bridge_first(t), t, step);
            return walk_blossom_down(bridge_second(t), t);
        }
        walk_reversed_to(bridge_second(t), t, step);
        return walk_blossom_down(bridge_first(t), t);
    }

    int jump_bridge(int x) {
        if (x == bridge_first(x)) return bridge_second(x);
        if (x == bridge_second(x)) return bridge_first(x);
        auto step = [&](int q) { return jump_step(q); };
        if (walk_from_first(x)) {
            walk_reversed_to(bridge_first(x), x, step);
            return bridge_second(x);
        }
        walk_reversed_to(bridge_second(x), x, step);
        return bridge_first(x);
    }
};

}  // namespace

void find_path(int u, int v, graph* g) {
    list_clear(g->path);
    path_walker w{g, g->node_array, g->path};
    w.walk_down_path(u);
    w.reverse(0, g->path.count);
    w.walk_down_path(v);
}

void augment_path(graph* g) {
    const list<int>& path = g->path;
    for (int k = 0; k + 1 < path.count; k += 2) match_pair(g, path.items[k], path.items[k + 1]);
    ++g->matched;
}

// A stack of vertices to erase, starting with the whole path (its last
// vertex on top); a successor whose last live predecessor goes is erased
// too.
void erase_path(graph* g) {
    node* V = g->node_array;
    list<int>& stack = g->erase_stack;
    list_clear(stack);
    for (int k = 0; k < g->path.count; ++k) list_append(stack, g->path.items[k]);
    while (stack.count > 0) {
        int x = stack.items[--stack.count];
        if (V[x].deleted) continue;
        V[x].deleted = 1;
        g->work += degree(g, x);
        for_each_succ(g, x, [&](int w) {
            if (V[w].live_preds-- <= 1) list_append(stack, w);
        });
    }
}
