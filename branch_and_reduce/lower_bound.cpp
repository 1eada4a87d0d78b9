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

// Split candidates of cycleLowerBound, kept as triples (w, t, u) in
// splitCandidates: w is the vertex at some position j, u = adj[w][t] is a
// vertex of the remaining cycle other than the vertex at i = j - 1, and the
// vertex after u is adjacent to the vertex at i. Such a pair is a split
// whenever d = pos(u) - i (mod L) is odd. Positions change at every split
// but the pairs only where the cycle changes, so the list is built once per
// cycle and mended after each split.

// Adds the candidates (w, t) of the vertex w whose predecessor on the
// cycle is `before`.
void branch_and_reduce_algorithm::addSplitCandidatesOf(int w, int before, const int* cycle, int L,
                                                       int s) {
  const std::vector<int>& identity = edgeCursor;
  const std::vector<int>& position = workQueue;
  newStamp();
  for (int x : adj[before])
    if (values[x] < 0 && identity[x] == s) mark(x);
  const std::vector<int>& list = adj[w];
  for (int t = 0; t < static_cast<int>(list.size()); ++t) {
    const int u = list[t];
    if (values[u] < 0 && identity[u] == s && u != before && isMarked(cycle[(position[u] + 1) % L])) {
      splitCandidates.push_back(w);
      splitCandidates.push_back(t);
      splitCandidates.push_back(u);
    }
  }
}

// After a split that joined `last` (the vertex at i) to `first` (the vertex
// at k1), with positions renumbered: drops the pairs that lost a vertex or
// whose predecessor or successor changed, and adds the pairs that the new
// cycle edge last-first creates.
void branch_and_reduce_algorithm::mendSplitCandidates(int last, int first, const int* cycle, int L,
                                                      int s) {
  const std::vector<int>& identity = edgeCursor;
  const std::vector<int>& position = workQueue;
  size_t kept = 0;
  for (size_t e = 0; e < splitCandidates.size(); e += 3) {
    const int w = splitCandidates[e], u = splitCandidates[e + 2];
    if (identity[w] != s || identity[u] != s || w == first || u == last) continue;
    splitCandidates[kept++] = w;
    splitCandidates[kept++] = splitCandidates[e + 1];
    splitCandidates[kept++] = u;
  }
  splitCandidates.resize(kept);
  // `first` has a new predecessor.
  addSplitCandidatesOf(first, last, cycle, L, s);
  // `last` has a new successor: pairs (w, last) for the neighbours w of
  // last whose predecessor is adjacent to first (w = first is done above).
  newStamp();
  for (int x : adj[first])
    if (values[x] < 0 && identity[x] == s) mark(x);
  for (int w : adj[last]) {
    if (values[w] < 0 && identity[w] == s && w != first &&
        isMarked(cycle[(position[w] + L - 1) % L])) {
      const std::vector<int>& list = adj[w];
      const int t = static_cast<int>(std::find(list.begin(), list.end(), last) - list.begin());
      if (t == static_cast<int>(list.size())) continue;
      splitCandidates.push_back(w);
      splitCandidates.push_back(t);
      splitCandidates.push_back(last);
    }
  }
}

// Cover of the cycles of the LP pairing. identity[v] (edgeCursor) is the
// first vertex of v's cycle, -1 before v is reached and vertexCount once v
// belongs to an odd cycle split off; position[v] (workQueue) is v's index
// in the list of the cycle part it is on. The current cycle list and the
// list being built during a split live in bfsLevel and positionOf and trade
// roles at each split. The split search keeps its candidates in
// splitCandidates.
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

    // The plain search takes, among all pairs (i, u) in the order of i and
    // then of u in the list of the vertex at j, the first one with the
    // smallest odd d. The candidate list gives the same choice: the pair
    // with the smallest (d, j in the order 1, ..., L - 1, 0, index of u).
    splitCandidates.clear();
    if (L >= 6)
      for (int p = 0; p < L; ++p) addSplitCandidatesOf(cycle[p], cycle[(p + L - 1) % L], cycle, L, s);
    while (L >= 6) {
      int bestD = L, bestJ = -1, bestK1 = -1, bestOrder = 0, bestIndex = 0;
      for (size_t e = 0; e < splitCandidates.size(); e += 3) {
        const int j = position[splitCandidates[e]], t = splitCandidates[e + 1];
        const int k = position[splitCandidates[e + 2]];
        // d = (k - i) mod L with i = j - 1; k - j + 1 lies in [2 - L, L].
        int d = k - j + 1;
        if (d < 0) d += L;
        if (d == L) d = 0;
        if (d % 2 == 0 || d > bestD) continue;
        const int order = j == 0 ? L : j;
        if (d == bestD && (order > bestOrder || (order == bestOrder && t > bestIndex))) continue;
        bestD = d;
        bestJ = j;
        bestK1 = (k + 1) % L;
        bestOrder = order;
        bestIndex = t;
      }
      if (bestJ < 0) break;
      // Positions bestJ .. bestJ + d - 1 form the odd cycle; the rest, from
      // bestK1 on, is the new remaining cycle.
      lb += (bestD + 1) / 2;
      for (int p = 0; p < bestD; ++p) identity[cycle[(bestJ + p) % L]] = vertexCount;
      const int last = cycle[(bestJ + L - 1) % L], first = cycle[bestK1];
      const int rest = L - bestD;
      for (int p = 0, q = bestK1; p < rest; ++p, q = q + 1 == L ? 0 : q + 1) {
        const int w = cycle[q];
        spare[p] = w;
        position[w] = p;
      }
      std::swap(cycle, spare);
      L = rest;
      mendSplitCandidates(last, first, cycle, L, s);
    }
    lb += (L + 1) / 2;
  }
  return lb;
}
