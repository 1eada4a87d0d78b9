// Single-source augmenting-path search with blossoms.
//
// A breadth-first search from one free vertex grows an alternating tree:
// even vertices (the root and the mates of odd ones) step over unmatched
// edges, odd vertices over their matched edge. An edge between two even
// vertices of the tree closes an odd cycle; the cycle is shrunk into its
// base (a union-find over the vertices names the base of the outermost
// blossom of each), its odd vertices become even and are searched from,
// and each gets a link across the cycle so that a path through the blossom
// can be rebuilt by walking mates and links alone. An unmatched edge from
// an even vertex to a free vertex closes an augmenting path, flipped
// by following those links back to the root.
//
// A search that fails leaves a tree from whose vertices no augmenting path
// starts, not now and not after any later augmentation elsewhere: such a
// tree's vertices are marked dead and ignored from then on. So one sweep
// over the free vertices leaves no augmenting path at all, and the failed
// searches together cost O(m alpha).
#include "matching/blossom_search.h"

#include <cstdlib>
#include <utility>

#include "matching/components.h"

namespace {

enum { UNLABELLED = 0, EVEN = 1, ODD = 2 };

struct single_search {
    graph* g;
    node* V;
    int* label;
    int* link;      // odd: the even vertex it was reached from; even inside a
                    // blossom: the vertex across the cycle
    int* base;      // union-find parent; a root names the blossom's base
    int* stamp;     // marks of the common-ancestor walk
    int* dead;      // 1 once in a failed search's tree
    int clock = 0;
    list<int> queue{};  // the vertices labelled in this search, in order

    int find(int x) {
        int r = x;
        while (base[r] != r) r = base[r];
        while (base[x] != r) {
            int next = base[x];
            base[x] = r;
            x = next;
        }
        return r;
    }

    void label_as(int x, int l) {
        label[x] = l;
        list_append(queue, x);
    }

    // The base of the innermost blossom holding both even vertices x and y:
    // walk up from both in turn until one meets a mark of the other.
    int common_base(int x, int y) {
        ++clock;
        for (;;) {
            if (x != NONE) {
                x = find(x);
                if (stamp[x] == clock) return x;
                stamp[x] = clock;
                int m = V[x].mate;
                x = m == NONE ? NONE : link[m];
            }
            std::swap(x, y);
        }
    }

    // Shrinks the tree path from x up to the base b into b's blossom; y is
    // the vertex across the closing edge.
    void shrink(int x, int y, int b) {
        while (find(x) != b) {
            link[x] = y;
            y = V[x].mate;
            if (label[y] == ODD) {
                label[y] = EVEN;
                list_append(queue, y);
            }
            if (find(x) == x) base[x] = b;
            if (find(y) == y) base[y] = b;
            x = link[y];
        }
    }

    void flip_to_root(int w) {
        while (w != NONE) {
            int p = link[w];
            int next = V[p].mate;
            match_pair(g, w, p);
            w = next;
        }
        ++g->matched;
    }

    // Whether a search from the free vertex root augmented.
    bool search_from(int root) {
        list_clear(queue);
        label_as(root, EVEN);
        for (int head = 0; head < queue.count; ++head) {
            int v = queue.items[head];
            if (label[v] != EVEN) continue;
            const int* nb = neighbours(g, v);
            for (int k = 0, d = degree(g, v); k < d; ++k) {
                int w = nb[k];
                if (dead[w] || w == v || label[w] == ODD || find(v) == find(w)) continue;
                if (label[w] == EVEN) {
                    int b = common_base(v, w);
                    shrink(v, w, b);
                    shrink(w, v, b);
                } else if (V[w].mate == NONE) {
                    link[w] = v;
                    flip_to_root(w);
                    return true;
                } else {
                    link[w] = v;
                    label_as(w, ODD);
                    label_as(V[w].mate, EVEN);
                }
            }
        }
        return false;
    }

    // Clears what the search labelled; a failed search's tree stays dead.
    void clean_up(bool failed) {
        for (int k = 0; k < queue.count; ++k) {
            int x = queue.items[k];
            label[x] = UNLABELLED;
            link[x] = NONE;
            base[x] = x;
            if (failed) dead[x] = 1;
        }
    }
};

}  // namespace

void finish_by_single_searches(graph* g) {
    std::size_t n = static_cast<std::size_t>(g->n);
    single_search s{g, g->node_array, new_int_array(n, UNLABELLED), new_int_array(n, NONE),
                    new_int_array(n, 0), new_int_array(n, 0), new_int_array(n, 0)};
    for (int x = 0; x < g->n; ++x) s.base[x] = x;
    list_init(s.queue, 16);
    for (int root = 0; root < g->n && g->matched < g->n / 2; ++root) {
        if (g->node_array[root].mate != NONE || s.dead[root] || !may_augment(g, root)) continue;
        bool augmented = s.search_from(root);
        if (augmented) note_augmented(g, root);
        s.clean_up(!augmented);
    }
    list_free(s.queue);
    for (int* a : {s.label, s.link, s.base, s.stamp, s.dead}) std::free(a);
}
