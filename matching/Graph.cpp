// Creation, phase reset and release of the matching graph, and the two
// list-of-lists operations that grow the level and bridge buckets on
// demand.
#include "matching/Graph.h"

#include <cstdlib>

#include "matching/components.h"

namespace {

template <class T>
T* allocate(std::size_t count) {
    return new_array<T>(count);
}

// Counting sort of the edge ends by vertex: offsets from the degrees, then
// every edge written into the lists of both ends in input order.
void build_adjacency(graph* g, const list<vertex_pair>& edges) {
    int n = g->n;
    unsigned* first = allocate<unsigned>(static_cast<std::size_t>(n) + 1);
    for (int x = 0; x <= n; ++x) first[x] = 0;
    for (int k = 0; k < edges.count; ++k) {
        ++first[edges.items[k].first + 1];
        ++first[edges.items[k].second + 1];
    }
    for (int x = 0; x < n; ++x) first[x + 1] += first[x];
    int* adj = allocate<int>(first[n]);
    // first[x] serves as x's fill position and ends as x's end, which is
    // x + 1's start; shifting by one afterwards restores the starts.
    for (int k = 0; k < edges.count; ++k) {
        int u = edges.items[k].first, v = edges.items[k].second;
        adj[first[u]++] = v;
        adj[first[v]++] = u;
    }
    for (int x = n; x > 0; --x) first[x] = first[x - 1];
    first[0] = 0;
    g->first = first;
    g->adj = adj;
}

}  // namespace

graph* new_graph(int n, list<vertex_pair>& edges) {
    graph* g = allocate<graph>(1);
    g->n = n;
    build_adjacency(g, edges);
    list_free(edges);
    g->node_array = allocate<node>(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x) {
        g->node_array[x].mate = NONE;
        g->node_array[x].dead = 0;
        reset_node(&g->node_array[x]);
    }
    list_init(g->levels, 4);
    list_init(g->bridges, 4);
    list_init(g->petals, 4);
    g->matched = 0;
    g->pending_bridges = 0;
    g->pending_level_nodes = 0;
    g->level = 0;
    g->abandoned_searches = 0;
    g->work = 0;
    list_init(g->support, 4);
    g->bottleneck = NONE;
    g->stop = nullptr;
    list_init(g->first_stack, 4);
    list_init(g->second_stack, 4);
    list_init(g->path, 4);
    list_init(g->erase_stack, 4);
    g->component = nullptr;
    g->component_free = nullptr;
    g->scratch = nullptr;
    return g;
}

int* scratch_ints(graph* g) {
    if (g->scratch == nullptr) g->scratch = new_array<int>(2 * static_cast<std::size_t>(g->n));
    return g->scratch;
}

void release_scratch(graph* g) {
    std::free(g->scratch);
    g->scratch = nullptr;
}

void delete_graph(graph* g) {
    for (int i = 0; i < g->levels.count; ++i) list_free(g->levels.items[i]);
    for (int i = 0; i < g->bridges.count; ++i) list_free(g->bridges.items[i]);
    list_free(g->levels);
    list_free(g->bridges);
    list_free(g->petals);
    list_free(g->support);
    list_free(g->first_stack);
    list_free(g->second_stack);
    list_free(g->path);
    list_free(g->erase_stack);
    std::free(g->component);
    std::free(g->component_free);
    std::free(g->scratch);
    std::free(g->node_array);
    std::free(g->adj);
    std::free(g->first);
    std::free(g);
}

// Only the vertices a phase reached carry per-phase state, and every one of
// them was added to a level list when it was first reached, so resetting
// those lists' vertices restores the whole graph; untouched vertices are
// still in their reset state. The new level 0 is the old one without the
// vertices matched since and those whose component has no other free
// vertex left: a vertex once matched stays matched, so every free vertex
// that can still augment is in it, in increasing order.
void reset_graph(graph* g) {
    node* V = g->node_array;
    for (int i = 1; i < g->levels.count; ++i) {
        list<int>& level = g->levels.items[i];
        for (int k = 0; k < level.count; ++k) {
            // The records lie scattered; fetch ahead so the misses overlap.
            if (k + 8 < level.count) __builtin_prefetch(&V[level.items[k + 8]], 1);
            reset_node(&V[level.items[k]]);
        }
        list_clear(level);
    }
    for (int i = 0; i < g->bridges.count; ++i) list_clear(g->bridges.items[i]);
    list_clear(g->petals);
    g->pending_bridges = 0;
    g->pending_level_nodes = 0;
    g->level = 0;
    g->abandoned_searches = 0;
    g->work = 0;
    if (g->levels.count == 0) return;
    list<int>& free_vertices = g->levels.items[0];
    int kept = 0;
    for (int k = 0; k < free_vertices.count; ++k) {
        int x = free_vertices.items[k];
        reset_node(&V[x]);
        if (V[x].mate != NONE || V[x].dead || !may_augment(g, x)) continue;
        V[x].min_level = 0;
        V[x].even_level = 0;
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

void add_to_level(graph* g, int level, int x) {
    list_append(bucket(g->levels, level), x);
    ++g->pending_level_nodes;
}

void add_to_bridges(graph* g, int index, int u, int v) {
    list_append(bucket(g->bridges, index), vertex_pair{u, v});
    ++g->pending_bridges;
}
