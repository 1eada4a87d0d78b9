// LP reduction. The half-integral LP relaxation of vertex cover is solved as
// a maximum matching in the bipartite double cover: every vertex v has a
// left copy and a right copy, every edge {u, v} gives (left u, right v) and
// (left v, right u). By Koenig's theorem a minimum cover of the double cover
// is read off the vertices reachable from free left copies by alternating
// paths; a vertex whose left copy is reachable and whose right copy is not
// has LP value 0. Some maximum independent set contains all those vertices
// (the LP persistence theorem), so they go into the set and their
// neighbours into the cover.
//
// The matching (`in`, `out`) persists across calls and undo, so after a
// branching step only a few augmenting paths are needed. Phases are
// Dinic-style: one breadth-first search, then depth-first augmentations that
// try each adjacency entry at most once per phase.

#include <cstdio>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

bool branch_and_reduce_algorithm::dinicDFS(int v) {
  while (edgeCursor[v] >= 0) {
    const int u = adj[v][edgeCursor[v]--];
    if (values[u] >= 0) continue;
    if (in[u] < 0) {
      in[u] = v;
      out[v] = u;
      return true;
    }
    const int w = in[u];
    if (bfsLevel[w] > bfsLevel[v] && edgeCursor[w] >= 0 && dinicDFS(w)) {
      in[u] = v;
      out[v] = u;
      return true;
    }
  }
  return false;
}

void branch_and_reduce_algorithm::updateLP() {
  const int n = vertexCount;
  // Pairs that lost one end to a decision since the last call are dropped;
  // pairs with both ends decided are harmless, every search skips them.
  for (int v = 0; v < n; ++v) {
    if (out[v] >= 0 && ((values[v] < 0) != (values[out[v]] < 0))) {
      in[out[v]] = -1;
      out[v] = -1;
    }
  }
  for (;;) {
    newStamp();
    int qs = 0, qt = 0;
    for (int v = 0; v < n; ++v) {
      if (values[v] < 0 && out[v] < 0) {
        bfsLevel[v] = 0;
        mark(v);
        workQueue[qt++] = v;
      }
    }
    if (qt == 0) return;
    bool reachedFree = false;
    while (qs < qt) {
      const int v = workQueue[qs++];
      edgeCursor[v] = static_cast<int>(adj[v].size()) - 1;
      for (int u : adj[v]) {
        if (values[u] >= 0 || isMarked(n + u)) continue;
        mark(n + u);
        if (in[u] < 0) {
          reachedFree = true;
        } else {
          const int w = in[u];
          bfsLevel[w] = bfsLevel[v] + 1;
          mark(w);
          workQueue[qt++] = w;
        }
      }
    }
    if (!reachedFree) return;
    for (int v = n - 1; v >= 0; --v)
      if (values[v] < 0 && out[v] < 0) dinicDFS(v);
  }
}

bool branch_and_reduce_algorithm::lpReduction() {
  const int before = undecidedCount;
  updateLP();
  const int n = vertexCount;
  for (int v = 0; v < n; ++v)
    if (values[v] < 0 && isMarked(v) && !isMarked(n + v)) set(v, 0);
  if (debug >= 3 && searchDepth <= maxDebugDepth && undecidedCount != before)
    std::fprintf(stderr, "%sLP: %d -> %d\n", debugString().c_str(), before, undecidedCount);
  return undecidedCount != before;
}
