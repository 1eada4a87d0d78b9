// Modification records: applying and undoing a graph rewrite, and lifting a
// solution of the rewritten graph back through it.

#include "branch_and_reduce/modified.h"

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

modified::modified(int coverDelta_, std::vector<int>& removed_, std::vector<int>& rewritten_,
                   std::vector<std::vector<int>>& newAdj, branch_and_reduce_algorithm* owner_)
    : coverDelta(coverDelta_),
      removed(std::move(removed_)),
      rewritten(std::move(rewritten_)),
      owner(owner_) {
  branch_and_reduce_algorithm& e = *owner;
  e.coverSize += coverDelta;
  for (size_t i = 0; i < removed.size(); ++i) e.trail[--e.undecidedCount] = -1;
  for (int w : removed) e.values[w] = 2;
  // An engine that never restores needs no copy of the lists it replaces:
  // on a large graph those copies would outweigh the graph.
  if (!e.neverRestores) savedAdj.resize(rewritten.size());
  for (size_t i = 0; i < rewritten.size(); ++i) {
    if (!e.neverRestores) savedAdj[i] = std::move(e.adj[rewritten[i]]);
    e.adj[rewritten[i]] = std::move(newAdj[i]);
  }
}

modified::modified(std::vector<int>& removed_, std::vector<int>& rewritten_,
                   branch_and_reduce_algorithm* owner_)
    : coverDelta(0), removed(std::move(removed_)), rewritten(std::move(rewritten_)), owner(owner_) {}

void modified::restore() {
  branch_and_reduce_algorithm& e = *owner;
  e.coverSize -= coverDelta;
  e.undecidedCount += static_cast<int>(removed.size());
  for (int w : removed) e.values[w] = -1;
  for (size_t i = 0; i < rewritten.size(); ++i) {
    const int v = rewritten[i];
    e.adj[v] = savedAdj[i];
    // The warm-started LP matching may pair v along an edge the rewrite
    // introduced; such a pair is no longer an edge and must go.
    const std::vector<int>& list = e.adj[v];
    auto isNeighbour = [&list](int u) { return std::binary_search(list.begin(), list.end(), u); };
    if (e.in[v] >= 0 && !isNeighbour(e.in[v])) {
      e.noteFreeLeftCopy(e.in[v]);
      e.out[e.in[v]] = -1;
      e.in[v] = -1;
    }
    if (e.out[v] >= 0 && !isNeighbour(e.out[v])) {
      e.noteFreeLeftCopy(v);
      e.in[e.out[v]] = -1;
      e.out[v] = -1;
    }
  }
  e.recordUndone(*this);
}

LiftFacts modified::factsOf(const std::vector<int>& sol) const {
  LiftFacts facts;
  const int inputs = liftInputCount(), groupA = liftGroupSize();
  for (int i = 0; i < inputs; ++i) {
    const int x = sol[rewritten[i]];
    if (i < groupA) {
      facts.allA1 = facts.allA1 && x == 1;
      facts.someA0 = facts.someA0 || x == 0;
    } else {
      facts.allB1 = facts.allB1 && x == 1;
      facts.someB0 = facts.someB0 || x == 0;
    }
  }
  return facts;
}

void modified::liftBy(std::vector<int>& sol) const {
  const int first = firstHalfValue(factsOf(sol));
  if (first < 0) return;
  const size_t h = removed.size() / 2;
  for (size_t i = 0; i < removed.size(); ++i) sol[removed[i]] = i < h ? first : 1 - first;
}

// The representative r is the only input (group A).
int fold::firstHalfValue(const LiftFacts& facts) const {
  if (facts.someA0) return 1;  // r in the set: N(S) in it, S in the cover
  if (facts.allA1) return 0;   // r in the cover: S in the set
  return -1;
}

int alternative::firstHalfValue(const LiftFacts& facts) const {
  if (facts.allA1 || facts.someB0) return 0;
  if (facts.someA0 || facts.allB1) return 1;
  return -1;
}
