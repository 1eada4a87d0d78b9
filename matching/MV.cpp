// Phases of the maximum-matching search.
//
// A phase grows alternating levels from all unmatched vertices at once. The
// level step MIN(i) gives level i + 1 to the vertices first reached from
// level i (over unmatched edges from even levels, over the matched edge
// from odd levels) and records them in the level graph; an edge between two
// vertices that already have levels of the needed parity is a bridge, and
// its tenacity (the two levels plus one) is the length of the shortest
// alternating walk from free vertices through it. The bridge step MAX(i)
// takes the bridges of tenacity 2i + 1 in order: a double depth-first
// search from the two ends either finds two disjoint ways down to distinct
// free vertices, which with the bridge form a shortest augmenting path, or
// finds the bottleneck where the ways must meet; the vertices it visited
// then form a petal and get their second level, 2i + 1 minus the first.
//
// All augmenting paths found in a phase have the shortest length, and the
// erasure after each one keeps them vertex-disjoint. A phase that finds no
// bridge leading to a path proves that no augmenting path exists, so the
// matching is maximum.
#include "matching/MV.h"

int tenacity(node* u, node* v) {
    int lu, lv;
    if (u->mate == v) {
        lu = u->odd_level;
        lv = v->odd_level;
    } else {
        lu = u->even_level;
        lv = v->even_level;
    }
    if (lu < 0 || lv < 0) return -1;
    return lu + lv + 1;
}

static void set_level(node* x, int level) {
    if (level % 2 == 0)
        x->even_level = level;
    else
        x->odd_level = level;
}

void step_to(graph* g, node* u, node* v, int i) {
    if (u->min_level >= i + 1) {
        if (u->min_level != i + 1) {
            add_to_level(g, i + 1, u);
            u->min_level = i + 1;
            set_level(u, i + 1);
        }
        list_append(u->preds, v);
        ++u->live_preds;
        list_append(v->succs, succ_entry{u, u->preds.count - 1});
        return;
    }
    int t = tenacity(u, v);
    if (t >= 0) {
        add_to_bridges(g, (t - 1) / 2, u, v);
    } else {
        // The level u needs may still come from a petal; see absorb_petal.
        list_append(u->anomalies, v);
        list_append(v->anomalies, u);
    }
}

// The level step is bound by memory latency: each vertex of the level and
// each of its neighbours is a record somewhere in a large array. Prefetching
// the records a few vertices ahead, and all neighbours of a vertex before
// stepping to the first, lets those fetches overlap instead of waiting for
// one another.
constexpr int PREFETCH_AHEAD = 8;

static void prefetch_level_vertex(list<node*>& level, int k) {
    if (k < level.count) __builtin_prefetch(level.items[k]);
}

// What the step will read next of a vertex already fetched: its neighbour
// list on an even level, its mate on an odd one.
static void prefetch_step_targets(list<node*>& level, int k, int i) {
    if (k >= level.count) return;
    node* v = level.items[k];
    if (i % 2 == 0)
        __builtin_prefetch(v->neighbours.items);
    else if (v->mate != nullptr)
        __builtin_prefetch(v->mate);
}

static void step_from_even(graph* g, node* v, int i) {
    node** nb = v->neighbours.items;
    int degree = v->neighbours.count;
    for (int j = 0; j < degree; ++j) __builtin_prefetch(nb[j]);
    for (int j = 0; j < degree; ++j) {
        node* u = nb[j];
        if (u != v->mate) step_to(g, u, v, i);
    }
}

void MIN(graph* g, int i) {
    if (i >= g->levels.count) return;
    // Index access throughout: step_to may reallocate the level lists.
    for (int k = 0; k < g->levels.items[i].count; ++k) {
        list<node*>& level = g->levels.items[i];
        prefetch_level_vertex(level, k + PREFETCH_AHEAD);
        prefetch_step_targets(level, k + PREFETCH_AHEAD / 2, i);
        node* v = level.items[k];
        --g->pending_level_nodes;
        if (i % 2 == 0) {
            step_from_even(g, v, i);
        } else if (v->mate != nullptr) {
            step_to(g, v->mate, v, i);
        }
    }
}

// The vertices the last double DFS visited form a petal under its
// bottleneck: each gets its second level, 2i + 1 minus its first, and the
// edges it met too early (anomalies) become bridges if they now qualify.
static void absorb_petal(graph* g, int i) {
    for (int k = 0; k < g->support.count; ++k) {
        node* x = g->support.items[k];
        x->bud = g->bottleneck;
        x->max_level = 2 * i + 1 - x->min_level;
        set_level(x, x->max_level);
        add_to_level(g, x->max_level, x);
        for (int j = 0; j < x->anomalies.count; ++j) {
            node* z = x->anomalies.items[j];
            int t = tenacity(x, z);
            if (t >= 0) add_to_bridges(g, (t - 1) / 2, x, z);
        }
    }
}

int MAX(graph* g, int i) {
    if (i >= g->bridges.count) return 0;
    int augmented = 0;
    // The bucket can grow while it is processed (bridges from anomalies of
    // a new petal); index access sees those too.
    for (int k = 0; k < g->bridges.items[i].count; ++k) {
        list<node_pair>& bucket = g->bridges.items[i];
        if (k + PREFETCH_AHEAD < bucket.count) {
            __builtin_prefetch(bucket.items[k + PREFETCH_AHEAD].first);
            __builtin_prefetch(bucket.items[k + PREFETCH_AHEAD].second);
        }
        node_pair bridge = bucket.items[k];
        node* u = bridge.first;
        node* v = bridge.second;
        --g->pending_bridges;
        if (u->deleted || v->deleted) continue;
        int r = DDFS(g, u, v);
        if (r == DDFS_PATH) {
            find_path(u, v, g);
            augment_path(g);
            if (g->matched >= g->n / 2) return 1;
            remove_path(g);
            augmented = 1;
        } else if (r == DDFS_PETAL) {
            absorb_petal(g, i);
        }
    }
    return augmented;
}

int max_match_phase(graph* g) {
    for (int i = 0;; ++i) {
        if (g->pending_level_nodes <= 0 && g->pending_bridges <= 0) return 0;
        // Without level vertices left, only bridges in buckets from i on can
        // still be taken up; those in earlier buckets are never looked at.
        if (g->pending_level_nodes <= 0 && i >= g->bridges.count) return 0;
        MIN(g, i);
        int r = MAX(g, i);
        if (r != 0) return r;
        if (i + 1 > g->n / 2) return 0;
    }
}

void max_match(graph* g) {
    // A matching of n / 2 edges cannot grow; a phase would only confirm it.
    if (g->matched >= g->n / 2) return;
    for (int i = 0; i < g->n; ++i) {
        node* x = &g->node_array[i];
        if (x->mate == nullptr) {
            add_to_level(g, 0, x);
            x->min_level = 0;
            x->even_level = 0;
        }
    }
    for (;;) {
        int r = max_match_phase(g);
        if (g->matched >= g->n / 2 || r == 0) return;
        reset_graph(g);
    }
}
