// Funnel reduction and the alternative rewrite it shares with the desk
// reduction.
//
// Sets A and B of equal size are alternatives when some maximum independent
// set contains all of A or all of B. Then the common neighbours of A and B
// can go into the cover, and A and B can leave the graph once every vertex
// of NA = N(A) \ N[B] is joined to every vertex of NB = N(B) \ N[A]: in the
// new graph a solution takes at most one side of NA and NB, and the side it
// leaves free is filled by A (NA all in the cover) or B. Either way the set
// shrinks by exactly |A|, which the record adds to the cover size.
//
// A funnel is a vertex v with a neighbour a such that N(v) \ {a} is a
// clique. A maximum independent set avoiding v holds some vertex of N(v);
// if that is not a, it is the only set vertex of the clique and could be
// swapped for v. So some optimum contains v or a, and {v}, {a} are
// alternatives. When all of N(v) is a clique, v is simplicial and simply
// joins the set.

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

// Undecided neighbours of the vertices of `from` that are not marked, each
// once and in increasing order; marks them.
static std::vector<int> unmarkedNeighbours(branch_and_reduce_algorithm& e,
                                           const std::vector<int>& from) {
  std::vector<int> result;
  for (int x : from)
    for (int y : e.adj[x])
      if (e.values[y] < 0 && !e.isMarked(y)) {
        e.mark(y);
        result.push_back(y);
      }
  std::sort(result.begin(), result.end());
  return result;
}

// x's undecided, unmarked neighbours merged with the sorted group `other`.
static std::vector<int> mergeWithGroup(const branch_and_reduce_algorithm& e, int x,
                                       const std::vector<int>& other) {
  std::vector<int> list;
  list.reserve(e.adj[x].size() + other.size());
  size_t p = 0;
  for (int y : e.adj[x]) {
    if (e.values[y] >= 0 || e.isMarked(y)) continue;
    while (p < other.size() && other[p] <= y) list.push_back(other[p++]);
    if (list.empty() || list.back() != y) list.push_back(y);
  }
  while (p < other.size()) list.push_back(other[p++]);
  return list;
}

void branch_and_reduce_algorithm::compute_alternative(const std::vector<int>& A,
                                                      const std::vector<int>& B) {
  // Common neighbours of A and B go into the cover.
  newStamp();
  for (int b : B)
    for (int y : adj[b])
      if (values[y] < 0) mark(y);
  for (int a : A)
    for (int x : adj[a])
      if (values[x] < 0 && isMarked(x)) set(x, 1);

  newStamp();
  for (int b : B) mark(b);
  std::vector<int> NA = unmarkedNeighbours(*this, A);
  newStamp();
  for (int a : A) mark(a);
  std::vector<int> NB = unmarkedNeighbours(*this, B);

  std::vector<int> removed(A);
  removed.insert(removed.end(), B.begin(), B.end());
  std::vector<int> rewritten(NA);
  rewritten.insert(rewritten.end(), NB.begin(), NB.end());
  const int firstGroupSize = static_cast<int>(NA.size());

  newStamp();
  for (int a : A) mark(a);
  for (int b : B) mark(b);
  std::vector<std::vector<int>> newAdj(rewritten.size());
  for (size_t i = 0; i < rewritten.size(); ++i)
    newAdj[i] = mergeWithGroup(*this, rewritten[i], static_cast<int>(i) < firstGroupSize ? NB : NA);

  const int coverDelta = static_cast<int>(A.size());
  pushRecord(
      std::make_shared<alternative>(coverDelta, removed, rewritten, newAdj, this, firstGroupSize));
}

// Whether x has at least t marked neighbours. Only undecided neighbours of
// v are marked, so the mark alone says the neighbour counts; the scan stops
// as soon as the answer is known.
static bool hasMarkedNeighbours(const branch_and_reduce_algorithm& e, int x, int t) {
  if (t <= 0) return true;
  for (int y : e.adj[x])
    if (e.isMarked(y) && --t == 0) return true;
  return false;
}

bool branch_and_reduce_algorithm::funnelReduction() {
  const int before = undecidedCount;
  std::vector<int>& nv = funnelNeighbours;
  flushChanges();
  DirtySet& todo = setOf(kFunnel);
  int examined = 0;
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    if (sweepMustStop(examined)) break;
    todo.erase(v);
    reductionWork++;
    if (values[v] >= 0) continue;
    newStamp();
    if (adj[v].empty()) {
      set(v, 0);
      flushNearChanges(kFunnel);
      continue;
    }
    nv.clear();
    for (int u : adj[v])
      if (values[u] < 0) {
        mark(u);
        nv.push_back(u);
      }
    const int d = static_cast<int>(nv.size());
    if (d < 2) {
      set(v, 0);
      flushNearChanges(kFunnel);
      continue;
    }
    // u: a neighbour not adjacent to all the others.
    int u = -1;
    for (int x : nv)
      if (!hasMarkedNeighbours(*this, x, d - 1)) {
        u = x;
        break;
      }
    if (u < 0) {
      set(v, 0);
      flushNearChanges(kFunnel);
      continue;
    }
    // w: the first neighbour of v not adjacent to u.
    for (int x : nv) edgeCursor[x] = -1;
    for (int y : adj[u])
      if (values[y] < 0) edgeCursor[y] = 0;
    int w = -1;
    for (int x : nv)
      if (x != u && edgeCursor[x] == -1) {
        w = x;
        break;
      }
    unmark(u);
    unmark(w);
    // One of u and w must see all of Q = N(v) \ {u, w}, and Q must be a clique.
    // With u and w unmarked, a neighbour of v sees at most d - 2 of Q.
    const bool uSeesQ = hasMarkedNeighbours(*this, u, d - 2);
    if (!uSeesQ && !hasMarkedNeighbours(*this, w, d - 2)) continue;
    bool clique = true;
    for (int x : nv)
      if (x != u && x != w && !hasMarkedNeighbours(*this, x, d - 3)) {
        clique = false;
        break;
      }
    if (!clique) continue;
    const int a = uSeesQ ? w : u;
    compute_alternative({v}, {a});
    flushNearChanges(kFunnel);
  }
  reportReduction("funnel", before);
  return undecidedCount != before;
}
