// Phases of the maximum-matching search.
//
// A phase grows alternating levels from all unmatched vertices at once. The
// level step MIN(i) gives level i + 1 to the vertices first reached from
// level i (over unmatched edges from even levels, over the matched edge
// from odd levels); an edge between two vertices that already have levels
// of the needed parity is a bridge, and its tenacity (the two levels plus
// one) is the length of the shortest alternating walk from free vertices
// through it. The bridge step MAX(i) takes the bridges of tenacity 2i + 1
// in order: a double depth-first search from the two ends either finds two
// disjoint ways down to distinct free vertices, which with the bridge form
// a shortest augmenting path, or finds the bottleneck where the ways must
// meet; the vertices it visited then form a petal and get their second
// level, 2i + 1 minus the first.
//
// All augmenting paths found in a phase have the shortest length, and the
// erasure after each one keeps them vertex-disjoint. A phase that finds no
// bridge leading to a path proves that no augmenting path exists, so the
// matching is maximum, provided no double DFS of that phase had to be
// abandoned; if one had, a single-source search settles the rest.
//
// Free vertices whose component has no other free vertex left are not
// placed on level 0 at all: no augmenting path can start there.
#include "matching/MV.h"

#include <climits>

#include "matching/blossom_search.h"
#include "matching/components.h"

namespace {

void set_level(node& x, int level) {
    if (level % 2 == 0)
        x.even_level = level;
    else
        x.odd_level = level;
}

// The level step is bound by memory latency: each vertex of the level and
// each of its neighbours is a record somewhere in a large array. Prefetching
// the records a few vertices ahead, and all neighbours of a vertex before
// stepping to the first, lets those fetches overlap instead of waiting for
// one another.
constexpr int PREFETCH_AHEAD = 8;

void prefetch_level_vertex(const graph* g, const list<int>& level, int k) {
    if (k < level.count) __builtin_prefetch(&g->node_array[level.items[k]]);
}

// What the step will read next of a vertex already fetched: its neighbour
// list on an even level, its mate on an odd one.
void prefetch_step_targets(const graph* g, const list<int>& level, int k, int i) {
    if (k >= level.count) return;
    int v = level.items[k];
    if (i % 2 == 0) {
        __builtin_prefetch(neighbours(g, v));
    } else {
        int mate = g->node_array[v].mate;
        if (mate != NONE) __builtin_prefetch(&g->node_array[mate]);
    }
}

void step_from_even(graph* g, int v, int i) {
    const int* nb = neighbours(g, v);
    int d = degree(g, v);
    for (int j = 0; j < d; ++j) __builtin_prefetch(&g->node_array[nb[j]]);
    int mate = g->node_array[v].mate;
    g->work += d;
    for (int j = 0; j < d; ++j)
        if (nb[j] != mate) step_to(g, nb[j], v, i);
}

// The bridges that the new level of petal vertex x completes: edges met
// earlier from a neighbour z that already had its level of the parity x
// lacked (they could not be bridges then), over an edge of the kind that
// parity needs. Such an edge was met when the level step ran from z's
// level, so that level is at most the current one; and it was not a step
// into x, that is z's level is not x's first level minus one.
void add_completed_bridges(graph* g, int x, int new_level, int i) {
    node* V = g->node_array;
    int parity = new_level % 2;
    int below = V[x].min_level - 1;
    auto offer = [&](int z) {
        int lz = level_of_parity(V[z], parity);
        if (lz >= 0 && lz <= i && lz != below && !V[z].deleted)
            add_to_bridges(g, (new_level + lz) / 2, x, z);
    };
    int mate = V[x].mate;
    if (parity == 1) {
        if (mate != NONE) offer(mate);
        return;
    }
    const int* nb = neighbours(g, x);
    for (int k = 0, d = degree(g, x); k < d; ++k)
        if (nb[k] != mate && nb[k] != x) offer(nb[k]);
}

// The vertices the last double DFS visited form a petal under its
// bottleneck: each gets its second level, 2i + 1 minus its first, and the
// edges that waited for that level become bridges.
void absorb_petal(graph* g, int i) {
    node* V = g->node_array;
    for (int k = 0; k < g->support.count; ++k) {
        int x = g->support.items[k];
        V[x].bud = g->bottleneck;
        int level = 2 * i + 1 - V[x].min_level;
        set_level(V[x], level);
        add_to_level(g, level, x);
        add_completed_bridges(g, x, level, i);
    }
}

void augment_along_path(graph* g) {
    note_augmented(g, g->path.items[0]);
    augment_path(g);
}

}  // namespace

int tenacity(const graph* g, int u, int v) {
    const node& a = g->node_array[u];
    const node& b = g->node_array[v];
    int parity = a.mate == v ? 1 : 0;
    int lu = level_of_parity(a, parity), lv = level_of_parity(b, parity);
    if (lu < 0 || lv < 0) return -1;
    return lu + lv + 1;
}

void step_to(graph* g, int u, int v, int i) {
    node& x = g->node_array[u];
    // Nothing leads through an erased or dead vertex.
    if (x.deleted) return;
    if (x.min_level >= i + 1) {
        if (x.min_level != i + 1) {
            add_to_level(g, i + 1, u);
            x.min_level = i + 1;
            set_level(x, i + 1);
        }
        ++x.live_preds;
        return;
    }
    // Without the level of the needed parity the edge waits for a petal to
    // give it (add_completed_bridges).
    int t = tenacity(g, u, v);
    if (t >= 0) add_to_bridges(g, (t - 1) / 2, u, v);
}

void MIN(graph* g, int i) {
    if (i >= g->levels.count) return;
    node* V = g->node_array;
    // Index access throughout: step_to may reallocate the level lists.
    for (int k = 0; k < g->levels.items[i].count; ++k) {
        const list<int>& level = g->levels.items[i];
        prefetch_level_vertex(g, level, k + PREFETCH_AHEAD);
        prefetch_step_targets(g, level, k + PREFETCH_AHEAD / 2, i);
        int v = level.items[k];
        --g->pending_level_nodes;
        // An erased vertex is out of the phase: nothing is reached through it.
        if (V[v].deleted) continue;
        if (i % 2 == 0) {
            step_from_even(g, v, i);
        } else if (V[v].mate != NONE) {
            ++g->work;
            step_to(g, V[v].mate, v, i);
        }
    }
}

int MAX(graph* g, int i) {
    if (i >= g->bridges.count) return 0;
    node* V = g->node_array;
    int augmented = 0;
    // The bucket can grow while it is processed (bridges completed by a new
    // petal); index access sees those too.
    for (int k = 0; k < g->bridges.items[i].count; ++k) {
        const list<vertex_pair>& bucket = g->bridges.items[i];
        if (k + PREFETCH_AHEAD < bucket.count) {
            __builtin_prefetch(&V[bucket.items[k + PREFETCH_AHEAD].first]);
            __builtin_prefetch(&V[bucket.items[k + PREFETCH_AHEAD].second]);
        }
        int u = bucket.items[k].first;
        int v = bucket.items[k].second;
        --g->pending_bridges;
        if (V[u].deleted || V[v].deleted) continue;
        int r = DDFS(g, u, v);
        if (r == DDFS_PATH) {
            find_path(u, v, g);
            if (g->matched + 1 >= g->n / 2) {
                augment_along_path(g);
                return 1;
            }
            erase_path(g);
            augment_along_path(g);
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
        g->level = i;
        MIN(g, i);
        int r = MAX(g, i);
        if (r != 0) return r;
        if (i + 1 > g->n / 2) return 0;
    }
}

void prepare_first_phase(graph* g) {
    find_components(g);
    node* V = g->node_array;
    for (int x = 0; x < g->n; ++x) {
        if (V[x].mate == NONE && !V[x].dead && may_augment(g, x)) {
            add_to_level(g, 0, x);
            V[x].min_level = 0;
            V[x].even_level = 0;
        }
    }
}

// Between phases the two methods race for the same work. Each phase costs
// about the edges the levels cover, whether it finds thousands of paths or
// one; a single-source search costs only the tree it grows, which is small
// where augmenting paths are local (cycles, grids, many small components)
// and large in expanders. So after each phase the sweep of single searches
// gets a quarter of that phase's work; as long as a portion of the sweep
// finds augmenting paths at a better rate than the last phase did, it gets
// another, otherwise the next phase runs. Searches that fail are not
// charged (their trees die, which bounds them all together by O(m) and
// shrinks every later phase), so a search is only cut off once it has cost
// as much as several phases: one cut off earlier would often have been a
// failing one, and its tree would stay in every phase. A search cut off
// that late overdraws the sweep's share; the debt is paid back out of the
// quarters of the following phases before the sweep runs again, so while
// it loses the race it never takes more than a quarter of the phases' work
// in the long run. A graph where the phases starve is finished by the
// searches.
namespace {

bool sweep_is_ahead(const sweep_portion& s, long long phase_work, int phase_augmented) {
    return static_cast<double>(s.augmented) * static_cast<double>(phase_work) >
           static_cast<double>(phase_augmented) * static_cast<double>(s.work);
}

// Runs the sweep after a phase while it is ahead; `credit` is the work the
// sweep may still spend (negative: its debt). Returns true when the sweep
// finished, which proves the matching maximum.
bool race_single_searches(single_searches* sweep, long long phase_work, int phase_augmented,
                          long long* credit) {
    long long quarter = phase_work / 4 + 1;
    *credit += quarter;
    long long search_limit = 4 * phase_work + 1;
    while (*credit > 0) {
        sweep_portion s = run_single_searches(sweep, *credit, search_limit);
        *credit -= s.work;
        if (s.finished) return true;
        if (!sweep_is_ahead(s, phase_work, phase_augmented)) return false;
        // Ahead: the sweep has paid its way and gets another quarter.
        if (*credit < quarter) *credit = quarter;
    }
    return false;
}

}  // namespace

void max_match(graph* g) {
    // A matching of n / 2 edges cannot grow; a phase would only confirm it.
    if (g->matched >= g->n / 2) return;
    prepare_first_phase(g);
    single_searches* sweep = nullptr;
    long long credit = 0;
    bool maximum = false;
    for (;;) {
        if (stop_requested(g->stop)) return;
        int before = g->matched;
        int r = max_match_phase(g);
        if (g->matched >= g->n / 2) break;
        if (r == 0) {
            // The last phase found no augmenting path; that proves the
            // matching maximum only if none of its double DFS gave up.
            maximum = g->abandoned_searches == 0;
            break;
        }
        if (sweep == nullptr) sweep = new_single_searches(g);
        if (race_single_searches(sweep, g->work, g->matched - before, &credit)) {
            maximum = true;
            break;
        }
        reset_graph(g);
    }
    if (sweep != nullptr) delete_single_searches(sweep);
    if (!maximum) settle_last_phase(g);
}

void settle_last_phase(graph* g) {
    if (g->abandoned_searches > 0) finish_by_single_searches(g);
}
