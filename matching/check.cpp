// Independent check of a computed matching, run before the result is
// printed: it reads only the mates and the adjacency, nothing of the
// search state.
#include "matching/check.h"

namespace {

bool adjacent(const graph* g, int x, int y) {
    const int* nb = neighbours(g, x);
    for (int k = 0, d = degree(g, x); k < d; ++k)
        if (nb[k] == y) return true;
    return false;
}

std::string pair(int x, int y) { return std::to_string(x) + " and " + std::to_string(y); }

}  // namespace

std::string check_matching(const graph* g) {
    const node* V = g->node_array;
    long long ends = 0;
    for (int x = 0; x < g->n; ++x) {
        int m = V[x].mate;
        if (m == NONE) continue;
        if (m < 0 || m >= g->n) return "vertex " + std::to_string(x) + " has mate " + std::to_string(m);
        if (m == x) return "vertex " + std::to_string(x) + " is its own mate";
        if (V[m].mate != x) return "mates of " + pair(x, m) + " disagree";
        if (!adjacent(g, x, m)) return "mates " + pair(x, m) + " are not adjacent";
        ++ends;
    }
    if (ends != 2LL * g->matched)
        return "matched is " + std::to_string(g->matched) + " but " + std::to_string(ends / 2) +
               " pairs are matched";
    return "";
}
