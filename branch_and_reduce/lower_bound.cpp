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

// Writes the vertices of the cycle list that have a chord into `chorded`,
// in position order; returns their number. identity and position are the
// arrays of cycleLowerBound.
int branch_and_reduce_algorithm::listChordedVertices(const int* cycle, int L, int s,
                                                     int* chorded) const {
  const std::vector<int>& identity = edgeCursor;
  int C = 0;
  for (int p = 0; p < L; ++p) {
    const int w = cycle[p];
    const int prev = cycle[(p + L - 1) % L], next = cycle[(p + 1) % L];
    for (int u : adj[w])
      if (values[u] < 0 && identity[u] == s && u != prev && u != next) {
        chorded[C++] = w;
        break;
      }
  }
  return C;
}

// After a split: the chorded vertices still on cycle s, in the order of the
// new cycle, which starts at old position k1. Positions are still the old
// ones. Returns their number; the list goes to `into`.
int branch_and_reduce_algorithm::keepRemainingChorded(const int* chorded, int C, int k1, int s,
                                                      int* into) const {
  const std::vector<int>& identity = edgeCursor;
  const std::vector<int>& position = workQueue;
  int start = 0;
  while (start < C && position[chorded[start]] < k1) start++;
  int kept = 0;
  for (int t = 0; t < C; ++t) {
    const int w = chorded[(start + t) % C];
    if (identity[w] == s) into[kept++] = w;
  }
  return kept;
}

// Cover of the cycles of the LP pairing. identity[v] (edgeCursor) is the
// first vertex of v's cycle, -1 before v is reached and vertexCount once v
// belongs to an odd cycle split off; position[v] (workQueue) is v's index
// in the list of the cycle part it is on. The current cycle list and the
// list being built during a split live in bfsLevel and positionOf and trade
// roles at each split. The upper halves of workQueue and edgeCursor hold the
// list of chorded vertices of the split search and its thinned successor.
int branch_and_reduce_algorithm::cycleLowerBound() {
  int lb = coverSize;
  std::vector<int>& identity = edgeCursor;
  std::vector<int>& position = workQueue;
  for (int v = 0; v < vertexCount; ++v) identity[v] = -1;

  int* cycle = bfsLevel.data();
  int* spare = positionOf.data();
  for (int s = 0; s < vertexCount; ++s) {
    if (values[s] >= 0 || identity[s] >= 0) continue;

    // The pairing is a permutation of the undecided vertices after the LP
    // reduction. Should it not be one, the cycle bound is simply not given.
    int L = 0;
    int v = s;
    do {
      const int next = out[v];
      if (next < 0 || values[next] >= 0 || (identity[next] >= 0 && next != s)) return coverSize;
      v = next;
      identity[v] = s;
      position[v] = L;
      cycle[L++] = v;
    } while (v != s);

    bool clique = true;
    for (int i = 0; i < L && clique; ++i) {
      int inside = 0;
      for (int u : adj[cycle[i]])
        if (values[u] < 0 && identity[u] == s) inside++;
      clique = inside == L - 1;
    }
    if (clique) {
      lb += L - 1;
      continue;
    }

    // Only a vertex with a chord (a neighbour on the cycle other than its
    // two cycle neighbours) can be the vertex at j of a split with odd d:
    // otherwise u is the vertex at i (d = 0) or at j + 1 (d = 2). Splits
    // only take chords away, so the list of chorded vertices, kept in
    // position order, is built once per cycle and thinned at each split.
    int* chorded = workQueue.data() + vertexCount;
    int* thinned = edgeCursor.data() + vertexCount;
    int C = listChordedVertices(cycle, L, s, chorded);
    while (L >= 6) {
      int bestD = L, bestJ = -1, bestK1 = -1;
      // Positions j in the order 1, 2, ..., L - 1, 0 (i = 0, 1, ..., L - 1).
      // No odd d is below 3, so the first split with d = 3 is the one chosen.
      const int first = C > 0 && position[chorded[0]] == 0 ? 1 : 0;
      for (int t = 0; t < C && bestD > 3; ++t) {
        const int j = position[chorded[(first + t) % C]];
        const int i = (j + L - 1) % L;
        newStamp();
        for (int u : adj[cycle[i]])
          if (values[u] < 0 && identity[u] == s) mark(u);
        for (int u : adj[cycle[j]]) {
          if (values[u] >= 0 || identity[u] != s) continue;
          const int k = position[u];
          const int k1 = (k + 1) % L;
          if (!isMarked(cycle[k1])) continue;
          const int d = (k - i + L) % L;
          if (d % 2 == 1 && d < bestD) {
            bestD = d;
            bestJ = j;
            bestK1 = k1;
          }
        }
      }
      if (bestJ < 0) break;
      // Positions bestJ .. bestJ + d - 1 form the odd cycle; the rest, from
      // bestK1 on, is the new remaining cycle.
      lb += (bestD + 1) / 2;
      for (int p = 0; p < bestD; ++p) identity[cycle[(bestJ + p) % L]] = vertexCount;
      C = keepRemainingChorded(chorded, C, bestK1, s, thinned);
      std::swap(chorded, thinned);
      const int rest = L - bestD;
      for (int p = 0; p < rest; ++p) {
        const int w = cycle[(bestK1 + p) % L];
        spare[p] = w;
        position[w] = p;
      }
      std::swap(cycle, spare);
      L = rest;
    }
    lb += (L + 1) / 2;
  }
  return lb;
}
