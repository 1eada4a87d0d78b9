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
      savedAdj(rewritten.size()),
      owner(owner_) {
  branch_and_reduce_algorithm& e = *owner;
  e.coverSize += coverDelta;
  for (size_t i = 0; i < removed.size(); ++i) e.trail[--e.undecidedCount] = -1;
  for (int w : removed) e.values[w] = 2;
  for (size_t i = 0; i < rewritten.size(); ++i) {
    savedAdj[i] = std::move(e.adj[rewritten[i]]);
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
      e.out[e.in[v]] = -1;
      e.in[v] = -1;
    }
    if (e.out[v] >= 0 && !isNeighbour(e.out[v])) {
      e.in[e.out[v]] = -1;
      e.out[v] = -1;
    }
  }
}

void fold::reverse(std::vector<int>& sol) {
  const int r = rewritten[0];
  const size_t h = removed.size() / 2;
  if (sol[r] != 0 && sol[r] != 1) return;
  const int folded = sol[r] == 0 ? 1 : 0;
  for (size_t i = 0; i < h; ++i) sol[removed[i]] = folded;
  for (size_t i = h; i < 2 * h; ++i) sol[removed[i]] = 1 - folded;
}

void alternative::reverse(std::vector<int>& sol) {
  bool allA1 = true, someA0 = false, allB1 = true, someB0 = false;
  for (int i = 0; i < static_cast<int>(rewritten.size()); ++i) {
    const int x = sol[rewritten[i]];
    if (i < firstGroupSize) {
      allA1 = allA1 && x == 1;
      someA0 = someA0 || x == 0;
    } else {
      allB1 = allB1 && x == 1;
      someB0 = someB0 || x == 0;
    }
  }
  const size_t h = removed.size() / 2;
  int first;
  if (allA1 || someB0)
    first = 0;
  else if (someA0 || allB1)
    first = 1;
  else
    return;
  for (size_t i = 0; i < removed.size(); ++i) sol[removed[i]] = i < h ? first : 1 - first;
}
