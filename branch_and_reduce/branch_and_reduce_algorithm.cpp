// Engine state: construction, deciding vertices, the trail-based undo and
// lifting a solution through the live modification records.
//
// Decisions and record removals share one trail. `set` pushes the decided
// vertices, a record pushes one -1 slot per vertex it removes; `restore`
// pops back to a saved count, undoing the top record whenever it meets a -1
// slot. Because every change after a saved count sits above it on the trail,
// restoring that count gives back exactly the earlier state.

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <ctime>
#include <limits>
#include <locale>
#include <sstream>

void branch_and_reduce_algorithm::takeSettingsFrom(const branch_and_reduce_algorithm& parent) {
  REDUCTION = parent.REDUCTION;
  LOWER_BOUND = parent.LOWER_BOUND;
  BRANCHING = parent.BRANCHING;
  debug = parent.debug;
  CLIQUE_LP = parent.CLIQUE_LP;
  CLIQUE_LP_AT_TOP = parent.CLIQUE_LP_AT_TOP;
  outputLP = parent.outputLP;
  stop = parent.stop;
}

branch_and_reduce_algorithm::branch_and_reduce_algorithm(std::vector<std::vector<int>>& adj_,
                                                         int N_) {
  adj.swap(adj_);
  compactRatio = 0.5;
  searchDepth = 0;
  maxDebugDepth = 10;
  solveDepth = -1;
  vertexCount = static_cast<int>(adj.size());
  N = N_;
  const int n = vertexCount;

  bestCoverSize = n;
  bestValues.assign(N, 2);
  values.assign(N, 2);
  for (int v = 0; v < n; ++v) {
    bestValues[v] = 1;
    values[v] = -1;
  }
  coverSize = 0;
  undecidedCount = n;
  cliqueLpRecord = std::make_shared<CliqueLpRecord>();
  in.assign(n, -1);
  out.assign(n, -1);
  currentLowerBound = -1;
  workQueue.assign(2 * n, 0);
  bfsLevel.assign(2 * n, 0);
  edgeCursor.assign(2 * n, 0);
  positionOf.assign(n, 0);
  modStack.assign(N, nullptr);
  modCount = 0;
  trail.assign(n, 0);
  snapshotModCount = 0;
  marks.assign(2 * n, 0);
  markStamp = 1;
  secondBranchOwner.assign(n, -1);
  nearBranchVertex.assign(n, 0);
  undecidedDegree.resize(n);
  for (int v = 0; v < n; ++v) undecidedDegree[v] = static_cast<int>(adj[v].size());
  connSeen.assign(n, 0);
  connLabel.assign(n, 0);

  // Nothing is known about the graph yet: every rule examines everything.
  for (DirtySet& set : toExamine) {
    set.grow(n);
    set.fill();
  }
  changedVertices.grow(N);
  nearChanges.grow(N);
  spreadSeen.assign(n, 0);
  unconfinedTags.assign(n, 0);
  listVersion.assign(n, 0);
  unconfinedWatchers.assign(n, {});
  unconfinedWitnessed.assign(n, 0);
  unconfinedWitnesses.assign(n, {-1, -1});
  unconfinedWatchedAt.assign(n, {});
  unconfinedNoted.assign(n, {});
  twinTags.assign(n, 0);
  deskTags.assign(n, 0);
  constraintsOf.assign(N, {});
  readersOf.assign(N, {});
  liftedOf.assign(N, 2);
  for (std::vector<int>* counts : {&liftA1, &liftA0, &liftB1, &liftB0, &liftFirst})
    counts->assign(N, 0);
  lpTouched.grow(n);
  lpIsFreeCandidate.assign(n, 1);
  lpFreeCandidates.resize(n);
  for (int v = 0; v < n; ++v) lpFreeCandidates[v] = v;
  buildDenseRows();
}

int branch_and_reduce_algorithm::countUndecided(int v) const {
  int d = 0;
  for (int u : adj[v])
    if (values[u] < 0) d++;
  return d;
}

void branch_and_reduce_algorithm::decide(int v, int a, bool degreesLowered) {
  values[v] = a;
  coverSize += a;
  trail[--undecidedCount] = v;
  noteValueChange(v, degreesLowered);
  liftInputChanged(v, -1, a);
  if (a == 0) {
    for (int u : adj[v]) {
      if (values[u] < 0) {
        values[u] = 1;
        coverSize += 1;
        trail[--undecidedCount] = u;
        noteValueChange(u, degreesLowered);
        liftInputChanged(u, -1, 1);
      }
    }
  }
}

void branch_and_reduce_algorithm::restore(int k) {
  assert(!neverRestores && "an engine that dropped its history cannot restore");
  while (undecidedCount < k) {
    const int e = trail[undecidedCount];
    if (e >= 0) {
      coverSize -= values[e];
      values[e] = -1;
      undecidedCount++;
      noteValueChange(e);
    } else {
      // The -1 slots on top belong to the most recent record; its undo
      // advances undecidedCount past all of them.
      modCount--;
      modStack[modCount]->restore();
      modStack[modCount].reset();
    }
  }
  undoLiftsBelow(k);
  // Watcher entries made below the restored state no longer describe it.
  while (!unconfinedWatchLog.empty() && unconfinedWatchLog.back().second < k) {
    std::vector<int>& watchers = unconfinedWatchers[unconfinedWatchLog.back().first];
    unconfinedWatchedAt[watchers.back()].pop_back();
    watchers.pop_back();
    unconfinedWatchLog.pop_back();
  }
}

void branch_and_reduce_algorithm::liftSolution(std::vector<int>& sol) const {
  for (int i = modCount - 1; i >= 0; --i) modStack[i]->reverse(sol);
}

void branch_and_reduce_algorithm::reverse() { liftSolution(bestValues); }

int branch_and_reduce_algorithm::get_current_is_size() const {
  std::vector<int> lifted(values);
  liftSolution(lifted);
  int size = 0;
  for (int v = 0; v < vertexCount; ++v)
    if (lifted[v] == 0) size++;
  return size;
}

int branch_and_reduce_algorithm::get_current_is_size_with_folds() const {
  int inSet = 0, removedSlots = 0;
  for (int x : values) {
    if (x == 0) inSet++;
    if (x == 2) removedSlots++;
  }
  return inSet + removedSlots / 2;
}

bool branch_and_reduce_algorithm::folded_vertices_exist() const {
  std::vector<int> lifted(values);
  liftSolution(lifted);
  for (int x : lifted)
    if (x == 2) return true;
  return false;
}

int branch_and_reduce_algorithm::number_of_nodes_remaining() const {
  int k = 0;
  for (int x : values)
    if (x == -1) k++;
  return k;
}

void branch_and_reduce_algorithm::restore_to_snapshot() {
  while (modCount > snapshotModCount) {
    modCount--;
    modStack[modCount]->restore();
    modStack[modCount].reset();
  }
  values = snapshotValues;
  rebuildLifts();
}

void branch_and_reduce_algorithm::newStamp() {
  // Wrapping past the largest stamp would be undefined; start over instead,
  // with every entry unmarked.
  if (markStamp == std::numeric_limits<int>::max()) {
    std::fill(marks.begin(), marks.end(), 0);
    markStamp = 1;
    return;
  }
  markStamp++;
}

std::string branch_and_reduce_algorithm::debugString() const {
  std::stringstream indent;
  // The debug lines use the Japanese locale when the system has it; on
  // systems without it the current default locale stays in force.
  try {
    std::locale::global(std::locale("ja_JP.utf8"));
  } catch (const std::runtime_error&) {
  }
  char buffer[100];
  const std::time_t now = std::time(nullptr);
  if (std::strftime(buffer, sizeof(buffer), "%T", std::localtime(&now)) > 0)
    std::fprintf(stderr, "%s\n", buffer);
  for (int i = 0; i < searchDepth && i < maxDebugDepth; ++i) indent << ' ';
  return indent.str();
}

void branch_and_reduce_algorithm::reportReduction(const char* label, int before) const {
  if (debug >= 3 && searchDepth <= maxDebugDepth && undecidedCount != before)
    std::fprintf(stderr, "%s%s: %d -> %d\n", debugString().c_str(), label, before,
                 undecidedCount);
}

void branch_and_reduce_algorithm::PrintState() const {
  std::ostringstream text;
  text << "State(" << static_cast<const void*>(this) << "):\n";
  text << "adj=\n";
  for (int i = 0; i < vertexCount; ++i) {
    text << i << " : ";
    for (int u : adj[i]) text << u << " ";
    text << "\n";
  }
  text << "N  =" << N << "\n";
  text << "in =";
  for (int x : in) text << x << " ";
  text << "\n";
  text << "out=";
  for (int x : out) text << x << " ";
  text << "\n";
  std::fputs(text.str().c_str(), stderr);
}
