// Desk reduction: a chordless four-cycle v-a-b-c whose vertices have
// degree 3 or 4 and whose two opposite pairs have few outside neighbours,
// |N({a, c}) \ {v, b}| <= 2 and |N({v, b}) \ {a, c}| <= 2.
//
// A maximum independent set holds at most two cycle vertices. If it holds
// fewer than two of one opposite pair and none of the other, the few
// outside neighbours of that pair let it be exchanged for the pair, so some
// optimum contains {a, c} or {v, b}: the pairs are alternatives and the
// rewrite of compute_alternative (funnel_reduction.cpp) applies.
//
// Scratch: deskTags[x] == deskStamp while x is a neighbour of the vertex
// examined; the stamp moves on with every vertex.

#include <algorithm>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

struct Desk {
  int a = -1, b = -1, c = -1;
  bool found() const { return a >= 0; }
};

}  // namespace

// Looks for a desk v-a-b-c with a and c among the candidates (neighbours of
// v of degree 3 or 4); v's neighbours carry the current desk stamp.
static Desk findDesk(branch_and_reduce_algorithm& e, int v, int nvSize,
                     const std::vector<int>& candidates) {
  const std::vector<int>& tag = e.deskTags;
  const int nearV = e.deskStamp;
  for (size_t ia = 0; ia + 1 < candidates.size(); ++ia) {
    const int a = candidates[ia];
    e.newStamp();
    int na = 0;
    for (int y : e.adj[a])
      if (e.values[y] < 0 && y != v) {
        e.mark(y);
        na++;
      }
    for (size_t ic = ia + 1; ic < candidates.size(); ++ic) {
      const int c = candidates[ic];
      if (e.isMarked(c) || e.adj[c].empty()) continue;
      int nc = 0;
      for (int y : e.adj[c])
        if (e.values[y] < 0 && y != v && !e.isMarked(y)) nc++;
      if (na + nc >= 4) continue;
      for (int b : e.adj[c]) {
        if (e.values[b] >= 0 || !e.isMarked(b) || tag[b] == nearV || e.adj[b].empty()) continue;
        const int db = e.deg(b);
        if (db < 3 || db > 4) continue;
        int outside = nvSize - 2;
        for (int y : e.adj[b])
          if (e.values[y] < 0 && y != a && y != c && tag[y] != nearV) outside++;
        if (outside <= 2) return Desk{a, b, c};
      }
    }
  }
  return Desk{};
}

bool branch_and_reduce_algorithm::deskReduction() {
  const int before = undecidedCount;
  std::vector<int>& tag = deskTags;
  std::vector<int>& nv = deskNeighbours;
  std::vector<int>& candidates = deskCandidates;
  flushChanges();
  DirtySet& todo = setOf(kDesk);
  int examined = 0;
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    if (sweepMustStop(examined)) break;
    todo.erase(v);
    reductionWork++;
    if (values[v] >= 0 || adj[v].empty()) continue;
    if (++deskStamp == std::numeric_limits<int>::max()) {
      std::fill(tag.begin(), tag.end(), 0);
      deskStamp = 1;
    }
    nv.clear();
    bool tooMany = false;
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      if (nv.size() == 4) {
        tooMany = true;
        break;
      }
      tag[u] = deskStamp;
      nv.push_back(u);
    }
    if (tooMany || nv.size() < 3) continue;
    candidates.clear();
    for (int u : nv) {
      const int d = deg(u);
      if (d == 3 || d == 4) candidates.push_back(u);
    }
    if (candidates.empty()) continue;
    const Desk desk = findDesk(*this, v, static_cast<int>(nv.size()), candidates);
    if (!desk.found()) continue;
    compute_alternative({desk.a, desk.c}, {v, desk.b});
    flushChanges();
  }
  reportReduction("desk", before);
  return undecidedCount != before;
}
