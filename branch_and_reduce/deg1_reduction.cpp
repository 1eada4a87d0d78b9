// Degree-one reduction. A vertex of degree 0 belongs to some maximum
// independent set; so does a vertex v of degree 1 (swap its neighbour out
// for v in any solution that holds the neighbour). Such a vertex goes into
// the set and its neighbour into the cover. Taking the neighbour out lowers
// the degrees around it, so new degree-0/1 vertices are found by a stack
// with degrees maintained incrementally instead of rescanning.

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

bool branch_and_reduce_algorithm::deg1Reduction() {
  const int before = undecidedCount;
  newStamp();
  int top = 0;
  std::vector<int>& degree = edgeCursor;
  const bool nothingDecided = undecidedCount == vertexCount;
  for (int v = 0; v < vertexCount; ++v) {
    if (values[v] >= 0) continue;
    // While nothing is decided every neighbour counts: skip the list scan.
    degree[v] = nothingDecided ? static_cast<int>(adj[v].size()) : deg(v);
    if (degree[v] < 2) {
      workQueue[top++] = v;
      mark(v);
    }
  }
  while (top > 0) {
    const int v = workQueue[--top];
    if (values[v] >= 0) continue;
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      for (int w : adj[u]) {
        if (values[w] >= 0) continue;
        if (--degree[w] < 2 && !isMarked(w)) {
          mark(w);
          workQueue[top++] = w;
        }
      }
    }
    set(v, 0);
  }
  reportReduction("deg1", before);
  return undecidedCount != before;
}
