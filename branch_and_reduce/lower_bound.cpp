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
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

int branch_and_reduce_algorithm::lowerBound() {
  boundReaches(std::numeric_limits<int>::max());
  return currentLowerBound;
}

// The bounds are taken in the order clique, LP, cycle, propagation, clique
// relaxation, each one replacing the current bound only when strictly
// larger (the code names the last to do so). They are computed cheapest first, and once one reaches `cut` the
// node is cut whatever the others give, so they are skipped.
bool branch_and_reduce_algorithm::boundReaches(int cut) {
  const bool report = debug > 1 && searchDepth <= maxDebugDepth;
  if (report) cut = std::numeric_limits<int>::max();
  const bool clique = LOWER_BOUND == 1 || LOWER_BOUND == 4;
  const bool lp = LOWER_BOUND == 2 || LOWER_BOUND == 4;
  const bool cycles = LOWER_BOUND == 3 || LOWER_BOUND == 4;
  const int unset = -1;
  cliqueLpFixings.clear();
  int lb = std::max(currentLowerBound, coverSize);
  const int lpBound = lp ? coverSize + (undecidedCount + 1) / 2 : unset;
  lb = std::max(lb, lpBound);
  const int cliqueBound = clique && lb < cut ? cliqueLowerBound() : unset;
  lb = std::max(lb, cliqueBound);
  const int cycleBound = cycles && lb < cut ? cycleLowerBound() : unset;
  lb = std::max(lb, cycleBound);
  // Propagation starts from the clique bound, so it helps only when what
  // it may add could lift that past the others.
  const int propagationBound =
      clique && cliqueBound >= 0 && lb < cut ? cliquePropagationBound(cliqueBound, cut) : unset;
  lb = std::max(lb, propagationBound);
  const int cliqueLpBoundValue = cliqueLpWorthTrying(lb, cut) ? cliqueLpBound(lb, cut) : unset;
  lb = std::max(lb, cliqueLpBoundValue);

  int code = 0;
  if (currentLowerBound < coverSize) {
    currentLowerBound = coverSize;
    code = 1;
  }
  const int codes[] = {4, 2, 3, 5, 6};
  const int bounds[] = {cliqueBound, lpBound, cycleBound, propagationBound, cliqueLpBoundValue};
  for (int i = 0; i < 5; ++i)
    if (bounds[i] > currentLowerBound) {
      currentLowerBound = bounds[i];
      code = codes[i];
    }
  if (report)
    std::fprintf(stderr, "%slb: %d (%d), %d\n", debugString().c_str(), currentLowerBound, code,
                 bestCoverSize);
  return currentLowerBound >= cut;
}

bool branch_and_reduce_algorithm::boundReachesWithoutCliqueLp(int cut) {
  const bool saved = cliqueLpHeld;
  cliqueLpHeld = true;
  const bool reached = boundReaches(cut);
  cliqueLpHeld = saved;
  return reached;
}

int branch_and_reduce_algorithm::lpLowerBound() { return coverSize + (undecidedCount + 1) / 2; }

// Greedy clique cover: vertices in order of ascending degree each join the
// largest earlier clique they are completely adjacent to, or open their own.
// cliquePartition.cliqueOf[v] is the clique of processed vertex v (the
// vertex that opened it), and cliquePartition.size[c] its size; they stay
// valid until the graph changes, for the propagation bound.
// edgeCursor[c] counts the members adjacent to the vertex being placed.
int branch_and_reduce_algorithm::cliqueLowerBound() {
  int need = coverSize;
  // Undecided vertices by degree, ties by number: a counting sort over the
  // degrees, which keeps the vertex order within a degree.
  std::vector<int>& order = cliqueOrder;
  std::vector<int>& start = cliqueDegreeStart;
  order.clear();
  int maxDegree = 0;
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0) {
      const int d = deg(v);
      order.push_back(d);
      maxDegree = std::max(maxDegree, d);
    }
  reductionWork += static_cast<long long>(order.size());
  start.assign(maxDegree + 2, 0);
  for (int d : order) start[d + 1]++;
  for (int d = 0; d <= maxDegree; ++d) start[d + 1] += start[d];
  std::vector<int>& sorted = cliqueSorted;
  sorted.resize(order.size());
  for (int v = 0, i = 0; v < vertexCount; ++v)
    if (values[v] < 0) sorted[start[order[i++]]++] = v;

  CliquePartition& partition = cliquePartition;
  partition.cliqueOf.resize(vertexCount);
  partition.size.resize(vertexCount);
  std::vector<int>& cliqueOf = partition.cliqueOf;
  std::vector<int>& cliqueSize = partition.size;
  std::vector<int>& adjacentMembers = edgeCursor;
  // Only placed vertices are marked, and they are undecided; the cliques of
  // v's placed neighbours are gathered once, in list order.
  std::vector<int>& near = cliqueNear;
  newStamp();
  for (const int v : sorted) {
    near.clear();
    for (int u : adj[v])
      if (isMarked(u)) {
        const int c = cliqueOf[u];
        adjacentMembers[c] = 0;
        near.push_back(c);
      }
    int best = -1, bestSize = 0;
    for (const int c : near) {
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
