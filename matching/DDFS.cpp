// Double depth-first search from a bridge.
//
// Two searches run down the level graph, one from each end of the bridge
// (u, v), and always advance the one whose vertex lies higher, so that both
// stay at about the same level. Vertices already absorbed into a petal are
// replaced by the petal's outermost bottleneck (bud_star), so a petal is
// crossed in one step. Each vertex is visited at most once per phase and by
// one search only, which keeps a phase linear in the size of the graph.
//
// When both searches stand on the same vertex w they have met. The second
// search first backs off and looks for another way down to w's level; if
// its stack runs dry it returns to w and the first search tries instead.
// If neither finds another way, every way down from the bridge passes
// through w: w is the bottleneck and the visited vertices form a petal
// hanging from it. If both searches reach level 0 at distinct vertices,
// the bridge closes an augmenting path, and the `ddfs_next` links lead from
// each end of the bridge down to its free vertex.
//
// A search can also run out of entries with nowhere to return to: after a
// simultaneous step with an empty stack, or in the balancing loop before it
// ever met the other search. Its region then has no way down that does not
// pass through vertices taken earlier; the search is abandoned and its
// visits are undone, so the bridge leaves the phase exactly as it found it
// and the search cannot run on without an entry. See abandon_search. An
// abandoned search may hide an augmenting path, so the phase counts them:
// a last phase with any is not taken as proof that the matching is maximum.
//
// Every double DFS that visits vertices records its bridge in g->petals;
// the vertices it visits keep the index, and the path walks read the
// bridge ends from there.
#include <initializer_list>

#include "matching/MV.h"
#include "matching/level_graph.h"

namespace {

struct search {
    list<vertex_pair>* stack;
    vertex_pair current;  // (from, vertex) still to be tried
    bool has_current;
    int last;             // last vertex this search visited or backed off to
    vertex_pair meeting;  // entry saved when the search backed off at a meeting
    bool has_meeting;
};

int bud_star(const node* V, int x) {
    while (V[x].bud != NONE) x = V[x].bud;
    return x;
}

struct double_dfs {
    graph* g;
    node* V;
    int petal;  // index of this search's bridge in g->petals

    int level_of(const search& s) const { return V[bud_star(V, s.current.second)].min_level; }

    // Sets the path link of the entry's from vertex and moves the entry onto
    // the outermost petal bottleneck of its vertex; returns the vertex the
    // entry named.
    int consume(search& s) {
        int entered = s.current.second;
        if (s.current.first != NONE) V[s.current.first].ddfs_next = entered;
        s.current.second = bud_star(V, entered);
        return entered;
    }

    bool pop(search& s) {
        if (s.stack->count == 0) {
            s.has_current = false;
            return false;
        }
        s.current = s.stack->items[--s.stack->count];
        s.has_current = true;
        return true;
    }

    void visit(search& s, int y, int entered) {
        node& x = V[y];
        x.visited = 1;
        x.ddfs_parent = s.current.first;
        x.ddfs_entry = entered;
        x.petal = petal;
        list_append(g->support, y);
        g->work += degree(g, y);
        find_pred(g, y, [&](int p) {
            list_append(*s.stack, vertex_pair{y, p});
            return false;
        });
        s.last = y;
    }

    // Consumes the current entry, visits its vertex if new, and pops the
    // next entry. Returns false when the stack was empty.
    bool step(search& s) {
        int entered = consume(s);
        int y = s.current.second;
        if (!V[y].visited) visit(s, y, entered);
        return pop(s);
    }

    // Back to the vertex where the searches met, after an excursion that
    // found no other way down. The excursion moved path links; relink the
    // way from the meeting point up to the search's root.
    void return_to_meeting(search& s) {
        int x = s.meeting.first;
        for (int p = V[x].ddfs_parent; p != NONE; x = p, p = V[p].ddfs_parent) {
            find_pred(g, p, [&](int q) {
                if (bud_star(V, q) != x) return false;
                V[p].ddfs_next = q;
                return true;
            });
        }
        s.current = s.meeting;
        s.has_current = true;
    }

    void back_off(search& s) {
        s.meeting = s.current;
        s.has_meeting = true;
        consume(s);
        pop(s);
        s.last = s.current.first;
    }

    // Steps s while its vertex lies above the other's; false when s ran out
    // of entries without a meeting to return to.
    bool descend(search& s, const search& other) {
        while (level_of(s) > level_of(other)) {
            if (!step(s)) {
                if (!s.has_meeting) return false;
                return_to_meeting(s);
            }
        }
        return true;
    }

    // Undoes every visit of this search, so that the vertices stay available
    // to later searches of the phase.
    int abandon() {
        for (int k = 0; k < g->support.count; ++k) {
            node& y = V[g->support.items[k]];
            y.visited = 0;
            y.ddfs_parent = NONE;
            y.ddfs_next = NONE;
            y.ddfs_entry = NONE;
            y.petal = NONE;
        }
        list_clear(g->support);
        ++g->abandoned_searches;
        return DDFS_EMPTY;
    }

    bool reached_two_free(const search& a, const search& b) const {
        return a.last != NONE && b.last != NONE && V[a.last].min_level <= 0 &&
               V[b.last].min_level <= 0;
    }

    int run(int u, int v) {
        search first{&g->first_stack, {NONE, u}, true, NONE, {NONE, NONE}, false};
        search second{&g->second_stack, {NONE, v}, true, NONE, {NONE, NONE}, false};
        for (;;) {
            while (level_of(first) != level_of(second)) {
                if (!descend(second, first) || !descend(first, second)) return abandon();
            }
            int w = bud_star(V, first.current.second);
            if (w == bud_star(V, second.current.second)) {
                if (second.stack->count > 0) {
                    back_off(second);
                } else if (first.stack->count > 0) {
                    back_off(first);
                } else {
                    consume(first);
                    consume(second);
                    g->bottleneck = second.current.second;
                    return DDFS_PETAL;
                }
            } else {
                step(second);
                step(first);
            }
            if (reached_two_free(first, second)) return DDFS_PATH;
            // A search left without an entry after the simultaneous step
            // goes back to its meeting point like one that ran dry while
            // balancing.
            for (search* s : {&second, &first}) {
                if (s->has_current) continue;
                if (!s->has_meeting) return abandon();
                return_to_meeting(*s);
            }
        }
    }
};

}  // namespace

int DDFS(graph* g, int u, int v) {
    list_clear(g->support);
    list_clear(g->first_stack);
    list_clear(g->second_stack);
    g->bottleneck = NONE;
    node* V = g->node_array;
    if (bud_star(V, u) == bud_star(V, v)) return DDFS_EMPTY;
    int petal = g->petals.count;
    list_append(g->petals, vertex_pair{u, v});
    if (V[u].min_level == 0 && V[v].min_level == 0) return DDFS_PATH;
    double_dfs search{g, V, petal};
    return search.run(u, v);
}
