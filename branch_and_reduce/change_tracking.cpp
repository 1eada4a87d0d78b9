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
// vertex and of its neighbours; a member whose lifted value changes marks
// its constraints itself (lifted_values.cpp). The LP reduction keeps its own
// lists (lp_reduction.cpp).
//
// Backtracking: the branching step starts from a node that the reduction
// loop left at its fixed point, where every set is empty. Returning to that
// node (restoreToReducedNode) empties the sets again instead of spreading
// the undone changes. Any other restore spreads them like forward changes.

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

constexpr int kDecidedTag = std::numeric_limits<int>::max();
// See spreadOnRows.
constexpr int kRowsBetweenSpanChecks = 8;

}  // namespace

// Lists of undecided vertices mirror each other, and those of the vertices
// decided since (kept as they were) too, so x's own list names exactly the
// undecided vertices whose degree x counts in.
static void keepDegrees(branch_and_reduce_algorithm& e, int x) {
  if (e.values[x] < 0) {
    e.recountDegree(x);
    for (int u : e.adj[x])
      if (e.values[u] < 0) e.setDegree(u, e.undecidedDegree[u] + 1);
  } else {
    for (int u : e.adj[x])
      if (e.values[u] < 0) e.setDegree(u, e.undecidedDegree[u] - 1);
  }
}

void branch_and_reduce_algorithm::queueChange(int x) {
  if (!trackChanges) return;
  changedVertices.insert(x);
  nearChanges.insert(x);
}

static void forgetChanges(branch_and_reduce_algorithm& e) {
  e.changedVertices.clear();
  e.nearChanges.clear();  // a subset
}

void branch_and_reduce_algorithm::noteValueChange(int x, bool degreesLowered) {
  if (x < vertexCount) {
    if (!degreesLowered) keepDegrees(*this, x);
    if (denseRows) noteUndecidedBit(x);
    unconfinedTags[x] = values[x] < 0 ? 0 : kDecidedTag;
    lpTouched.insert(x);
  }
  queueChange(x);
}

void branch_and_reduce_algorithm::noteListChange(int x) {
  if (x < vertexCount) listVersion[x]++;
  if (x < vertexCount && values[x] < 0) recountDegree(x);
  if (denseRows && x < vertexCount) setRow(x);
  queueChange(x);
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


// The watchers of v go back into the unconfined rule's set. An engine that
// never restores drops the decided ones on the way: they stay decided, and
// the lists would otherwise only grow (on large sparse graphs walking them
// dominated the whole-graph reductions).
void branch_and_reduce_algorithm::markUnconfinedWatchers(int v) {
  std::vector<int>& watchers = unconfinedWatchers[v];
  DirtySet& todo = toExamine[kUnconfined];
  if (!neverRestores) {
    for (int w : watchers) todo.insert(w);
    return;
  }
  size_t kept = 0;
  for (int w : watchers)
    if (values[w] < 0) {
      watchers[kept++] = w;
      todo.insert(w);
    }
  watchers.resize(kept);
}

void branch_and_reduce_algorithm::flushChanges() {
  if (changedVertices.empty()) return;
  if (denseRows) {
    spreadOnRows();
  } else {
    spreadOnLists();
    spreadToDistanceThree();
  }
  forgetChanges(*this);  // covering what the near spread does
}

// The fold and the funnel fire many times in one sweep, each time changing
// a few vertices next to the last ones. They need only distances 0 and 1
// in their own set before they go on; the far part of the spread
// (distances 2 and 3, the unconfined watchers) then runs once over the
// changes of the whole sweep, whose neighbourhoods overlap, instead of once
// per firing (which was most of the time of reducing large sparse graphs).
// The changes stay in changedVertices, so the next flushChanges spreads
// them everywhere: every other set ends up as with a full spread after
// each firing, since spreading later from the graph as it is then still
// reaches every vertex whose examination reads a change (the argument
// above needs only that the spread comes after the change and before the
// examination).
void branch_and_reduce_algorithm::flushNearChanges(int rule) {
  if (denseRows) {  // the spread on the rows is cheap
    flushChanges();
    return;
  }
  DirtySet& todo = toExamine[rule];
  nearChanges.forEach([&](int x) {
    if (x >= vertexCount) return;
    if (values[x] < 0) todo.insert(x);
    for (int u : adj[x])
      if (values[u] < 0) todo.insert(u);
  });
  nearChanges.clear();
}

// Distances 0 to 2 through the lists.
void branch_and_reduce_algorithm::spreadOnLists() {
  const int n = vertexCount;
  if (++spreadStamp == std::numeric_limits<int>::max()) {
    std::fill(spreadSeen.begin(), spreadSeen.end(), 0);
    spreadStamp = 1;
  }
  const int stamp = spreadStamp;
  auto lowDegree = [&](int v) {
    const int d = undecidedDegree[v];
    return d == 3 || d == 4;
  };
  auto markAll = [&](int v) {
    for (DirtySet& set : toExamine) set.insert(v);
  };
  // Distance 0. A decided vertex leaves every set: no rule fires on it,
  // and when it becomes undecided again it is a change of its own. So the
  // sweeps after a change that decided most of the graph stay short.
  changedVertices.forEachWord([&](int word, uint64_t bits) {
    uint64_t decided = 0;
    for (; bits; bits &= bits - 1) {
      const int x = (word << 6) | __builtin_ctzll(bits);
      for (int c : constraintsOf[x]) constraintsToExamine.insert(c);
      if (x >= n) continue;
      spreadSeen[x] = stamp;
      if (values[x] < 0)
        markAll(x);
      else
        decided |= uint64_t(1) << (x & 63);
      markUnconfinedWatchers(x);
    }
    if (decided)
      for (DirtySet& set : toExamine) set.eraseWord(word, decided);
  });
  // Distance 1.
  std::vector<int>& ring1 = spreadRing1;
  ring1.clear();
  changedVertices.forEach([&](int x) {
    if (x >= n) return;
    for (int u : adj[x]) {
      if (values[u] >= 0 || spreadSeen[u] == stamp) continue;
      spreadSeen[u] = stamp;
      ring1.push_back(u);
      markAll(u);
      markUnconfinedWatchers(u);
      for (int c : constraintsOf[u]) constraintsToExamine.insert(c);
    }
  });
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
      markUnconfinedWatchers(w);
      if (lowDegree(w)) {
        toExamine[kTwin].insert(w);
        toExamine[kDesk].insert(w);
      }
    }
  }
}

// Distances 0 to 2 on the adjacency rows: each ring is the union of the
// rows of the ring before, and the rules' sets take it word by word.
void branch_and_reduce_algorithm::spreadOnRows() {
  const int n = vertexCount, W = rowWords;
  uint64_t* ring0 = denseRing0.data();
  uint64_t* ring1 = denseRing1.data();
  uint64_t* ring2 = denseRing2.data();
  uint64_t* lowDegree = denseMask.data();
  uint64_t* near = denseNear.data();
  const uint64_t* undecided = undecidedBits.data();
  std::fill(ring0, ring0 + W, 0);
  std::fill(ring1, ring1 + W, 0);
  std::fill(ring2, ring2 + W, 0);
  std::fill(lowDegree, lowDegree + W, 0);
  auto forEachBit = [W](const uint64_t* bits, auto&& f) {
    for (int k = 0; k < W; ++k)
      for (uint64_t b = bits[k]; b; b &= b - 1) f((k << 6) | __builtin_ctzll(b));
  };
  changedVertices.forEach([&](int x) {
    for (int c : constraintsOf[x]) constraintsToExamine.insert(c);
    if (x >= n) return;
    ring0[x >> 6] |= uint64_t(1) << (x & 63);
    markUnconfinedWatchers(x);
    const uint64_t* row = rowOf(x);
    for (int k = 0; k < W; ++k) ring1[k] |= row[k];
  });
  for (int k = 0; k < W; ++k) {
    near[k] = ring1[k] & undecided[k];  // undecided neighbours of changed vertices
    ring1[k] &= undecided[k] & ~ring0[k];
    ring0[k] &= undecided[k];  // the changed vertices that are undecided
  }
  // Distance 2 is the union of the rows of ring 1; in a small dense engine
  // it soon holds every undecided vertex, and the rows after that add
  // nothing, so the union stops there.
  auto spanned = [&]() {
    for (int k = 0; k < W; ++k)
      if (undecided[k] & ~(ring2[k] | ring1[k] | ring0[k])) return false;
    return true;
  };
  int united = 0;
  bool allSpanned = false;
  forEachBit(ring1, [&](int u) {
    markUnconfinedWatchers(u);
    for (int c : constraintsOf[u]) constraintsToExamine.insert(c);
    if (allSpanned) return;
    const uint64_t* row = rowOf(u);
    for (int k = 0; k < W; ++k) ring2[k] |= row[k];
    if (++united % kRowsBetweenSpanChecks == 0) allSpanned = spanned();
  });
  for (int k = 0; k < W; ++k) {
    ring2[k] &= undecided[k] & ~ring0[k] & ~ring1[k];
    ring1[k] |= ring0[k];  // distance 0 and 1: every rule
  }
  for (DirtySet& set : toExamine) set.insertWords(ring1, W);
  toExamine[kUnconfined].insertWords(ring2, W);
  toExamine[kDominate].insertWords(ring2, W);
  forEachBit(ring2, [&](int w) {
    markUnconfinedWatchers(w);
    const int d = undecidedDegree[w];
    if (d == 3 || d == 4) lowDegree[w >> 6] |= uint64_t(1) << (w & 63);
  });
  toExamine[kTwin].insertWords(lowDegree, W);
  toExamine[kDesk].insertWords(lowDegree, W);
  spreadToDistanceThreeOnRows(near);
}

// spreadToDistanceThree on the rows, from the undecided neighbours of the
// changed vertices (`near`).
void branch_and_reduce_algorithm::spreadToDistanceThreeOnRows(const uint64_t* near) {
  const int W = rowWords;
  const uint64_t* undecided = undecidedBits.data();
  const uint64_t* low = lowDegreeBits.data();
  uint64_t* desk = denseDesk.data();
  uint64_t* twin = denseTwin.data();
  std::fill(desk, desk + W, 0);
  std::fill(twin, twin + W, 0);
  for (int kb = 0; kb < W; ++kb)
    for (uint64_t bs = near[kb] & low[kb]; bs; bs &= bs - 1) {
      const int b = (kb << 6) | __builtin_ctzll(bs);
      const uint64_t notB = ~(uint64_t(1) << (b & 63));
      const uint64_t* rowB = rowOf(b);
      int shortest = -1;
      for (int kc = 0; kc < W; ++kc)
        for (uint64_t cs = rowB[kc] & undecided[kc]; cs; cs &= cs - 1) {
          const int c = (kc << 6) | __builtin_ctzll(cs);
          if (shortest < 0 || adj[c].size() < adj[shortest].size()) shortest = c;
          if (!((low[kc] >> (c & 63)) & 1)) continue;
          const uint64_t* rowC = rowOf(c);
          for (int k = 0; k < W; ++k) desk[k] |= rowC[k] & undecided[k] & low[k] & (k == kb ? notB : ~uint64_t(0));
        }
      if (undecidedDegree[b] != 3) continue;
      const uint64_t* rowS = rowOf(shortest);
      for (int k = 0; k < W; ++k) twin[k] |= rowS[k] & undecided[k] & low[k] & (k == kb ? notB : ~uint64_t(0));
    }
  toExamine[kDesk].insertWords(desk, W);
  toExamine[kTwin].insertWords(twin, W);
}

// Distance 3 for twin and desk, through a neighbour b of degree 3 or 4 of a
// changed vertex: desk paths b-c-v with c and v of degree 3 or 4; twins v
// of b's twin candidates, which are neighbours of every neighbour of b, so
// the neighbour with the shortest list is enough.
void branch_and_reduce_algorithm::spreadToDistanceThree() {
  const int n = vertexCount;
  auto lowDegree = [&](int v) {
    const int d = undecidedDegree[v];
    return d == 3 || d == 4;
  };
  if (++spreadStamp == std::numeric_limits<int>::max()) {
    std::fill(spreadSeen.begin(), spreadSeen.end(), 0);
    spreadStamp = 1;
  }
  const int bStamp = spreadStamp;
  std::vector<int>& bs = spreadLowDegree;
  bs.clear();
  changedVertices.forEach([&](int x) {
    if (x >= n) return;
    for (int b : adj[x])
      if (values[b] < 0 && spreadSeen[b] != bStamp) {
        spreadSeen[b] = bStamp;
        if (lowDegree(b)) bs.push_back(b);
      }
  });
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
}

void branch_and_reduce_algorithm::markAllDirty() {
  for (DirtySet& set : toExamine) set.fill();
  constraintsToExamine.grow(static_cast<int>(packingConstraints.size()));
  constraintsToExamine.fill(static_cast<int>(packingConstraints.size()));
  forgetChanges(*this);
  for (int v = 0; v < vertexCount; ++v) {
    if (values[v] < 0) recountDegree(v);
    if (denseRows) noteUndecidedBit(v);
    unconfinedTags[v] = values[v] < 0 ? 0 : kDecidedTag;
  }
  lpTouched.fill();
}

bool branch_and_reduce_algorithm::ruleRuns(int rule) const {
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
  forgetChanges(*this);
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
