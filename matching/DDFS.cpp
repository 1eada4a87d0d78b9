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
// and the search cannot run on without an entry. See abandon_search.
#include <initializer_list>

#include "matching/MV.h"

namespace {

struct search {
    list<node_pair>* stack;
    node_pair current;  // (from, vertex) still to be tried
    bool has_current;
    node* last;         // last vertex this search visited or backed off to
    node_pair meeting;  // entry saved when the search backed off at a meeting
    bool has_meeting;
};

int level_of(const search& s) { return bud_star(s.current.second)->min_level; }

// Sets the path link of the entry's from vertex and moves the entry onto
// the outermost petal bottleneck of its vertex; returns the vertex the
// entry named.
node* consume(search& s) {
    node* entered = s.current.second;
    if (s.current.first != nullptr) s.current.first->ddfs_next = entered;
    s.current.second = bud_star(entered);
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

void visit(graph* g, search& s, node* y, node* entered, node* u, node* v) {
    y->visited = 1;
    y->ddfs_parent = s.current.first;
    y->ddfs_entry = entered;
    y->bridge_first = u;
    y->bridge_second = v;
    list_append(g->support, y);
    for (int k = 0; k < y->preds.count; ++k) {
        node* p = y->preds.items[k];
        if (p != nullptr) list_append(*s.stack, node_pair{y, p});
    }
    s.last = y;
}

// Consumes the current entry, visits its vertex if new, and pops the next
// entry. Returns false when the stack was empty.
bool step(graph* g, search& s, node* u, node* v) {
    node* entered = consume(s);
    node* y = s.current.second;
    if (!y->visited) visit(g, s, y, entered, u, v);
    return pop(s);
}

// Back to the vertex where the searches met, after an excursion that found
// no other way down. The excursion moved path links; relink the way from
// the meeting point up to the search's root.
void return_to_meeting(search& s) {
    node* x = s.meeting.first;
    for (node* p = x->ddfs_parent; p != nullptr; x = p, p = p->ddfs_parent) {
        for (int k = 0; k < p->preds.count; ++k) {
            node* q = p->preds.items[k];
            if (q != nullptr && bud_star(q) == x) {
                p->ddfs_next = q;
                break;
            }
        }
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

// Steps s while its vertex lies above the other's; false when s ran out of
// entries without a meeting to return to.
bool descend(graph* g, search& s, const search& other, node* u, node* v) {
    while (level_of(s) > level_of(other)) {
        if (!step(g, s, u, v)) {
            if (!s.has_meeting) return false;
            return_to_meeting(s);
        }
    }
    return true;
}

// Undoes every visit of this search, so that the vertices stay available to
// later searches of the phase.
void abandon_search(graph* g) {
    for (int k = 0; k < g->support.count; ++k) {
        node* y = g->support.items[k];
        y->visited = 0;
        y->ddfs_parent = nullptr;
        y->ddfs_next = nullptr;
        y->ddfs_entry = nullptr;
        y->bridge_first = nullptr;
        y->bridge_second = nullptr;
    }
    list_clear(g->support);
}

}  // namespace

int DDFS(graph* g, node* u, node* v) {
    list_clear(g->support);
    list_clear(g->first_stack);
    list_clear(g->second_stack);
    g->bottleneck = nullptr;
    search first{&g->first_stack, {nullptr, u}, true, nullptr, {}, false};
    search second{&g->second_stack, {nullptr, v}, true, nullptr, {}, false};

    if (bud_star(u) == bud_star(v)) return DDFS_EMPTY;
    if (u->min_level == 0 && v->min_level == 0) return DDFS_PATH;

    for (;;) {
        while (level_of(first) != level_of(second)) {
            if (!descend(g, second, first, u, v) || !descend(g, first, second, u, v)) {
                abandon_search(g);
                return DDFS_EMPTY;
            }
        }
        node* w = bud_star(first.current.second);
        if (w == bud_star(second.current.second)) {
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
            step(g, second, u, v);
            step(g, first, u, v);
        }
        if (first.last != nullptr && second.last != nullptr && first.last->min_level <= 0 &&
            second.last->min_level <= 0)
            return DDFS_PATH;
        // A search left without an entry after the simultaneous step goes
        // back to its meeting point like one that ran dry while balancing.
        for (search* s : {&second, &first}) {
            if (s->has_current) continue;
            if (!s->has_meeting) {
                abandon_search(g);
                return DDFS_EMPTY;
            }
            return_to_meeting(*s);
        }
    }
}
