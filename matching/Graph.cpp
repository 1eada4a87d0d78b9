// Creation, phase reset and release of the matching graph, and the two
// list-of-lists operations that grow the level and bridge buckets on
// demand.
#include "matching/Graph.h"

#include <algorithm>

graph* new_graph(int n, int capacity_hint) {
    graph* g = static_cast<graph*>(list_storage(nullptr, sizeof(graph)));
    g->n_read = n;
    g->n = n;
    int capacity = std::max(capacity_hint, 4);
    g->node_array = static_cast<node*>(
        list_storage(nullptr, sizeof(node) * static_cast<size_t>(std::max(n, 1))));
    for (int i = 0; i < n; ++i) init_node(&g->node_array[i], i, capacity);
    list_init(g->levels, n / 2 + 1);
    list_init(g->bridges, n / 2 + 1);
    g->matched = 0;
    g->pending_bridges = 0;
    g->pending_level_nodes = 0;
    list_init(g->support, 3);
    g->bottleneck = nullptr;
    list_init(g->first_stack, 3);
    list_init(g->second_stack, 3);
    list_init(g->path, 3);
    return g;
}

graph* new_graph_edges(int n, long long m) {
    // The edge count is only a hint; keep the per-vertex capacity within
    // what the graph can use so that a wrong header cannot exhaust memory.
    long long hint = 4;
    if (n > 0 && m > 0) hint = std::min(4 * m / n, 2LL * n + 4);
    return new_graph(n, static_cast<int>(std::min(hint, 1LL << 20)));
}

void delete_graph(graph* g) {
    for (int i = 0; i < g->levels.count; ++i) list_free(g->levels.items[i]);
    for (int i = 0; i < g->bridges.count; ++i) list_free(g->bridges.items[i]);
    list_free(g->levels);
    list_free(g->bridges);
    list_free(g->support);
    list_free(g->first_stack);
    list_free(g->second_stack);
    list_free(g->path);
    for (int i = 0; i < g->n; ++i) uninit_node(&g->node_array[i]);
    std::free(g->node_array);
    std::free(g);
}

void add_edge(graph* g, int u, int v) {
    node* a = &g->node_array[u];
    node* b = &g->node_array[v];
    list_append(a->neighbours, b);
    list_append(b->neighbours, a);
}

// Every vertex in its reset state, the free ones on level 0.
static void reset_all_vertices(graph* g) {
    for (int i = 0; i < g->n; ++i) {
        node* x = &g->node_array[i];
        reset_node(x);
        if (x->mate == nullptr) {
            add_to_level(g, 0, x);
            x->min_level = 0;
            x->even_level = 0;
        }
    }
}

// Only the vertices a phase reached carry per-phase state, and every one of
// them was added to a level list when it was first reached, so resetting
// those lists' vertices restores the whole graph; untouched vertices are
// still in their reset state. The new level 0 is the old one without the
// vertices matched since: a vertex once matched stays matched, so every
// free vertex is in it, still in increasing order. A graph that never had
// levels is swept whole.
void reset_graph(graph* g) {
    for (int i = 1; i < g->levels.count; ++i) {
        list<node*>& level = g->levels.items[i];
        for (int k = 0; k < level.count; ++k) {
            // The records lie scattered; fetch ahead so the misses overlap.
            if (k + 8 < level.count) __builtin_prefetch(level.items[k + 8], 1);
            reset_node(level.items[k]);
        }
        list_clear(level);
    }
    for (int i = 0; i < g->bridges.count; ++i) list_clear(g->bridges.items[i]);
    g->pending_bridges = 0;
    g->pending_level_nodes = 0;
    if (g->levels.count == 0) return reset_all_vertices(g);
    list<node*>& free_vertices = g->levels.items[0];
    int kept = 0;
    for (int k = 0; k < free_vertices.count; ++k) {
        node* x = free_vertices.items[k];
        reset_node(x);
        if (x->mate != nullptr) continue;
        x->min_level = 0;
        x->even_level = 0;
        free_vertices.items[kept++] = x;
    }
    free_vertices.count = kept;
    g->pending_level_nodes = kept;
}

template <class T>
static list<T>& bucket(list<list<T>>& buckets, int index) {
    while (buckets.count <= index) {
        list<T> fresh;
        list_init(fresh, 2);
        list_append(buckets, fresh);
    }
    return buckets.items[index];
}

void add_to_level(graph* g, int level, node* x) {
    list_append(bucket(g->levels, level), x);
    ++g->pending_level_nodes;
}

void add_to_bridges(graph* g, int index, node* u, node* v) {
    list_append(bucket(g->bridges, index), node_pair{u, v});
    ++g->pending_bridges;
}
