// Connected components by breadth-first search over the compressed
// adjacency, with one queue array that doubles as the visiting order.
#include "matching/components.h"

#include <cstdlib>

// Can be run again on the same graph: the old arrays are freed first, and the free counts are
// taken afresh from the current mates. Afterwards note_augmented has to keep them current.
void find_components(graph* g) {
    int n = g->n;
    std::free(g->component);
    std::free(g->component_free);
    g->component = new_array<int>(static_cast<std::size_t>(n));
    int* queue = scratch_ints(g);
    int* label = g->component;
    for (int x = 0; x < n; ++x) label[x] = NONE;
    int components = 0;
    for (int root = 0; root < n; ++root) {
        if (label[root] != NONE) continue;
        int head = 0, tail = 0;
        queue[tail++] = root;
        // A vertex is labelled when it is queued, not when it is taken out, so it enters the queue
        // once and n slots are enough, even with repeated edges or self-loops.
        label[root] = components;
        while (head < tail) {
            int x = queue[head++];
            const int* nb = neighbours(g, x);
            for (int k = 0, d = degree(g, x); k < d; ++k)
                if (label[nb[k]] == NONE) {
                    label[nb[k]] = components;
                    queue[tail++] = nb[k];
                }
        }
        ++components;
    }
    release_scratch(g);
    g->component_free =
        new_array<int>(static_cast<std::size_t>(components));
    for (int c = 0; c < components; ++c) g->component_free[c] = 0;
    // With edges 0-1 and 1-2, an isolated vertex 3 and the pair 0-1 matched, the counts are 1 and
    // 1, so may_augment rejects both components.
    for (int x = 0; x < n; ++x)
        if (g->node_array[x].mate == NONE) ++g->component_free[label[x]];
}
