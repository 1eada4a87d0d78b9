// Degree-one reduction. A vertex of degree 0 belongs to some maximum
// independent set; so does a vertex v of degree 1 (swap its neighbour out
// for v in any solution that holds the neighbour). Such a vertex goes into
// the set and its neighbour into the cover. Taking the neighbour out lowers
// the degrees around it, so new degree-0/1 vertices are found by a stack
// with degrees maintained incrementally instead of rescanning.

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

// Only vertices whose degree may have dropped below 2 since the last call
// are looked at (the rule's set). The stack works on the engine's degrees:
// taking v lowers the degrees around its neighbours before they are
// decided, just as deciding them would, so they are not lowered twice.
bool branch_and_reduce_algorithm::deg1Reduction() {
  const int before = undecidedCount;
  flushChanges();
  newStamp();
  int top = 0;
  DirtySet& todo = setOf(kDeg1);
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    reductionWork++;
    if (values[v] >= 0) continue;
    if (undecidedDegree[v] < 2) {
      workQueue[top++] = v;
      mark(v);
    }
  }
  todo.clear();
  while (top > 0) {
    const int v = workQueue[--top];
    if (values[v] >= 0) continue;
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      for (int w : adj[u]) {
        if (values[w] >= 0) continue;
        const int d = undecidedDegree[w] - 1;
        setDegree(w, d);
        if (d < 2 && !isMarked(w)) {
          mark(w);
          workQueue[top++] = w;
        }
      }
    }
    setDegreesLowered(v);
  }
  // Every undecided vertex has degree 2 or more now.
  flushChanges();
  todo.clear();
  reportReduction("deg1", before);
  return undecidedCount != before;
}
