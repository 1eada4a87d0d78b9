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
// searches together cost O(m alpha). Dead vertices are also erased from
// every later phase (node.dead): no augmenting path can use them.
#include "matching/blossom_search.h"

#include <climits>
#include <cstdlib>
#include <utility>

#include "matching/components.h"

namespace {

enum { UNLABELLED = 0, EVEN = 1, ODD = 2 };
enum outcome { AUGMENTED, FAILED, CUT_OFF };

// The search's state of one vertex, in one record so that looking at a
// neighbour costs one cache miss here (and one for its mate and dead mark).
struct search_state {
    int label;
    int link;   // odd: the even vertex it was reached from; even inside a
                // blossom: the vertex across the cycle
    int base;   // union-find parent; a root names the blossom's base
    int stamp;  // marks of the common-ancestor walk
};

}  // namespace

struct single_searches {
    graph* g;
    node* V;
    search_state* S;
    int clock = 0;
    int next_root = 0;  // every free vertex before it is dead or skipped
    int skipped = 0;    // roots before next_root whose search was cut off
    long long work = 0;
    list<int> queue{};  // the vertices labelled in this search, in order

    int find(int x) {
        int r = x;
        while (S[r].base != r) r = S[r].base;
        while (S[x].base != r) {
            int next = S[x].base;
            S[x].base = r;
            x = next;
        }
        return r;
    }

    void label_as(int x, int l) {
        S[x].label = l;
        list_append(queue, x);
    }

    // The base of the innermost blossom holding both even vertices x and y:
    // walk up from both in turn until one meets a mark of the other.
    int common_base(int x, int y) {
        ++clock;
        for (;;) {
            if (x != NONE) {
                x = find(x);
                if (S[x].stamp == clock) return x;
                S[x].stamp = clock;
                int m = V[x].mate;
                x = m == NONE ? NONE : S[m].link;
            }
            std::swap(x, y);
        }
    }

    // Shrinks the tree path from x up to the base b into b's blossom; y is
    // the vertex across the closing edge.
    void shrink(int x, int y, int b) {
        while (find(x) != b) {
            S[x].link = y;
            y = V[x].mate;
            if (S[y].label == ODD) {
                S[y].label = EVEN;
                list_append(queue, y);
            }
            if (find(x) == x) S[x].base = b;
            if (find(y) == y) S[y].base = b;
            x = S[y].link;
        }
    }

    void flip_to_root(int w) {
        while (w != NONE) {
            int p = S[w].link;
            int next = V[p].mate;
            match_pair(g, w, p);
            w = next;
        }
        ++g->matched;
    }

    // A search from the free vertex root, cut off once the work counter
    // passes limit.
    outcome search_from(int root, long long limit) {
        list_clear(queue);
        label_as(root, EVEN);
        for (int head = 0; head < queue.count; ++head) {
            if (work > limit) return CUT_OFF;
            int v = queue.items[head];
            if (S[v].label != EVEN) continue;
            const int* nb = neighbours(g, v);
            int d = degree(g, v);
            work += d;
            // The neighbours' records lie scattered; fetch them all at once.
            for (int k = 0; k < d; ++k) {
                __builtin_prefetch(&S[nb[k]]);
                __builtin_prefetch(&V[nb[k]]);
            }
            for (int k = 0; k < d; ++k) {
                int w = nb[k];
                if (V[w].dead || w == v || S[w].label == ODD || find(v) == find(w)) continue;
                if (S[w].label == EVEN) {
                    int b = common_base(v, w);
                    shrink(v, w, b);
                    shrink(w, v, b);
                } else if (V[w].mate == NONE) {
                    S[w].link = v;
                    flip_to_root(w);
                    return AUGMENTED;
                } else {
                    S[w].link = v;
                    label_as(w, ODD);
                    label_as(V[w].mate, EVEN);
                }
            }
        }
        return FAILED;
    }

    // Clears what the search labelled; a failed search's tree stays dead (a
    // search cut off proves nothing).
    void clean_up(bool failed) {
        for (int k = 0; k < queue.count; ++k) {
            int x = queue.items[k];
            S[x].label = UNLABELLED;
            S[x].link = NONE;
            S[x].base = x;
            if (failed) {
                V[x].dead = 1;
                V[x].deleted = 1;
            }
        }
    }
};

single_searches* new_single_searches(graph* g) {
    std::size_t n = static_cast<std::size_t>(g->n);
    search_state* S = new_array<search_state>(n);
    for (int x = 0; x < g->n; ++x) S[x] = search_state{UNLABELLED, NONE, x, 0};
    single_searches* s = new single_searches{g, g->node_array, S};
    list_init(s->queue, 16);
    return s;
}

void delete_single_searches(single_searches* s) {
    list_free(s->queue);
    std::free(s->S);
    delete s;
}

namespace {

long long capped_sum(long long a, long long b) { return b > LLONG_MAX - a ? LLONG_MAX : a + b; }

}  // namespace

sweep_portion run_single_searches(single_searches* s, long long budget, long long search_limit) {
    graph* g = s->g;
    long long charged = 0;
    int start_matched = g->matched;
    for (; s->next_root < g->n && g->matched < g->n / 2; ++s->next_root) {
        if (charged >= budget) break;
        int root = s->next_root;
        if (s->V[root].mate != NONE || s->V[root].dead || !may_augment(g, root)) continue;
        long long before = s->work;
        outcome o = s->search_from(root, capped_sum(s->work, search_limit));
        if (o != FAILED) charged += s->work - before;
        if (o == AUGMENTED) note_augmented(g, root);
        s->clean_up(o == FAILED);
        if (o == CUT_OFF) {
            // Searching the same root again next time would likely cost as
            // much again; the sweep moves on, and proves nothing any more.
            ++s->skipped;
            ++s->next_root;
            break;
        }
    }
    bool finished = (s->next_root >= g->n && s->skipped == 0) || g->matched >= g->n / 2;
    return {charged, g->matched - start_matched, finished};
}

void finish_by_single_searches(graph* g) {
    single_searches* s = new_single_searches(g);
    run_single_searches(s, LLONG_MAX, LLONG_MAX);
    delete_single_searches(s);
}
