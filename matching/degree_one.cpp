// The degree-one rule on top of the greedy start.
//
// A vertex v with a single neighbour u is matched to u in some maximum
// matching: in any maximum matching that leaves v free, u's edge can be
// exchanged for u-v. So peeling the graph, matching each vertex of degree
// one to its neighbour and removing both (which may create new vertices of
// degree one), keeps the maximum reachable; on forests, long paths and
// pendant structures it leaves nothing. Vertices whose neighbours are all
// removed are removed unmatched.
//
// The greedy pairs inside the remaining core stay; a core vertex whose
// greedy mate was taken by the rule is free again and takes its first free
// core neighbour, so the result is again maximal. Runs in O(n + m): every
// vertex's list is scanned once when the vertex is removed, once more when
// it is the degree-one end, and once in the final greedy sweep. Repeated
// edges count once per copy, so a vertex with two copies of its only edge
// is simply not peeled.
#include "matching/degree_one.h"


namespace {

constexpr int REMOVED = -1;

struct peeler {
    graph* g;
    int* degree_left;  // edges to vertices not removed, REMOVED once removed
    int* stack;        // vertices that reached degree one
    int top = 0;

    void init_degrees() {
        for (int x = 0; x < g->n; ++x) {
            const int* nb = neighbours(g, x);
            int d = 0;
            for (int k = 0, deg = degree(g, x); k < deg; ++k) d += nb[k] != x;
            degree_left[x] = d;
            if (d == 1) stack[top++] = x;
        }
    }

    // Removes x: its neighbours lose an edge; those left with one are
    // queued, those left with none are removed (and are free, see above).
    void remove(int x) {
        degree_left[x] = REMOVED;
        const int* nb = neighbours(g, x);
        for (int k = 0, d = degree(g, x); k < d; ++k) {
            int w = nb[k];
            if (degree_left[w] <= 0) continue;
            if (--degree_left[w] == 1) stack[top++] = w;
            else if (degree_left[w] == 0) degree_left[w] = REMOVED;
        }
    }

    int remaining_neighbour(int v) const {
        const int* nb = neighbours(g, v);
        for (int k = 0, d = degree(g, v); k < d; ++k)
            if (nb[k] != v && degree_left[nb[k]] != REMOVED) return nb[k];
        return NONE;
    }

    void unmatch(int x) {
        node* V = g->node_array;
        if (V[x].mate == NONE) return;
        V[V[x].mate].mate = NONE;
        V[x].mate = NONE;
        --g->matched;
    }

    int peel() {
        int fixed = 0;
        node* V = g->node_array;
        while (top > 0) {
            int v = stack[--top];
            if (degree_left[v] != 1) continue;
            int u = remaining_neighbour(v);
            if (V[v].mate != u) {
                unmatch(v);
                unmatch(u);
                match_pair(g, u, v);
                ++g->matched;
            }
            ++fixed;
            remove(v);
            remove(u);
        }
        return fixed;
    }

    // Core vertices freed by the peeling take their first free core
    // neighbour, as the greedy start would.
    void rematch_core() {
        node* V = g->node_array;
        for (int v = 0; v < g->n; ++v) {
            if (degree_left[v] == REMOVED || V[v].mate != NONE) continue;
            const int* nb = neighbours(g, v);
            for (int k = 0, d = degree(g, v); k < d; ++k) {
                int u = nb[k];
                if (u != v && degree_left[u] != REMOVED && V[u].mate == NONE) {
                    match_pair(g, u, v);
                    ++g->matched;
                    break;
                }
            }
        }
    }
};

}  // namespace

int match_degree_one(graph* g) {
    int* scratch = scratch_ints(g);
    peeler p{g, scratch, scratch + g->n};
    p.init_degrees();
    int fixed = p.peel();
    p.rematch_core();
    return fixed;
}
