// Unconfined reduction: puts a vertex v into the cover when some maximum
// independent set avoids it.
//
// Grow a set S from {v}, assuming S lies in a maximum independent set I. A
// neighbour u of S with exactly one neighbour in S must be kept out of I by
// something, else swapping it in for its S-neighbour would do; if u has no
// neighbour outside N[S], the swap always works, so an optimum without v
// exists (v is unconfined). If u has exactly one neighbour w outside N[S],
// w must be in I and joins S. A second test on the final S: two
// non-adjacent vertices of N(S) that see the same two vertices of S and
// nothing outside N[S] can replace those two, again giving an optimum
// without v.
//
// Scratch: bfsLevel holds the list N(S), edgeCursor the number of S-
// neighbours of each vertex in it, workQueue the pairs of the second test
// (entries i and vertexCount + i for list entry i).

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

// Outcome of growing S around one vertex.
enum class Growth { Unconfined, Confined };

}  // namespace

// Grows S around v (step by step as described above). On return N(S) is
// bfsLevel[0 .. *listSize) and *sSize is |S|.
static Growth growConfiningSet(branch_and_reduce_algorithm& e, int v, int* listSize, int* sSize) {
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  e.newStamp();
  e.mark(v);
  int size = 0;
  for (int u : e.adj[v])
    if (e.values[u] < 0) {
      e.mark(u);
      list[size++] = u;
      sCount[u] = 1;
    }
  int sizeS = 1;
  bool grew = true;
  while (grew && size > 0) {
    grew = false;
    for (int i = 0; i < size; ++i) {
      const int u = list[i];
      if (sCount[u] != 1) continue;
      int outside = -1, outsideCount = 0;
      for (int x : e.adj[u])
        if (e.values[x] < 0 && !e.isMarked(x)) {
          outside = x;
          if (++outsideCount > 1) break;
        }
      if (outsideCount == 0) {
        *listSize = size;
        *sSize = sizeS;
        return Growth::Unconfined;
      }
      if (outsideCount > 1) continue;
      const int w = outside;
      e.mark(w);
      sizeS++;
      grew = true;
      for (int x : e.adj[w]) {
        if (e.values[x] >= 0) continue;
        if (e.isMarked(x)) {
          sCount[x]++;
        } else {
          e.mark(x);
          list[size++] = x;
          sCount[x] = 1;
        }
      }
    }
  }
  *listSize = size;
  *sSize = sizeS;
  return Growth::Confined;
}

// Second test: two non-adjacent vertices of N(S) with the same two S-
// neighbours and no neighbour outside N[S].
static bool hasReplaceablePair(branch_and_reduce_algorithm& e, int listSize) {
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  std::vector<int>& pair = e.workQueue;
  const int n = e.vertexCount;
  e.newStamp();
  for (int i = 0; i < listSize; ++i) e.mark(list[i]);
  for (int i = 0; i < listSize; ++i) {
    const int u = list[i];
    pair[i] = -1;
    if (sCount[u] != 2) continue;
    int first = -1, second = -1, count = 0;
    for (int x : e.adj[u])
      if (e.values[x] < 0 && !e.isMarked(x)) {
        if (count == 0) first = x;
        if (count == 1) second = x;
        if (++count > 2) break;
      }
    if (count != 2) continue;
    pair[i] = std::min(first, second);
    pair[n + i] = std::max(first, second);
  }
  for (int i = 0; i < listSize; ++i) {
    if (pair[i] < 0) continue;
    e.newStamp();
    for (int x : e.adj[list[i]])
      if (e.values[x] < 0) e.mark(x);
    for (int l = i + 1; l < listSize; ++l)
      if (pair[l] == pair[i] && pair[n + l] == pair[n + i] && !e.isMarked(list[l])) return true;
  }
  return false;
}

bool branch_and_reduce_algorithm::unconfinedReduction() {
  const int before = undecidedCount;
  for (int v = 0; v < vertexCount; ++v) {
    if (values[v] >= 0) continue;
    int listSize = 0, sSize = 0;
    bool unconfined = growConfiningSet(*this, v, &listSize, &sSize) == Growth::Unconfined;
    if (!unconfined && sSize > 1) unconfined = hasReplaceablePair(*this, listSize);
    if (!unconfined) continue;
    if (REDUCTION > 2) {
      std::vector<int> constraint{1};
      for (int u : adj[v])
        if (values[u] < 0) constraint.push_back(u);
      packingConstraints.push_back(std::move(constraint));
    }
    set(v, 1);
  }
  reportReduction("unconfined", before);
  return undecidedCount != before;
}
