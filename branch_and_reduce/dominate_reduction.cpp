// Dominance reduction. If a neighbour u of v has its closed neighbourhood
// inside that of v (N[u] within N[v]), then some maximum independent set
// avoids v: any solution holding v can swap v for u. So v goes into the
// cover.

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

bool branch_and_reduce_algorithm::dominateReduction() {
  const int before = undecidedCount;
  flushChanges();
  DirtySet& todo = setOf(kDominate);
  int examined = 0;
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    if (sweepMustStop(examined)) break;
    todo.erase(v);
    reductionWork++;
    if (values[v] >= 0) continue;
    newStamp();
    mark(v);
    for (int u : adj[v])
      if (values[u] < 0) mark(u);
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      bool dominated = true;
      for (int w : adj[u]) {
        if (values[w] < 0 && !isMarked(w)) {
          dominated = false;
          break;
        }
      }
      if (dominated) {
        set(v, 1);
        flushChanges();
        break;
      }
    }
  }
  reportReduction("dominate", before);
  return undecidedCount != before;
}
