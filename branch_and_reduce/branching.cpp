// Depth-first branch-and-reduce search for a minimum vertex cover.
//
// Each node reduces the graph, cuts itself off when a lower bound reaches
// the best cover known, records a complete cover, splits into components,
// or branches on one vertex v: first v and its mirrors go into the cover,
// then v goes into the independent set (its neighbours into the cover).
// A mirror w of v (distance two, N(v) \ N(w) a clique) may join v in the
// cover: a maximum independent set that avoids v but contains w can trade
// w for a vertex of N(v) \ N(w), so some optimum either takes v or avoids
// both. Both branches run in place and undo their changes on return.
//
// At the strongest reduction level the branches also leave packing
// constraints for the packing reduction. With v in the cover, some
// neighbour of v must be in the set (two of them when mirrors exist), or v
// could be swapped in. With v in the set and no mirrors, each neighbour u
// of v needs a set vertex among its neighbours outside N[v]; otherwise the
// swap of v for u gives an equally good cover with v in it, which the first
// branch has already seen.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "support/deep_recursion.h"
#include "support/log.h"

const char* terminationCauseName(TerminationCause cause) {
  switch (cause) {
    case TerminationCause::None: return "none";
    case TerminationCause::Optimal: return "optimal";
    case TerminationCause::TimeLimit: return "time limit";
    case TerminationCause::EffortLimit: return "effort limit";
    case TerminationCause::Interrupted: return "interrupted";
  }
  return "?";
}

namespace {

// Installs a budget on an engine for the length of one call, unless the
// engine already searches on one.
class BudgetScope {
 public:
  BudgetScope(branch_and_reduce_algorithm& e, SearchBudget& budget) : e_(e), saved_(e.budget) {
    if (!e.budget) e.budget = &budget;
  }
  ~BudgetScope() { e_.budget = saved_; }

 private:
  branch_and_reduce_algorithm& e_;
  SearchBudget* saved_;
};

}  // namespace

int branch_and_reduce_algorithm::solve(timer& t, double time_limit) {
  return solve(t, time_limit, SearchBudget::kNoEffortLimit);
}

int branch_and_reduce_algorithm::solve(timer& t, double time_limit, long long effortLimit) {
  SearchBudget own(t, time_limit, effortLimit, stop);
  SearchBudget* outer = budget;
  budget = nullptr;
  const int result = solveWithin(own);
  budget = outer;
  return result;
}

int branch_and_reduce_algorithm::solveWithin(SearchBudget& shared) {
  BudgetScope scope(*this, shared);
  const long long effortBefore = shared.effort();
  effortSpent = 0;
  if (shared.mustStop()) {
    terminationCause = shared.cause();
    return -1;
  }
  if (LOWER_BOUND >= 2 && REDUCTION <= 0 && !outputLP)
    log_message("LP/cycle lower bounds require LP reduction.");
  solveDepth = searchDepth;
  rootLowerBound = coverSize;
  if (outputLP) {
    if (REDUCTION < 0)
      lpReduction();
    else
      reduce();
    std::fprintf(stderr, "%.1f\n", undecidedCount * 0.5 + coverSize);
    terminationCause = TerminationCause::Optimal;
    return bestCoverSize;
  }
  rec();
  if (debug > 1 && searchDepth <= maxDebugDepth)
    std::fprintf(stderr, "%sopt: %d\n", debugString().c_str(), bestCoverSize);
  effortSpent = shared.effort() - effortBefore;
  terminationCause = shared.stopped() ? shared.cause() : TerminationCause::Optimal;
  return terminationCause == TerminationCause::Optimal ? bestCoverSize : -1;
}

void branch_and_reduce_algorithm::rec(timer& t, double time_limit) {
  SearchBudget own(t, time_limit, SearchBudget::kNoEffortLimit, stop);
  BudgetScope scope(*this, own);
  rec();
}

void branch_and_reduce_algorithm::branching(timer& t, double time_limit) {
  SearchBudget own(t, time_limit, SearchBudget::kNoEffortLimit, stop);
  BudgetScope scope(*this, own);
  branching();
}

void branch_and_reduce_algorithm::rec() {
  // The search recurses once per level: a deep one goes on on a fresh stack.
  if (deep_recursion::stack_running_low()) {
    auto node = [this] { rec(); };
    deep_recursion::run_on_new_stack(node);
    return;
  }
  if (searchMustStop()) return;
  // A node of the first path stays open until its subtree is done; a
  // search that is stopped leaves the count as it stands.
  struct FirstPathNode {
    SearchBudget* budget;
    ~FirstPathNode() {
      if (budget && !budget->stopped()) budget->closeFirstPathNode();
    }
  } firstPathNode{onFirstPath ? budget : nullptr};
  if (onFirstPath && budget) budget->openFirstPathNode();
  chargeNode();
  const bool root = searchDepth == solveDepth;
  if (reduce()) {
    if (root) rootLowerBound = bestCoverSize;
    return;
  }
  // The reductions are exact, so the partial cover is a lower bound even
  // when the loop was cut short (when the bounds would not be).
  if (root) rootLowerBound = coverSize;
  if (searchMustStop()) return;
  const bool cut = boundReaches(bestCoverSize);
  if (root) rootLowerBound = currentLowerBound;
  if (cut) return;
  // Decisions of the clique relaxation hold for the smaller covers only, so
  // they do not raise the root's bound, unless they end the search.
  if (!cliqueLpFixings.empty()) {
    if (!applyCliqueLpFixings() || reduce() || boundReachesWithoutCliqueLp(bestCoverSize)) {
      if (root) rootLowerBound = bestCoverSize;
      return;
    }
    if (searchMustStop()) return;
  }
  if (undecidedCount == 0) {
    if (debug > 1 && solveDepth <= maxDebugDepth)
      std::fprintf(stderr, "%sopt: %d -> %d\n", debugString().c_str(), bestCoverSize, coverSize);
    bestCoverSize = coverSize;
    bestValues = values;
    liftSolution(bestValues);
    return;
  }
  if (!decompose()) branching();
}

// Number of ordered pairs of adjacent undecided neighbours of v; leaves the
// neighbours of v marked.
static int edgesAmongNeighbours(branch_and_reduce_algorithm& e, int v) {
  e.newStamp();
  for (int u : e.adj[v])
    if (e.values[u] < 0) e.mark(u);
  int pairs = 0;
  for (int u : e.adj[v]) {
    if (e.values[u] >= 0) continue;
    for (int w : e.adj[u])
      if (e.values[w] < 0 && e.isMarked(w)) pairs++;
  }
  return pairs;
}

int branch_and_reduce_algorithm::selectBranchingVertex() {
  branch_and_reduce_algorithm& e = *this;
  const int rule = BRANCHING;
  int best = -1;
  if (rule == 0) {
    int r = static_cast<int>(randomBranching() % static_cast<unsigned>(e.undecidedCount));
    for (int v = 0; v < e.vertexCount; ++v)
      if (e.values[v] < 0 && r-- == 0) return v;
    return best;
  }
  if (rule == 1) {
    int bestDeg = 0;
    for (int v = 0; v < e.vertexCount; ++v) {
      if (e.values[v] >= 0) continue;
      const int d = e.deg(v);
      if (best < 0 || d < bestDeg) {
        best = v;
        bestDeg = d;
      }
    }
    return best;
  }
  // Largest degree; among those, the sparsest neighbourhood, then the
  // lowest number. Only vertices of the largest degree need their pairs.
  int maxDeg = -1;
  reductionWork += vertexCount;
  for (int v = 0; v < e.vertexCount; ++v)
    if (e.values[v] < 0) maxDeg = std::max(maxDeg, e.deg(v));
  int bestPairs = 0;
  for (int v = 0; v < e.vertexCount; ++v) {
    if (e.values[v] >= 0 || e.deg(v) != maxDeg) continue;
    const int pairs = edgesAmongNeighbours(e, v);
    if (best < 0 || pairs < bestPairs) {
      best = v;
      bestPairs = pairs;
    }
  }
  return best;
}

// Mirrors of v: vertices w at distance two such that the neighbours of v
// outside N(w) form a clique. The neighbours of v carry the current
// mirror stamp; label[x] (edgeCursor) is, for x in N(v), the last w found
// adjacent to it. Mirrors go to workQueue; returns their number. Leaves v
// and its neighbours marked.
int branch_and_reduce_algorithm::findMirrors(int v, int d) {
  branch_and_reduce_algorithm& e = *this;
  std::vector<int>& label = e.edgeCursor;
  if (++mirrorStamp == std::numeric_limits<int>::max()) {
    std::fill(nearBranchVertex.begin(), nearBranchVertex.end(), 0);
    mirrorStamp = 1;
  }
  const int near = mirrorStamp;
  e.newStamp();
  e.mark(v);
  for (int u : e.adj[v])
    if (e.values[u] < 0) {
      e.mark(u);
      nearBranchVertex[u] = near;
      label[u] = -1;
    }
  int mirrors = 0;
  for (int u : e.adj[v]) {
    if (e.values[u] >= 0) continue;
    for (int w : e.adj[u]) {
      if (e.values[w] >= 0 || e.isMarked(w)) continue;
      e.mark(w);
      int shared = 0;
      for (int z : e.adj[w])
        if (e.values[z] < 0 && nearBranchVertex[z] == near) {
          label[z] = w;
          shared++;
        }
      const int c = d - shared;
      bool clique = true;
      for (int p : e.adj[v]) {
        if (e.values[p] >= 0 || label[p] == w) continue;
        int inside = 0;
        for (int q : e.adj[p])
          if (e.values[q] < 0 && nearBranchVertex[q] == near && label[q] != w) inside++;
        if (inside != c - 1) {
          clique = false;
          break;
        }
      }
      if (clique) e.workQueue[mirrors++] = w;
    }
  }
  return mirrors;
}

// The constraint [k, S(u)] of the second branch for the neighbour u of v,
// where S(u) are u's neighbours outside N[v] (v and N(v) are marked). k is
// 2 when some z in N(v) \ N[u] sees all of S(u) and nothing outside
// S(u) and N[v] \ {u}: then one set vertex in S(u) could be traded for u
// and z. joinedBy[x] == u tells that x belongs to S(u).
static std::vector<int> collectSecondBranchMembers(branch_and_reduce_algorithm& e, int u,
                                                   std::vector<int>& joinedBy) {
  std::vector<int> constraint{1};
  for (int x : e.adj[u])
    if (e.values[x] < 0 && !e.isMarked(x)) {
      constraint.push_back(x);
      joinedBy[x] = u;
    }
  const int members = static_cast<int>(constraint.size()) - 1;
  if (members == 0) return constraint;
  for (int z : e.adj[constraint[1]]) {
    if (e.values[z] >= 0 || !e.isMarked(z) || z == u) continue;
    bool qualifies = true;
    int seen = 0;
    for (int y : e.adj[z]) {
      if (e.values[y] >= 0) continue;
      if (joinedBy[y] == u)
        seen++;
      else if (!e.isMarked(y) || y == u) {
        qualifies = false;
        break;
      }
    }
    if (qualifies && seen == members) {
      constraint[0] = 2;
      break;
    }
  }
  return constraint;
}

// The same constraint, leaving joinedBy all -1 again so that the engine's
// array serves every search node without clearing.
static std::vector<int> secondBranchConstraint(branch_and_reduce_algorithm& e, int u,
                                               std::vector<int>& joinedBy) {
  std::vector<int> constraint = collectSecondBranchMembers(e, u, joinedBy);
  for (size_t i = 1; i < constraint.size(); ++i) joinedBy[constraint[i]] = -1;
  return constraint;
}

void branch_and_reduce_algorithm::branching() {
  const int savedLowerBound = currentLowerBound;
  // A node the reduction loop has just left at its fixed point: returning
  // to it empties the rules' sets instead of spreading the undone changes.
  const bool reducedNode = atFixedPoint();
  // Nodes below this one test their connectivity against it.
  const bool connected = nodeConnected;
  if (connected) connectedNodes.push_back({undecidedCount, modCount});
  struct PopOnReturn {
    std::vector<ConnectedNode>* nodes;
    ~PopOnReturn() {
      if (nodes) nodes->pop_back();
    }
  } popOnReturn{connected ? &connectedNodes : nullptr};
  const int v = selectBranchingVertex();
  if (v < 0) return;
  const int d = deg(v);
  const size_t savedConstraints = packingConstraints.size();
  const int mirrors = findMirrors(v, d);

  if (REDUCTION >= 3) {
    std::vector<int> constraint;
    constraint.reserve(d + 1);
    constraint.push_back(mirrors > 0 ? 2 : 1);
    for (int u : adj[v])
      if (values[u] < 0) constraint.push_back(u);
    addPackingConstraint(std::move(constraint));
  }

  const int savedUndecided = undecidedCount;
  // Only the first branch continues the first path.
  const bool firstPath = onFirstPath;
  bool firstBranch = true;
  // Searches below the decisions just made, then takes them back.
  auto exploreBranch = [&]() {
    searchDepth++;
    onFirstPath = firstPath && firstBranch;
    firstBranch = false;
    rec();
    onFirstPath = firstPath;
    searchDepth--;
    truncatePackingConstraints(savedConstraints);
    currentLowerBound = savedLowerBound;
    if (reducedNode)
      restoreToReducedNode(savedUndecided);
    else
      restore(savedUndecided);
  };
  set(v, 1);
  for (int i = 0; i < mirrors; ++i) set(workQueue[i], 1);
  if (debug > 1 && searchDepth <= maxDebugDepth) {
    if (mirrors > 0)
      std::fprintf(stderr, "%sbranchMirror (%d, %d): 1\n", debugString().c_str(), d, mirrors);
    else
      std::fprintf(stderr, "%sbranch (%d): 1\n", debugString().c_str(), d);
  }
  exploreBranch();

  if (currentLowerBound >= bestCoverSize) return;
  nBranchings++;

  if (mirrors == 0) {
    newStamp();
    mark(v);
    for (int u : adj[v])
      if (values[u] < 0) mark(u);
    if (REDUCTION >= 3) {
      for (int u : adj[v])
        if (values[u] < 0)
          addPackingConstraint(secondBranchConstraint(*this, u, secondBranchOwner));
    }
  }

  set(v, 0);
  if (debug > 1 && searchDepth <= maxDebugDepth)
    std::fprintf(stderr, "%sbranch (%d): 0\n", debugString().c_str(), d);
  exploreBranch();
}

void branch_and_reduce_algorithm::addStartingSolution(std::vector<int> solution,
                                                      int solutionSize) {
  if (solution.size() != bestValues.size()) {
    // A vector for another graph would leave bestValues and bestCoverSize
    // describing different covers; the trivial start solution stays.
    log_message("ERROR: invalid solution vector!");
    return;
  }
  bestValues = std::move(solution);
  bestCoverSize = solutionSize;
}
