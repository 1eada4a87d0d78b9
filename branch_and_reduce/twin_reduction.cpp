// Twin reduction. Two non-adjacent vertices v and c of degree three with the
// same neighbourhood {u0, u1, u2} are twins. If the neighbourhood has an
// edge, at most two of the u's fit into an independent set, so taking v and
// c is never worse: both join the set. If it is independent, some maximum
// independent set holds either v and c or all three u's, which is exactly a
// fold of S = {v, c} into u0 with two more vertices in the cover.
//
// Common neighbours of u0, u1, u2 are found by tagging: a vertex keeps the
// tag of the last u it was seen next to, and only vertices carrying the
// previous tag are promoted, so after u2 the tagged vertices are the common
// neighbours.

#include <algorithm>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

bool branch_and_reduce_algorithm::twinReduction() {
  const int before = undecidedCount;
  std::vector<int>& tag = twinTags;
  // Tags are never reused, so the array needs no clearing between calls.
  if (twinTagCounter > std::numeric_limits<int>::max() / 2) {
    std::fill(tag.begin(), tag.end(), 0);
    twinTagCounter = 0;
  }
  int& t = twinTagCounter;
  std::vector<int>& NS = twinNeighbours;
  NS.resize(3);
  flushChanges();
  DirtySet& todo = setOf(kTwin);
  int examined = 0;
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    if (sweepMustStop(examined)) break;
    todo.erase(v);
    reductionWork++;
    if (values[v] >= 0) continue;
    int d = 0;
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      if (d == 3) {
        d = 4;
        break;
      }
      NS[d++] = u;
    }
    if (d != 3) continue;

    int twin = -1;
    for (int k = 0; k < 3 && twin < 0; ++k) {
      const int fresh = t + 1;
      for (int c : adj[NS[k]]) {
        if (values[c] >= 0 || c == v) continue;
        if (k == 0) {
          tag[c] = fresh;
        } else if (tag[c] == t) {
          tag[c] = fresh;
          if (k == 2 && deg(c) == 3) {
            twin = c;
            break;
          }
        }
      }
      t = fresh;
    }
    if (twin < 0) continue;

    t += 2;
    for (int u : NS) tag[u] = t;
    bool edgeAmongNeighbours = false;
    for (int u : NS)
      for (int w : adj[u])
        if (values[w] < 0 && tag[w] == t) edgeAmongNeighbours = true;
    if (edgeAmongNeighbours) {
      set(v, 0);
      set(twin, 0);
    } else {
      compute_fold({v, twin}, NS);
    }
    flushChanges();
  }
  reportReduction("twin", before);
  return undecidedCount != before;
}
