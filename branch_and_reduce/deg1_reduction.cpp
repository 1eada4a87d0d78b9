// Degree-one reduction. A vertex of degree 0 belongs to some maximum
// independent set; so does a vertex v of degree 1 (swap its neighbour out
// for v in any solution that holds the neighbour). Such a vertex goes into
// the set and its neighbour into the cover. Taking the neighbour out lowers
// the degrees around it, so new degree-0/1 vertices are found by a stack
// with degrees maintained incrementally instead of rescanning.

#include <algorithm>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

// Only vertices whose degree may have dropped below 2 since the last call
// are looked at (the rule's set). The stack's degrees are taken from the
// engine's degrees when a vertex is first met in a call and then lowered
// as its neighbours are decided, which gives them the values that counting
// every degree at the start would.
bool branch_and_reduce_algorithm::deg1Reduction() {
  const int before = undecidedCount;
  flushChanges();
  if (++deg1Stamp == std::numeric_limits<int>::max()) {
    std::fill(deg1Seen.begin(), deg1Seen.end(), 0);
    deg1Stamp = 1;
  }
  const int stamp = deg1Stamp;
  auto degreeOf = [&](int v) -> int& {
    if (deg1Seen[v] != stamp) {
      deg1Seen[v] = stamp;
      deg1Degree[v] = deg(v);
    }
    return deg1Degree[v];
  };
  newStamp();
  int top = 0;
  DirtySet& todo = setOf(kDeg1);
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    reductionWork++;
    if (values[v] >= 0) continue;
    if (degreeOf(v) < 2) {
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
        if (--degreeOf(w) < 2 && !isMarked(w)) {
          mark(w);
          workQueue[top++] = w;
        }
      }
    }
    set(v, 0);
  }
  // Every undecided vertex has degree 2 or more now.
  flushChanges();
  todo.clear();
  reportReduction("deg1", before);
  return undecidedCount != before;
}
