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
// that have a pair. Membership uses the
// rule's own tag array, which also tells decided vertices apart.

#include <algorithm>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

// Outcome of growing S around one vertex.
enum class Growth { Unconfined, Confined };

// The rule's own stamp set over `unconfinedTags`, which folds the test
// "undecided and not in the set" into one load: a decided vertex carries
// the largest int, a vertex in the set the current stamp, any other
// undecided vertex an older stamp.
class TagSet {
 public:
  explicit TagSet(branch_and_reduce_algorithm& e) : e_(e), tag_(e.unconfinedTags) { reset(); }
  void clear() {
    if (++stamp_ == kDecided) reset();
  }
  void add(int x) { tag_[x] = stamp_; }
  bool contains(int x) const { return tag_[x] == stamp_; }
  bool undecided(int x) const { return tag_[x] != kDecided; }
  bool undecidedOutside(int x) const { return tag_[x] < stamp_; }
  void decided(int x) { tag_[x] = kDecided; }

 private:
  static constexpr int kDecided = std::numeric_limits<int>::max();
  void reset() {
    for (int x = 0; x < e_.vertexCount; ++x) tag_[x] = e_.values[x] < 0 ? 0 : kDecided;
    stamp_ = 1;
  }
  branch_and_reduce_algorithm& e_;
  std::vector<int>& tag_;
  int stamp_ = 0;
};

}  // namespace

// Grows S around v (step by step as described above). On return N(S) is
// bfsLevel[0 .. *listSize) and *sSize is |S|.
static Growth growConfiningSet(branch_and_reduce_algorithm& e, TagSet& tags, int v, int* listSize,
                               int* sSize) {
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  tags.clear();
  tags.add(v);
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
      int outside = -1, outsideCount = 0;
      for (int x : e.adj[u])
        if (tags.undecidedOutside(x)) {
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
      tags.add(w);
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

// Second test: two non-adjacent vertices of N(S) with the same two S-
// neighbours and no neighbour outside N[S].
static bool hasReplaceablePair(branch_and_reduce_algorithm& e, TagSet& tags, int listSize) {
  std::vector<int>& list = e.bfsLevel;
  std::vector<int>& sCount = e.edgeCursor;
  std::vector<int>& pair = e.workQueue;
  const int n = e.vertexCount;
  tags.clear();
  for (int i = 0; i < listSize; ++i) tags.add(list[i]);
  for (int i = 0; i < listSize; ++i) {
    const int u = list[i];
    pair[i] = -1;
    if (sCount[u] != 2) continue;
    int first = -1, second = -1, count = 0;
    for (int x : e.adj[u])
      if (tags.undecidedOutside(x)) {
        if (count == 0) first = x;
        if (count == 1) second = x;
        if (++count > 2) break;
      }
    if (count != 2) continue;
    pair[i] = std::min(first, second);
    pair[n + i] = std::max(first, second);
  }
  // Only entries with the same pair can match, so the entries with a pair
  // are grouped by it and each group is checked for a non-adjacent two.
  int* withPair = e.positionOf.data();
  int P = 0;
  for (int i = 0; i < listSize; ++i)
    if (pair[i] >= 0) withPair[P++] = i;
  if (P < 2) return false;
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
    for (int a = g; a + 1 < end; ++a) {
      tags.clear();
      for (int x : e.adj[list[withPair[a]]])
        if (tags.undecided(x)) tags.add(x);
      for (int b = a + 1; b < end; ++b)
        if (!tags.contains(list[withPair[b]])) return true;
    }
    g = end;
  }
  return false;
}

bool branch_and_reduce_algorithm::unconfinedReduction() {
  const int before = undecidedCount;
  TagSet tags(*this);
  for (int v = 0; v < vertexCount; ++v) {
    if (values[v] >= 0) continue;
    int listSize = 0, sSize = 0;
    bool unconfined = growConfiningSet(*this, tags, v, &listSize, &sSize) == Growth::Unconfined;
    if (!unconfined && sSize > 1) unconfined = hasReplaceablePair(*this, tags, listSize);
    if (!unconfined) continue;
    if (REDUCTION > 2) {
      std::vector<int> constraint{1};
      for (int u : adj[v])
        if (values[u] < 0) constraint.push_back(u);
      packingConstraints.push_back(std::move(constraint));
    }
    set(v, 1);
    tags.decided(v);
  }
  reportReduction("unconfined", before);
  return undecidedCount != before;
}
