// Clique bound raised by unit propagation over the clique cover.
//
// An independent set takes at most one vertex of each clique of the cover,
// so it has at most as many vertices as there are cliques; that is the
// clique bound. It meets that many only by taking exactly one vertex of
// every clique. Suppose it does: a clique with a single vertex left must
// give that vertex, which excludes the vertex's neighbours from their
// cliques, which may leave another clique with a single vertex, and so on.
// When a clique loses every vertex, the cliques whose forced vertices
// excluded its members (and, in turn, those that forced them) cannot all be
// met: an independent set of the graph they cover has at most one vertex
// fewer than they number. Such sets, taken disjoint, each add one vertex to
// the cover bound: the cliques of a set found are taken out of the graph.
// A propagation goes on after a conflict, and a later conflict whose
// cliques are all still in the graph is a set too; passes repeat while
// they find sets. When the cliques of one vertex force nothing more, a
// small clique is tried a vertex at a time: if every choice leads to a
// conflict, those conflicts and the clique form a set.
//
// The bound cuts a node only when it rises by the whole gap to the best
// cover, and gaps of hundreds are almost never closed, so each engine
// counts, per size of gap, how often a try cut its node, and tries the
// sizes that rarely do only now and then.

#include <algorithm>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

// Cliques with more live vertices than this are not tried one vertex at a
// time: a trial costs a propagation per vertex.
constexpr int kMaxTrialSize = 3;

// Restarts a stamp family when the next stamp would overflow.
void nextStamp(int& stamp, std::vector<int>& tags) {
  if (stamp == std::numeric_limits<int>::max()) {
    std::fill(tags.begin(), tags.end(), 0);
    stamp = 0;
  }
  ++stamp;
}

// Gaps by powers of two: 1, 2-3, 4-7, ...
int gapClassOf(int gap) {
  int c = 0;
  while (c + 1 < branch_and_reduce_algorithm::CliquePropagationState::kGapClasses && (2LL << c) <= gap)
    ++c;
  return c;
}

// A gap class is tried while it is new, while at least one try in
// kMinCutShare cut its node, and otherwise once in kMinCutShare skips.
bool worthTrying(branch_and_reduce_algorithm::CliquePropagationState& p, int gapClass) {
  constexpr long long kWarmUpTries = 16, kMinCutShare = 16;
  const long long tries = p.triesByGap[gapClass], cuts = p.cutsByGap[gapClass];
  if (tries < kWarmUpTries || cuts * kMinCutShare >= tries) return true;
  return ++p.skipsByGap[gapClass] % kMinCutShare == 0;
}

}  // namespace

void branch_and_reduce_algorithm::forceMember(int c, int v) {
  cliquePropagation.forcedMember[c] = v;
  cliquePropagation.forcedTrail.push_back(c);
}

// Forces the cliques queued from `head` on, and those that their
// exclusions leave with one live vertex. A clique that loses its last live
// vertex is a conflict: listed in p.conflicts, and the end of the
// propagation when `firstOnly`. Returns whether there was one.
bool branch_and_reduce_algorithm::propagateForced(size_t head, bool firstOnly) {
  CliquePropagationState& p = cliquePropagation;
  const std::vector<int>& cliqueOf = cliquePartition.cliqueOf;
  const std::vector<int>& cliqueSize = cliquePartition.size;
  p.conflicts.clear();
  for (; head < p.queue.size(); ++head) {
    const int c = p.queue[head];
    if (p.forcedMember[c] >= 0 || p.live[c] == 0) continue;
    const int* first = p.members.data() + p.memberStart[c];
    const int v = *std::find_if(first, first + cliqueSize[c], [&](int x) { return !p.excluded[x]; });
    forceMember(c, v);
    reductionWork += static_cast<long long>(adj[v].size());
    for (const int u : adj[v]) {
      if (values[u] >= 0 || p.excluded[u]) continue;
      const int d = cliqueOf[u];
      if (p.removedIn[d] == p.callStamp) continue;
      p.excluded[u] = 1;
      p.excludedBy[u] = v;
      p.excludedTrail.push_back(u);
      // A forced clique has only its forced vertex live.
      if (--p.live[d] == 0) {
        p.conflicts.push_back(d);
        if (firstOnly) return true;
      } else if (p.live[d] == 1 && p.forcedMember[d] < 0) {
        p.queue.push_back(d);
      }
    }
  }
  return !p.conflicts.empty();
}

// The cliques behind the exclusions of `clique`'s members: the cliques of
// the forced vertices that excluded them, and so on backwards. A forced
// clique further back needs only the exclusions that left its forced
// vertex alone, not a later one of that vertex.
void branch_and_reduce_algorithm::collectConflict(int clique) {
  CliquePropagationState& p = cliquePropagation;
  const std::vector<int>& cliqueOf = cliquePartition.cliqueOf;
  const std::vector<int>& cliqueSize = cliquePartition.size;
  nextStamp(p.conflictStamp, p.inConflict);
  p.conflict.assign(1, clique);
  p.inConflict[clique] = p.conflictStamp;
  for (size_t i = 0; i < p.conflict.size(); ++i) {
    const int e = p.conflict[i];
    const int* first = p.members.data() + p.memberStart[e];
    for (const int* x = first; x != first + cliqueSize[e]; ++x) {
      if (!p.excluded[*x] || (i > 0 && *x == p.forcedMember[e])) continue;
      const int f = cliqueOf[p.excludedBy[*x]];
      if (p.inConflict[f] == p.conflictStamp) continue;
      p.inConflict[f] = p.conflictStamp;
      p.conflict.push_back(f);
    }
  }
  reductionWork += static_cast<long long>(p.conflict.size());
}

void branch_and_reduce_algorithm::undoPropagation(size_t excludedMark, size_t forcedMark) {
  CliquePropagationState& p = cliquePropagation;
  const std::vector<int>& cliqueOf = cliquePartition.cliqueOf;
  while (p.excludedTrail.size() > excludedMark) {
    const int x = p.excludedTrail.back();
    p.excludedTrail.pop_back();
    p.excluded[x] = 0;
    ++p.live[cliqueOf[x]];
  }
  while (p.forcedTrail.size() > forcedMark) {
    p.forcedMember[p.forcedTrail.back()] = -1;
    p.forcedTrail.pop_back();
  }
}

// Whether choosing any live vertex of clique c leads to a conflict; if so,
// p.found lists the cliques behind every conflict. Each of them goes back
// to c, and so takes in the reasons of c's vertices excluded before the
// trial too. The propagation state is as before afterwards.
bool branch_and_reduce_algorithm::cliqueFailsEverywhere(int c) {
  CliquePropagationState& p = cliquePropagation;
  const std::vector<int>& cliqueSize = cliquePartition.size;
  nextStamp(p.foundStamp, p.inFound);
  p.found.clear();
  const auto addFound = [&](const std::vector<int>& cliques) {
    for (const int e : cliques)
      if (p.inFound[e] != p.foundStamp) {
        p.inFound[e] = p.foundStamp;
        p.found.push_back(e);
      }
  };
  const int* first = p.members.data() + p.memberStart[c];
  const size_t excludedMark = p.excludedTrail.size(), forcedMark = p.forcedTrail.size();
  const size_t queueMark = p.queue.size();
  for (const int* x = first; x != first + cliqueSize[c]; ++x) {
    if (p.excluded[*x]) continue;
    // Choose x: the other live members are excluded by it.
    for (const int* y = first; y != first + cliqueSize[c]; ++y)
      if (y != x && !p.excluded[*y]) {
        p.excluded[*y] = 1;
        p.excludedBy[*y] = *x;
        p.excludedTrail.push_back(*y);
        --p.live[c];
      }
    p.queue.push_back(c);
    const bool conflict = propagateForced(queueMark, true);
    if (conflict) {
      collectConflict(p.conflicts[0]);
      addFound(p.conflict);
    }
    undoPropagation(excludedMark, forcedMark);
    p.queue.resize(queueMark);
    if (!conflict) return false;
  }
  return true;
}

int branch_and_reduce_algorithm::cliquePropagationBound(int cliqueBound, int cut) {
  CliquePropagationState& p = cliquePropagation;
  const std::vector<int>& cliqueOf = cliquePartition.cliqueOf;
  const std::vector<int>& cliqueSize = cliquePartition.size;
  // The bound has to rise by the gap to cut the node, one set at a time,
  // and each set costs a propagation; gaps that have rarely been closed are
  // tried only now and then.
  const int gapClass = gapClassOf(cut - cliqueBound);
  if (!worthTrying(p, gapClass)) return cliqueBound;
  ++p.triesByGap[gapClass];
  const size_t n = static_cast<size_t>(vertexCount);
  if (p.removedIn.size() < n) {
    for (std::vector<int>* a : {&p.memberStart, &p.live, &p.forcedMember, &p.removedIn,
                                &p.inConflict, &p.inFound, &p.excludedBy})
      a->assign(n, 0);
    p.excluded.assign(n, 0);
    p.callStamp = p.conflictStamp = p.foundStamp = 0;
  }

  // Members of each clique, contiguous; nothing excluded or forced.
  p.members.clear();
  p.singletons.clear();
  p.candidates.clear();
  long long edgeEnds = 0;
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0 && cliqueOf[v] == v) {
      p.memberStart[v] = static_cast<int>(p.members.size());
      p.members.resize(p.members.size() + cliqueSize[v]);
      p.live[v] = 0;  // fill position while the members are placed
      p.forcedMember[v] = -1;
      if (cliqueSize[v] == 1)
        p.singletons.push_back(v);
      else
        p.candidates.push_back(v);
    }
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0) {
      const int c = cliqueOf[v];
      p.members[p.memberStart[c] + p.live[c]++] = v;
      p.excluded[v] = 0;
      edgeEnds += deg(v);
    }
  p.excludedTrail.clear();
  p.forcedTrail.clear();
  reductionWork += static_cast<long long>(p.members.size());
  nextStamp(p.callStamp, p.removedIn);
  // The trials may cost a few times as much as a scan of the graph: below
  // that they miss sets that cut nodes, above it they find few more.
  constexpr long long kTrialScans = 4;
  const long long trialWorkEnd =
      reductionWork + kTrialScans * (edgeEnds + static_cast<long long>(p.members.size()));

  int need = cliqueBound;
  size_t nextCandidate = 0;
  bool candidatesSorted = false;  // by size, once the first trial is due
  // On a large graph the passes take seconds: a search that has to stop
  // keeps the bound found so far, which holds as it is.
  auto mustStop = [&]() { return budget && budget->outOfTime(); };
  while (need < cut && !mustStop()) {
    // Propagate from every clique of one vertex. Every conflict whose
    // cliques are all still in the graph is a set of its own; the pass goes
    // on after one, and passes repeat while they find sets.
    undoPropagation(0, 0);
    p.queue.clear();
    for (const int c : p.singletons)
      if (p.removedIn[c] != p.callStamp) p.queue.push_back(c);
    int foundInPass = 0;
    if (propagateForced(0, false)) {
      for (const int d : p.conflicts) {
        if (need + foundInPass >= cut) break;
        collectConflict(d);
        if (std::any_of(p.conflict.begin(), p.conflict.end(),
                        [&](int e) { return p.removedIn[e] == p.callStamp; }))
          continue;
        for (const int e : p.conflict) p.removedIn[e] = p.callStamp;
        ++foundInPass;
      }
    }
    if (foundInPass > 0) {
      need += foundInPass;
      continue;
    }
    // Nothing more follows. Try the small cliques a vertex at a time: when
    // every live vertex of one leads to a conflict, the clique, the
    // conflicts and the reasons of its excluded vertices cannot all be met.
    // Taking cliques out never makes a trial fail that did not, so the
    // scan goes on where it stopped.
    if (!candidatesSorted) {
      std::stable_sort(p.candidates.begin(), p.candidates.end(),
                       [&](int a, int b) { return cliqueSize[a] < cliqueSize[b]; });
      candidatesSorted = true;
    }
    bool failed = false;
    for (; nextCandidate < p.candidates.size() && !failed && reductionWork < trialWorkEnd;
         ++nextCandidate) {
      const int c = p.candidates[nextCandidate];
      if (p.removedIn[c] == p.callStamp || p.forcedMember[c] >= 0 || p.live[c] < 2 ||
          p.live[c] > kMaxTrialSize)
        continue;
      failed = cliqueFailsEverywhere(c);
      if ((nextCandidate & 63) == 63 && mustStop()) break;
    }
    if (!failed) break;
    for (const int e : p.found) p.removedIn[e] = p.callStamp;
    ++need;
  }
  if (need >= cut) ++p.cutsByGap[gapClass];
  return need;
}
