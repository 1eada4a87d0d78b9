// Incremental reductions: which vertices and constraints a rule has to
// look at again.
//
// Every rule that sweeps the vertices keeps the set of vertices it still
// has to examine (toExamine), and skips all others: a vertex outside the
// set would not make the rule fire. Sweeping that set in increasing order,
// with the vertices a firing adds ahead of the sweep position visited in
// the same sweep, gives exactly what a sweep over all vertices gives.
//
// The set stays right because every change of the graph is noted (a vertex
// decided, undecided again or removed, an adjacency list replaced) and
// spread before the next examination to every vertex whose outcome it can
// alter, that is every vertex whose examination reads the changed one:
//
//   distance 0 and 1, every rule: the degree rules, the fold, the funnel
//     (N(v) and the lists of N(v)) read no further;
//   distance 2, the unconfined and dominance rules (they read the lists of
//     N(v)), and the twin and desk rules for a vertex of degree 3 or 4;
//   distance 3, twin and desk, along a path whose vertices have the
//     degrees these rules ask for (a desk v-c-b is all of degree 3 or 4, a
//     twin candidate c of v has degree 3 and the neighbours of v).
//
// Why spreading from the current graph is enough: take a vertex v that
// would fire now. If nothing it reads had changed since its last
// examination, it would have fired then. Look at the last change among the
// vertices it reads: when that change was spread, everything v reads
// already looked as it does now, so the paths above (with their degrees)
// were there, and the spread reached v. The unconfined rule reads around
// a set S that can grow far from v; there the argument runs over the first
// change instead, and v is listed with every member of S (its watchers), so
// that a change within distance 2 of any member reaches it.
//
// Packing constraints work the same way: a constraint reads its members
// (lifted through the records that removed them) and the neighbours of its
// first undecided member, so a change reaches the constraints of the changed
// vertex, of its neighbours, and of every removed vertex whose lifted value
// is read through it.
//
// Backtracking: the branching step starts from a node that the reduction
// loop left at its fixed point, where every set is empty. Returning to that
// node (restoreToReducedNode) empties the sets again instead of spreading
// the undone changes. Any other restore spreads them like forward changes.

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

constexpr int kDecidedTag = std::numeric_limits<int>::max();

}  // namespace

void branch_and_reduce_algorithm::noteValueChange(int x) {
  if (x < vertexCount) {
    // Lists of undecided vertices mirror each other, and those of the
    // vertices decided since (kept as they were) too, so x's own list names
    // exactly the undecided vertices whose degree x counts in.
    if (values[x] < 0) {
      recountDegree(x);
      for (int u : adj[x])
        if (values[u] < 0) undecidedDegree[u]++;
    } else {
      for (int u : adj[x])
        if (values[u] < 0) undecidedDegree[u]--;
    }
    unconfinedTags[x] = values[x] < 0 ? 0 : kDecidedTag;
    if (!lpIsTouched[x]) {
      lpIsTouched[x] = 1;
      lpTouched.push_back(x);
    }
  }
  if (trackChanges && !isChanged[x]) {
    isChanged[x] = 1;
    changedVertices.push_back(x);
  }
}

void branch_and_reduce_algorithm::noteListChange(int x) {
  if (x < vertexCount && values[x] < 0) recountDegree(x);
  if (trackChanges && !isChanged[x]) {
    isChanged[x] = 1;
    changedVertices.push_back(x);
  }
}

void branch_and_reduce_algorithm::pushRecord(std::shared_ptr<modified> record) {
  modStack[modCount++] = std::move(record);
  recordApplied(*modStack[modCount - 1]);
}

void branch_and_reduce_algorithm::recordApplied(modified& record) {
  registerLift(modCount - 1);
  for (int w : record.removed) noteValueChange(w);
  for (int x : record.rewritten) noteListChange(x);
  // The removed vertices were undecided; older records may read them.
  for (int w : record.removed) liftInputChanged(w, -1, liftedOf[w]);
}

void branch_and_reduce_algorithm::recordUndone(modified& record) {
  unregisterLift(modCount);
  // The removed vertices came back all at once, so their degrees (and those
  // of their neighbours, all rewritten) are counted rather than adjusted.
  for (int w : record.removed) noteValueChange(w);
  for (int w : record.removed) recountDegree(w);
  for (int x : record.rewritten) noteListChange(x);
}


void branch_and_reduce_algorithm::flushChanges() {
  if (changedVertices.empty()) return;
  const int n = vertexCount;
  if (++spreadStamp == std::numeric_limits<int>::max()) {
    std::fill(spreadSeen.begin(), spreadSeen.end(), 0);
    spreadStamp = 1;
  }
  const int stamp = spreadStamp;
  auto markAll = [&](int v) {
    for (DirtySet& set : toExamine) set.insert(v);
  };
  auto markWatchers = [&](int v) {
    for (int w : unconfinedWatchers[v]) toExamine[kUnconfined].insert(w);
  };
  auto lowDegree = [&](int v) {
    const int d = undecidedDegree[v];
    return d == 3 || d == 4;
  };

  // Distance 0.
  for (int x : changedVertices) {
    isChanged[x] = 0;
    for (int c : constraintsOf[x]) constraintsToExamine.insert(c);
    if (x >= n) continue;
    spreadSeen[x] = stamp;
    if (values[x] < 0) markAll(x);
    markWatchers(x);
  }
  // Distance 1.
  std::vector<int>& ring1 = spreadRing1;
  ring1.clear();
  for (int x : changedVertices) {
    if (x >= n) continue;
    for (int u : adj[x]) {
      if (values[u] >= 0 || spreadSeen[u] == stamp) continue;
      spreadSeen[u] = stamp;
      ring1.push_back(u);
      markAll(u);
      markWatchers(u);
      for (int c : constraintsOf[u]) constraintsToExamine.insert(c);
    }
  }
  // Distance 2.
  std::vector<int>& ring2 = spreadRing2;
  ring2.clear();
  for (int u : ring1) {
    for (int w : adj[u]) {
      if (values[w] >= 0 || spreadSeen[w] == stamp) continue;
      spreadSeen[w] = stamp;
      ring2.push_back(w);
      toExamine[kUnconfined].insert(w);
      toExamine[kDominate].insert(w);
      markWatchers(w);
      if (lowDegree(w)) {
        toExamine[kTwin].insert(w);
        toExamine[kDesk].insert(w);
      }
    }
  }
  // Distance 3 for twin and desk, through a neighbour b of degree 3 or 4
  // of a changed vertex: desk paths b-c-v with c and v of degree 3 or 4;
  // twins v of b's twin candidates, which are neighbours of every
  // neighbour of b, so the neighbour with the shortest list is enough.
  if (++spreadStamp == std::numeric_limits<int>::max()) {
    std::fill(spreadSeen.begin(), spreadSeen.end(), 0);
    spreadStamp = 1;
  }
  const int bStamp = spreadStamp;
  std::vector<int>& bs = spreadLowDegree;
  bs.clear();
  for (int x : changedVertices) {
    if (x >= n) continue;
    for (int b : adj[x])
      if (values[b] < 0 && spreadSeen[b] != bStamp) {
        spreadSeen[b] = bStamp;
        if (lowDegree(b)) bs.push_back(b);
      }
  }
  for (int b : bs) {
    int shortest = -1;
    int degreeOfB = 0;
    for (int c : adj[b]) {
      if (values[c] >= 0) continue;
      degreeOfB++;
      if (shortest < 0 || adj[c].size() < adj[shortest].size()) shortest = c;
      if (!lowDegree(c)) continue;
      for (int v : adj[c])
        if (values[v] < 0 && v != b && lowDegree(v)) toExamine[kDesk].insert(v);
    }
    if (degreeOfB != 3) continue;
    for (int v : adj[shortest])
      if (values[v] < 0 && v != b && lowDegree(v)) toExamine[kTwin].insert(v);
  }
  changedVertices.clear();
}

void branch_and_reduce_algorithm::markAllDirty() {
  for (DirtySet& set : toExamine) set.fill();
  constraintsToExamine.grow(static_cast<int>(packingConstraints.size()));
  constraintsToExamine.fill(static_cast<int>(packingConstraints.size()));
  for (int x : changedVertices) isChanged[x] = 0;
  changedVertices.clear();
  for (int v = 0; v < vertexCount; ++v) {
    if (values[v] < 0) recountDegree(v);
    unconfinedTags[v] = values[v] < 0 ? 0 : kDecidedTag;
    if (!lpIsTouched[v]) {
      lpIsTouched[v] = 1;
      lpTouched.push_back(v);
    }
  }
}

bool branch_and_reduce_algorithm::ruleRuns(int rule) {
  const int level = REDUCTION;
  switch (rule) {
    case kDeg1: return level >= 0;
    case kDominate: return level == 0 || level == 1;
    case kFold2: return level >= 1;
    case kUnconfined:
    case kTwin:
    case kFunnel:
    case kDesk: return level >= 2;
    default: return level >= 3;  // packing
  }
}

bool branch_and_reduce_algorithm::atFixedPoint() const {
  if (!changedVertices.empty()) return false;
  for (int rule = 0; rule < kSweepRules; ++rule)
    if (ruleRuns(rule) && (staleRule[rule] || !toExamine[rule].empty())) return false;
  if (ruleRuns(kSweepRules) &&
      (staleRule[kSweepRules] || !constraintsToExamine.empty() ||
       indexedConstraints != packingConstraints.size()))
    return false;
  return true;
}

void branch_and_reduce_algorithm::clearAllDirty() {
  for (int rule = 0; rule < kSweepRules; ++rule) {
    toExamine[rule].clear();
    if (!ruleRuns(rule)) staleRule[rule] = true;
  }
  constraintsToExamine.clear();
  if (!ruleRuns(kSweepRules)) staleRule[kSweepRules] = true;
  for (int x : changedVertices) isChanged[x] = 0;
  changedVertices.clear();
}

DirtySet& branch_and_reduce_algorithm::setOf(int rule) {
  DirtySet& set = rule == kSweepRules ? constraintsToExamine : toExamine[rule];
  if (staleRule[rule]) {
    staleRule[rule] = false;
    if (rule == kSweepRules) {
      const int size = static_cast<int>(packingConstraints.size());
      set.grow(size);
      set.fill(size);
    } else {
      set.fill();
    }
  }
  return set;
}

void branch_and_reduce_algorithm::restoreToReducedNode(int k) {
  trackChanges = false;
  restore(k);
  trackChanges = true;
  clearAllDirty();
}
