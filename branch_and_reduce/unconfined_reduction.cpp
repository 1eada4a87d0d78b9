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
// (entries i and vertexCount + i for list entry i), positionOf the entries
// that have a pair. Membership uses the rule's own tag array, which also
// tells decided vertices apart, and unconfinedSet lists the members of S.
//
// A vertex whose S grew beyond {v} and that stayed confined reads the
// graph around every member of S; it is entered in the watchers of the
// other members, so that changes near them bring it back into the rule's
// set (change_tracking.cpp).

#include <algorithm>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

// Outcome of growing S around one vertex.
enum class Growth { Unconfined, Confined };

// The rule's own stamp set over `unconfinedTags`, which folds the test
// "undecided and not in the set" into one load: a decided vertex carries
// the largest int (the engine's change notes keep it so), a vertex in the
// set the current stamp, any other undecided vertex an older stamp. The
// stamp lives in the engine, so the tags carry over from call to call.
class TagSet {
 public:
  explicit TagSet(branch_and_reduce_algorithm& e)
      : e_(e), tag_(e.unconfinedTags), stamp_(e.unconfinedStamp) {}
  void clear() {
    if (++stamp_ == kDecided) reset();
  }
  void add(int x) { tag_[x] = stamp_; }
  bool contains(int x) const { return tag_[x] == stamp_; }
  bool undecided(int x) const { return tag_[x] != kDecided; }
  bool undecidedOutside(int x) const { return tag_[x] < stamp_; }
  int stamp() const { return stamp_; }

 private:
  static constexpr int kDecided = std::numeric_limits<int>::max();
  void reset() {
    for (int x = 0; x < e_.vertexCount; ++x) tag_[x] = e_.values[x] < 0 ? 0 : kDecided;
    std::fill(e_.unconfinedWitnessed.begin(), e_.unconfinedWitnessed.end(), 0);
    stamp_ = 1;
  }
  branch_and_reduce_algorithm& e_;
  std::vector<int>& tag_;
  int& stamp_;
};

}  // namespace

// A vertex u of N(S) has at most |N[S]| - 1 neighbours in N[S], so one
// whose undecided degree exceeds |N[S]| has two outside it: the degree
// alone settles what a scan of u's neighbours would find. Most vertices
// examined keep S = {v}, and the neighbours of a low-degree v in a sparse
// graph are often of higher degree.
static bool surelyTwoOutside(const branch_and_reduce_algorithm& e, int u, int closedSize) {
  return e.undecidedDegree[u] > closedSize;
}

// Grows S around v (step by step as described above). On return N(S) is
// bfsLevel[0 .. *listSize) and *sSize is |S|. A neighbour u found with two
// outside neighbours keeps them as witnesses: while both are still outside,
// later passes need not look at u again.
static Growth growConfiningSet(branch_and_reduce_algorithm& e, TagSet& tags, int v, int* listSize,
                               int* sSize) {
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  std::vector<int>& witnessed = e.unconfinedWitnessed;
  std::vector<std::pair<int, int>>& witnesses = e.unconfinedWitnesses;
  tags.clear();
  const int examination = tags.stamp();
  tags.add(v);
  e.unconfinedSet.assign(1, v);
  int size = 0;
  for (int u : e.adj[v])
    if (tags.undecided(u)) {
      tags.add(u);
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
      if (surelyTwoOutside(e, u, size + sizeS)) continue;
      if (witnessed[u] == examination && tags.undecidedOutside(witnesses[u].first) &&
          tags.undecidedOutside(witnesses[u].second))
        continue;
      int first = -1, outsideCount = 0;
      for (int x : e.adj[u])
        if (tags.undecidedOutside(x)) {
          if (++outsideCount > 1) {
            witnessed[u] = examination;
            witnesses[u] = {first, x};
            break;
          }
          first = x;
        }
      if (outsideCount == 0) {
        *listSize = size;
        *sSize = sizeS;
        return Growth::Unconfined;
      }
      if (outsideCount > 1) continue;
      const int w = first;
      tags.add(w);
      e.unconfinedSet.push_back(w);
      sizeS++;
      grew = true;
      for (int x : e.adj[w]) {
        if (!tags.undecided(x)) continue;
        if (tags.contains(x)) {
          sCount[x]++;
        } else {
          tags.add(x);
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

// The end of the second test, on the P entries of N(S) (positions in the
// list, in positionOf) whose two outside neighbours are in pair (the lower
// at i, the higher at vertexCount + i): only entries with the same pair can
// replace each other, so they are grouped by it, and `nonAdjacentLater(a,
// end)` says whether entry a of a group has a non-neighbour among the
// entries after it up to end.
template <class NonAdjacentLater>
static bool somePairGroupHasNonAdjacent(branch_and_reduce_algorithm& e, int P,
                                        NonAdjacentLater nonAdjacentLater) {
  if (P < 2) return false;
  const std::vector<int>& pair = e.workQueue;
  const int n = e.vertexCount;
  int* withPair = e.positionOf.data();
  std::sort(withPair, withPair + P, [&pair, n](int a, int b) {
    if (pair[a] != pair[b]) return pair[a] < pair[b];
    if (pair[n + a] != pair[n + b]) return pair[n + a] < pair[n + b];
    return a < b;
  });
  for (int g = 0; g < P;) {
    int end = g + 1;
    while (end < P && pair[withPair[end]] == pair[withPair[g]] &&
           pair[n + withPair[end]] == pair[n + withPair[g]])
      end++;
    for (int a = g; a + 1 < end; ++a)
      if (nonAdjacentLater(a, end)) return true;
    g = end;
  }
  return false;
}

// Second test: two non-adjacent vertices of N(S) with the same two S-
// neighbours and no neighbour outside N[S].
static bool hasReplaceablePair(branch_and_reduce_algorithm& e, TagSet& tags, int listSize) {
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  std::vector<int>& pair = e.workQueue;
  const int n = e.vertexCount;
  // Only entries with two S-neighbours can have a pair.
  int* withPair = e.positionOf.data();
  int P = 0;
  for (int i = 0; i < listSize; ++i)
    if (sCount[list[i]] == 2) withPair[P++] = i;
  if (P < 2) return false;
  tags.clear();
  for (int i = 0; i < listSize; ++i) tags.add(list[i]);
  int kept = 0;
  for (int j = 0; j < P; ++j) {
    const int i = withPair[j];
    int first = -1, second = -1, count = 0;
    for (int x : e.adj[list[i]])
      if (tags.undecidedOutside(x)) {
        if (count == 0) first = x;
        if (count == 1) second = x;
        if (++count > 2) break;
      }
    if (count != 2) continue;
    pair[i] = std::min(first, second);
    pair[n + i] = std::max(first, second);
    withPair[kept++] = i;
  }
  return somePairGroupHasNonAdjacent(e, kept, [&](int a, int end) {
    tags.clear();
    for (int x : e.adj[list[withPair[a]]])
      if (tags.undecided(x)) tags.add(x);
    for (int b = a + 1; b < end; ++b)
      if (!tags.contains(list[withPair[b]])) return true;
    return false;
  });
}

// A row is a word per 64 vertices however few neighbours it has; a list
// shorter than that (decided entries included) is the quicker scan on a
// sparse graph.
static bool shorterThanRow(const branch_and_reduce_algorithm& e, int x) {
  return static_cast<int>(e.adj[x].size()) < e.rowWords;
}

// The lowest neighbours of u in the bit set `outside`, at most `limit` of
// them, into found[]; returns how many. Read from u's row or from its
// sorted list, which meet the vertices in the same order.
static int lowestNeighboursIn(const branch_and_reduce_algorithm& e, int u, const uint64_t* outside, int limit,
                              int* found) {
  int count = 0;
  if (shorterThanRow(e, u)) {
    for (int x : e.adj[u])
      if ((outside[x >> 6] >> (x & 63)) & 1) {
        found[count++] = x;
        if (count == limit) break;
      }
    return count;
  }
  const uint64_t* row = e.rowOf(u);
  for (int k = 0; k < e.rowWords; ++k)
    for (uint64_t hits = row[k] & outside[k]; hits; hits &= hits - 1) {
      found[count++] = (k << 6) | __builtin_ctzll(hits);
      if (count == limit) return count;
    }
  return count;
}

// The growth on the engine's adjacency rows (small engines). Rows are
// sorted like the lists, so the vertices are met in the same order and the
// outcome, N(S) and S are the same.
//
// The bits kept are those of the undecided vertices outside N[S], so that
// "outside" is one load. Two outside neighbours once found for u stay noted
// across examinations (and across the search's nodes): whenever both are
// still undecided neighbours of u outside the current N[S], u has two
// outside neighbours and needs no scan. They are noted twice: per u, for
// whatever examination meets u next, and per examined v, for each of its
// neighbours u, for the next examination of v itself. The change spread
// sends v back here whenever anything within distance 2 changes, and most
// of the pairs it noted for its neighbours then still hold, while those
// noted per u are mostly those of other examinations, often inside N[v].
//
// Only a u with exactly one S-neighbour can grow S or prove v unconfined,
// and the counts only grow: each pass goes over the candidates (in
// positionOf) that still have one, in the order of the list, so the passes
// make the same choices as passes over the whole list.
static Growth growConfiningSetOnRows(branch_and_reduce_algorithm& e, int v, int* listSize,
                                     int* sSize) {
  const int W = e.rowWords;
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  int* candidates = e.positionOf.data();
  uint64_t* outside = e.denseTags.data();
  const uint64_t* undecided = e.undecidedBits.data();
  std::vector<std::pair<int, int>>& witnesses = e.unconfinedWitnesses;
  auto isOutsideNeighbour = [&](int u, int x) {
    return x >= 0 && ((outside[x >> 6] & e.rowOf(u)[x >> 6]) >> (x & 63)) & 1;
  };
  std::copy(undecided, undecided + W, outside);
  outside[v >> 6] &= ~(uint64_t(1) << (v & 63));
  e.unconfinedSet.assign(1, v);
  int size = 0, candidateCount = 0;
  auto enter = [&](int u) {
    list[size++] = u;
    candidates[candidateCount++] = u;
    sCount[u] = 1;
  };
  // Enters the undecided neighbours of x outside N[S] in order; counts x
  // as an S-neighbour of those inside.
  auto absorbNeighbours = [&](int x) {
    if (shorterThanRow(e, x)) {
      for (int u : e.adj[x]) {
        const uint64_t bit = uint64_t(1) << (u & 63);
        if (!(undecided[u >> 6] & bit)) continue;
        if (!(outside[u >> 6] & bit)) {
          sCount[u]++;
          continue;
        }
        outside[u >> 6] &= ~bit;
        enter(u);
      }
      return;
    }
    const uint64_t* row = e.rowOf(x);
    for (int k = 0; k < W; ++k) {
      const uint64_t near = row[k] & undecided[k];
      for (uint64_t old = near & ~outside[k]; old; old &= old - 1) sCount[(k << 6) | __builtin_ctzll(old)]++;
      uint64_t fresh = near & outside[k];
      outside[k] &= ~fresh;
      for (; fresh; fresh &= fresh - 1) enter((k << 6) | __builtin_ctzll(fresh));
    }
  };
  absorbNeighbours(v);
  // The pairs noted at v's last examination, by neighbour, and those of
  // this one; only the first pass, over N(v), reads and notes them.
  using Noted = branch_and_reduce_algorithm::UnconfinedNoted;
  const std::vector<Noted>& noted = e.unconfinedNoted[v];
  std::vector<Noted>& noting = e.unconfinedNoting;
  noting.clear();
  size_t cursor = 0;
  const int neighbourCount = size;
  auto notedPairHolds = [&](int u) {
    while (cursor < noted.size() && noted[cursor].u < u) cursor++;
    return cursor < noted.size() && noted[cursor].u == u && isOutsideNeighbour(u, noted[cursor].first) &&
           isOutsideNeighbour(u, noted[cursor].second);
  };
  int sizeS = 1;
  bool grew = true;
  for (bool firstPass = true; grew && candidateCount > 0; firstPass = false) {
    grew = false;
    int kept = 0;
    for (int r = 0; r < candidateCount; ++r) {
      const int u = candidates[r];
      if (sCount[u] != 1) continue;
      candidates[kept++] = u;
      if (surelyTwoOutside(e, u, size + sizeS)) continue;
      const bool neighbourOfV = firstPass && r < neighbourCount;
      if (neighbourOfV && notedPairHolds(u)) {
        noting.push_back(noted[cursor]);
        continue;
      }
      if (isOutsideNeighbour(u, witnesses[u].first) && isOutsideNeighbour(u, witnesses[u].second)) {
        if (neighbourOfV) noting.push_back({u, witnesses[u].first, witnesses[u].second});
        continue;
      }
      int found[2] = {-1, -1};
      const int outsideCount = lowestNeighboursIn(e, u, outside, 2, found);
      const int first = found[0], second = found[1];
      if (outsideCount == 0) {
        *listSize = size;
        *sSize = sizeS;
        return Growth::Unconfined;
      }
      if (outsideCount > 1) {
        witnesses[u] = {first, second};
        if (neighbourOfV) noting.push_back({u, first, second});
        continue;
      }
      outside[first >> 6] &= ~(uint64_t(1) << (first & 63));
      e.unconfinedSet.push_back(first);
      sizeS++;
      grew = true;
      absorbNeighbours(first);
    }
    candidateCount = kept;
  }
  std::swap(e.unconfinedNoted[v], noting);
  *listSize = size;
  *sSize = sizeS;
  return Growth::Confined;
}

// The second test on the rows.
static bool hasReplaceablePairOnRows(branch_and_reduce_algorithm& e, int listSize) {
  const int W = e.rowWords;
  const std::vector<int>& list = e.bfsLevel;
  const std::vector<int>& sCount = e.edgeCursor;
  std::vector<int>& pair = e.workQueue;
  const int n = e.vertexCount;
  const uint64_t* undecided = e.undecidedBits.data();
  // Only entries with two S-neighbours can have a pair: without two of
  // them there is nothing to compare.
  int* withPair = e.positionOf.data();
  int P = 0;
  for (int i = 0; i < listSize; ++i)
    if (sCount[list[i]] == 2) withPair[P++] = i;
  if (P < 2) return false;
  // The undecided vertices outside N(S): an entry's two S-neighbours and
  // whatever it sees outside N[S].
  uint64_t* outside = e.denseTags.data();
  std::copy(undecided, undecided + W, outside);
  for (int i = 0; i < listSize; ++i) outside[list[i] >> 6] &= ~(uint64_t(1) << (list[i] & 63));
  int kept = 0;
  for (int j = 0; j < P; ++j) {
    const int i = withPair[j];
    int found[3];
    if (lowestNeighboursIn(e, list[i], outside, 3, found) != 2) continue;
    pair[i] = found[0];
    pair[n + i] = found[1];
    withPair[kept++] = i;
  }
  return somePairGroupHasNonAdjacent(e, kept, [&](int a, int end) {
    const uint64_t* row = e.rowOf(list[withPair[a]]);
    for (int b = a + 1; b < end; ++b) {
      const int x = list[withPair[b]];
      if (!((row[x >> 6] >> (x & 63)) & 1)) return true;
    }
    return false;
  });
}

// v stays confined with the set S in unconfinedSet: v is to be examined
// again when the graph within distance 2 of S changes.
static void watchConfiningSet(branch_and_reduce_algorithm& e, int v) {
  std::vector<int>& watchedAt = e.unconfinedWatchedAt[v];
  for (size_t i = 1; i < e.unconfinedSet.size(); ++i) {
    const int w = e.unconfinedSet[i];
    if (std::find(watchedAt.begin(), watchedAt.end(), w) != watchedAt.end()) continue;
    watchedAt.push_back(w);
    e.unconfinedWatchers[w].push_back(v);
    e.unconfinedWatchLog.emplace_back(w, e.undecidedCount);
  }
}

bool branch_and_reduce_algorithm::unconfinedReduction() {
  const int before = undecidedCount;
  flushChanges();
  TagSet tags(*this);
  DirtySet& todo = setOf(kUnconfined);
  int examined = 0;
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    if (sweepMustStop(examined)) break;
    todo.erase(v);
    reductionWork++;
    if (values[v] >= 0) continue;
    int listSize = 0, sSize = 0;
    bool unconfined;
    if (denseRows) {
      unconfined = growConfiningSetOnRows(*this, v, &listSize, &sSize) == Growth::Unconfined;
      if (!unconfined && sSize > 1) unconfined = hasReplaceablePairOnRows(*this, listSize);
    } else {
      unconfined = growConfiningSet(*this, tags, v, &listSize, &sSize) == Growth::Unconfined;
      if (!unconfined && sSize > 1) unconfined = hasReplaceablePair(*this, tags, listSize);
    }
    if (!unconfined) {
      if (sSize > 1) watchConfiningSet(*this, v);
      continue;
    }
    if (REDUCTION > 2) {
      std::vector<int> constraint{1};
      for (int u : adj[v])
        if (values[u] < 0) constraint.push_back(u);
      addPackingConstraint(std::move(constraint));
    }
    set(v, 1);
    flushChanges();
  }
  reportReduction("unconfined", before);
  return undecidedCount != before;
}
