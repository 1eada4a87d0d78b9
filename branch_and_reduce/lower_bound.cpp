// Lower bounds on the cover size of the current search node.
//
// Every bound counts vertices that any cover extending the partial cover
// must still take. The partial cover itself is the trivial bound. A clique
// of size s needs s - 1 of its vertices in every cover, so a greedy cover of
// the undecided vertices by disjoint cliques adds the sum of (size - 1).
// The half-integral LP puts every remaining vertex at 1/2, giving half the
// remaining vertices rounded up. The LP matching `out` splits the remaining
// vertices into disjoint cycles; a cycle of length L needs ceil(L / 2) of
// its vertices, a cycle whose vertices are pairwise adjacent needs L - 1,
// and a cycle with chords can be cut into a short odd cycle and a rest whose
// bounds add up to more than the whole cycle's.

#include <algorithm>
#include <cstdio>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

int branch_and_reduce_algorithm::lowerBound() {
  int code = 0;
  if (currentLowerBound < coverSize) {
    currentLowerBound = coverSize;
    code = 1;
  }
  if (LOWER_BOUND == 1 || LOWER_BOUND == 4) {
    const int c = cliqueLowerBound();
    if (c > currentLowerBound) {
      currentLowerBound = c;
      code = 4;
    }
  }
  if (LOWER_BOUND == 2 || LOWER_BOUND == 4) {
    const int c = coverSize + (undecidedCount + 1) / 2;
    if (c > currentLowerBound) {
      currentLowerBound = c;
      code = 2;
    }
  }
  if (LOWER_BOUND == 3 || LOWER_BOUND == 4) {
    const int c = cycleLowerBound();
    if (c > currentLowerBound) {
      currentLowerBound = c;
      code = 3;
    }
  }
  if (debug > 1 && searchDepth <= maxDebugDepth)
    std::fprintf(stderr, "%slb: %d (%d), %d\n", debugString().c_str(), currentLowerBound, code,
                 bestCoverSize);
  return currentLowerBound;
}

int branch_and_reduce_algorithm::lpLowerBound() { return coverSize + (undecidedCount + 1) / 2; }

// Greedy clique cover: vertices in order of ascending degree each join the
// largest earlier clique they are completely adjacent to, or open their own.
// workQueue[v] is the clique of processed vertex v; for a clique id c (the
// vertex that opened it) bfsLevel[c] is its size and edgeCursor[c] the
// number of members adjacent to the vertex being placed.
int branch_and_reduce_algorithm::cliqueLowerBound() {
  int need = coverSize;
  std::vector<uint64_t>& order = cliqueOrder;
  order.clear();
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0) order.push_back((static_cast<uint64_t>(deg(v)) << 32) | uint32_t(v));
  std::sort(order.begin(), order.end());

  std::vector<int>& cliqueOf = workQueue;
  std::vector<int>& cliqueSize = bfsLevel;
  std::vector<int>& adjacentMembers = edgeCursor;
  newStamp();
  for (uint64_t key : order) {
    const int v = static_cast<int>(key & 0xffffffffu);
    for (int u : adj[v])
      if (values[u] < 0 && isMarked(u)) adjacentMembers[cliqueOf[u]] = 0;
    int best = -1, bestSize = 0;
    for (int u : adj[v]) {
      if (values[u] >= 0 || !isMarked(u)) continue;
      const int c = cliqueOf[u];
      adjacentMembers[c]++;
      if (adjacentMembers[c] == cliqueSize[c] && cliqueSize[c] > bestSize) {
        best = c;
        bestSize = cliqueSize[c];
      }
    }
    if (best >= 0) {
      cliqueOf[v] = best;
      cliqueSize[best]++;
      need++;
    } else {
      cliqueOf[v] = v;
      cliqueSize[v] = 1;
    }
    mark(v);
  }
  return need;
}
