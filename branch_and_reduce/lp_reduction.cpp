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
//
// On a large graph the first matching takes seconds, so the phases look at
// the clock now and then and stop once the search has to: the matching is
// then valid but not maximum, and nothing is decided from it. An engine
// that only reduces starts with forest sweeps (see forestSweep), which
// leave the phases little to do.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

// Depth-first search for an augmenting path from the free left copy `root`
// along rising BFS levels, kept on an explicit stack (a path can be as long
// as the graph): lpPath holds the left copies of the path so far, lpVia the
// right copy through which each one was left. An exhausted left copy is
// dropped and its predecessor goes on with its next entry.
bool branch_and_reduce_algorithm::dinicDFS(int root) {
  std::vector<int>& path = lpPath;
  std::vector<int>& via = lpVia;
  path.assign(1, root);
  via.clear();
  while (!path.empty()) {
    const int v = path.back();
    if (edgeCursor[v] < 0) {
      path.pop_back();
      if (!via.empty()) via.pop_back();
      continue;
    }
    const int u = adj[v][edgeCursor[v]--];
    if (values[u] >= 0) continue;
    if (in[u] < 0) {
      // Augment: every left copy of the path takes the right copy after it.
      via.push_back(u);
      for (size_t i = path.size(); i-- > 0;) {
        in[via[i]] = path[i];
        out[path[i]] = via[i];
      }
      return true;
    }
    const int w = in[u];
    if (bfsLevel[w] > bfsLevel[v] && edgeCursor[w] >= 0) {
      path.push_back(w);
      via.push_back(u);
    }
  }
  return false;
}

// Drops the pair of left v when exactly one of its ends is undecided.
static void dropHalfDecidedPair(branch_and_reduce_algorithm& e, int v) {
  const int u = e.out[v];
  if (u < 0 || (e.values[v] < 0) == (e.values[u] < 0)) return;
  e.in[u] = -1;
  e.out[v] = -1;
  if (e.values[v] < 0) e.noteFreeLeftCopy(v);
}

// The undecided free left copies, in increasing order, into workQueue;
// candidates that are matched or decided leave the candidate list (they
// come back when they lose their pair or become undecided).
static int collectRoots(branch_and_reduce_algorithm& e) {
  std::vector<int>& candidates = e.lpFreeCandidates;
  size_t kept = 0;
  for (int v : candidates) {
    if (e.values[v] < 0 && e.out[v] < 0)
      candidates[kept++] = v;
    else
      e.lpIsFreeCandidate[v] = 0;
  }
  candidates.resize(kept);
  std::sort(candidates.begin(), candidates.end());
  for (size_t i = 0; i < kept; ++i) e.workQueue[i] = candidates[i];
  return static_cast<int>(kept);
}

namespace {

// Steps of the breadth-first searches and augmentations between two looks
// at the clock (the first step of a call looks too).
constexpr unsigned kStepsBetweenTimeChecks = 4096;

// One breadth-first sweep of the double cover from every free left copy at
// once: a left copy joins the tree of the first root that reaches it, and a
// tree that reaches a free right copy augments along its tree path at once
// and stops growing. The trees are disjoint, and so are the paths. Returns
// the augmentations, or -1 when the search has to stop. Uses workQueue as
// the queue, bfsLevel for the parents and edgeCursor for the roots.
template <class OutOfTime>
int forestSweep(branch_and_reduce_algorithm& e, OutOfTime outOfTime) {
  const int n = e.vertexCount;
  std::vector<int>& queue = e.workQueue;
  std::vector<int>& parent = e.bfsLevel;
  std::vector<int>& root = e.edgeCursor;
  e.newStamp();
  int tail = collectRoots(e);
  for (int i = 0; i < tail; ++i) {
    const int v = queue[i];
    parent[v] = -1;
    root[v] = v;
    e.mark(v);
  }
  int augmented = 0;
  for (int head = 0; head < tail; ++head) {
    if (outOfTime()) return -1;
    const int v = queue[head];
    if (e.out[root[v]] >= 0) continue;  // its tree has augmented
    for (int u : e.adj[v]) {
      if (e.values[u] >= 0 || e.isMarked(n + u)) continue;
      e.mark(n + u);
      if (e.in[u] < 0) {
        // Flip the tree path from the root to v, and pair v with u.
        for (int a = v, b = u;;) {
          const int previous = e.out[a];
          e.out[a] = b;
          e.in[b] = a;
          if (parent[a] < 0) break;
          b = previous;
          a = parent[a];
        }
        ++augmented;
        break;
      }
      const int w = e.in[u];
      parent[w] = v;
      root[w] = root[v];
      e.mark(w);
      queue[tail++] = w;
    }
  }
  e.reductionWork += tail;
  return augmented;
}

}  // namespace

bool branch_and_reduce_algorithm::updateLP() {
  const int n = vertexCount;
  unsigned steps = 0;
  auto outOfTime = [&]() {
    return (steps++ % kStepsBetweenTimeChecks) == 0 && budget && budget->outOfTime();
  };
  // Pairs that lost one end to a decision since the last call are dropped;
  // pairs with both ends decided are harmless, every search skips them.
  // Only pairs with an end whose value changed can have lost one.
  lpTouched.forEach([&](int x) {
    dropHalfDecidedPair(*this, x);
    if (in[x] >= 0) dropHalfDecidedPair(*this, in[x]);
    if (values[x] < 0 && out[x] < 0) noteFreeLeftCopy(x);
  });
  reductionWork += lpTouched.count();
  lpTouched.clear();
  lpReached = 0;
  // An engine that only reduces grows its matching by forest sweeps first:
  // on a large sparse graph the phases below, each a search over all that
  // the free copies reach, come to one or two instead of eight or more. Any
  // maximum matching leaves the same copies reachable, so the decisions
  // are the same; the search's engines keep the phases alone (the cycle
  // bound reads the matching itself). At most sqrt(n) + 1 sweeps, so the
  // whole stays O(m sqrt(n)).
  if (neverRestores) {
    const int sweeps = static_cast<int>(std::sqrt(static_cast<double>(n))) + 1;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
      const int augmented = forestSweep(*this, outOfTime);
      if (augmented < 0) return false;
      if (augmented == 0) break;
    }
  }
  for (;;) {
    newStamp();
    const int roots = collectRoots(*this);
    for (int i = 0; i < roots; ++i) {
      bfsLevel[workQueue[i]] = 0;
      mark(workQueue[i]);
    }
    int qs = 0, qt = roots;
    lpReached = qt;
    if (qt == 0) return true;
    bool reachedFree = false;
    // On the rows the right copies reached are also kept as bits (besides
    // their marks), so that a long list is read a word at a time; the row
    // meets the vertices in the order of the list.
    uint64_t* reachedRight = denseRows ? denseMask.data() : nullptr;
    if (reachedRight) std::fill(reachedRight, reachedRight + rowWords, 0);
    for (; qs < qt; ++qs) {
      if (outOfTime()) return false;
      const int v = workQueue[qs];
      edgeCursor[v] = static_cast<int>(adj[v].size()) - 1;
      auto reach = [&](int u) {
        mark(n + u);
        if (in[u] < 0) {
          reachedFree = true;
        } else {
          const int w = in[u];
          bfsLevel[w] = bfsLevel[v] + 1;
          mark(w);
          workQueue[qt++] = w;
        }
      };
      if (reachedRight && static_cast<int>(adj[v].size()) >= rowWords) {
        const uint64_t* row = rowOf(v);
        for (int k = 0; k < rowWords; ++k) {
          uint64_t fresh = row[k] & undecidedBits[k] & ~reachedRight[k];
          reachedRight[k] |= fresh;
          for (; fresh; fresh &= fresh - 1) reach((k << 6) | __builtin_ctzll(fresh));
        }
        continue;
      }
      for (int u : adj[v]) {
        if (values[u] >= 0 || isMarked(n + u)) continue;
        if (reachedRight) reachedRight[u >> 6] |= uint64_t(1) << (u & 63);
        reach(u);
      }
    }
    lpReached = qt;
    reductionWork += qt;
    if (!reachedFree) return true;
    // Roots in decreasing order, as a scan from the last vertex down meets
    // them; an augmentation never matches another root.
    for (int i = static_cast<int>(lpFreeCandidates.size()) - 1; i >= 0; --i) {
      if (outOfTime()) return false;
      const int v = lpFreeCandidates[i];
      if (values[v] < 0 && out[v] < 0) dinicDFS(v);
    }
  }
}

bool branch_and_reduce_algorithm::lpReduction() {
  const int before = undecidedCount;
  if (!updateLP()) return false;
  const int n = vertexCount;
  // Only left copies reached by the last phase can qualify; they sit in
  // workQueue. They are decided in increasing order, as a scan over all
  // vertices meets them (no two of them are adjacent).
  std::vector<int>& zero = bfsLevel;
  int count = 0;
  for (int i = 0; i < lpReached; ++i) {
    const int v = workQueue[i];
    if (values[v] < 0 && isMarked(v) && !isMarked(n + v)) zero[count++] = v;
  }
  std::sort(zero.begin(), zero.begin() + count);
  for (int i = 0; i < count; ++i)
    if (values[zero[i]] < 0) set(zero[i], 0);
  flushChanges();
  if (debug >= 3 && searchDepth <= maxDebugDepth && undecidedCount != before)
    std::fprintf(stderr, "%sLP: %d -> %d\n", debugString().c_str(), before, undecidedCount);
  return undecidedCount != before;
}
