// Cycle bound: a cover of the cycles of the LP pairing.
//
// After the LP reduction, `out` is a permutation of the undecided vertices
// and splits them into cycles. A cycle of length L needs ceil(L / 2) of its
// vertices in any cover, one whose vertices are pairwise adjacent needs
// L - 1. Two chords w-u and x-y between neighbours on the cycle (x just
// before w, y just after u) cut it into an odd cycle w .. u and the rest
// y .. x, whose bounds add up to more than the whole cycle's; such splits
// are taken greedily, the shortest odd piece first (ties: the piece whose w
// comes first after the vertex the remaining cycle starts with, that vertex
// itself last, then the adjacency index of u in w's list), until the rest
// is shorter than 6 or has no split left.
//
// A split only changes the length of the pieces that contain the part
// taken off, so the search keeps every candidate's length instead of
// rescanning the cycle: the remaining cycle is a list over the positions of
// the first cycle with a Fenwick tree of those still on it, candidates of
// length at most `window` sit in ordered sets by length (the winner is a
// successor query from the start), and the longer ones sit in a heap keyed
// by a lower bound of their length (it shrinks at most by the number of
// vertices taken off since it was computed), so they are recomputed only
// when they could have reached the window.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

// The split search on one cycle. identity[v] (edgeCursor) is the cycle's
// first vertex s for its vertices, vertexCount for vertices of pieces split
// off; position[v] (workQueue) is v's position in the first cycle list.
class CycleSplitter {
 public:
  CycleSplitter(branch_and_reduce_algorithm& e, const int* cycle, int L, int s)
      : e_(e), st_(e.cycleSplit), cycle_(cycle), L_(L), s_(s) {
    st_.next.resize(L);
    st_.prev.resize(L);
    st_.fenwick.assign(L + 1, 0);
    for (int p = 0; p < L; ++p) {
      st_.next[p] = p + 1 == L ? 0 : p + 1;
      st_.prev[p] = p == 0 ? L - 1 : p - 1;
      // A tree of all ones: node i covers the lowest set bit of i.
      st_.fenwick[p + 1] = (p + 1) & -(p + 1);
    }
    st_.candidates.clear();
    st_.firstOfW.assign(L, -1);
    st_.firstOfU.assign(L, -1);
    st_.buckets.resize(st_.window + 1);
    for (DirtySet& bucket : st_.buckets) {
      bucket.clear();
      bucket.grow(L);
    }
    st_.heap.clear();
  }

  // Number of odd pieces split off; lb grows by their bounds.
  int run(int* lb) {
    // The first candidates go into the heap unordered, and it is ordered
    // once.
    building_ = true;
    addFirstCandidates();
    building_ = false;
    std::make_heap(st_.heap.begin(), st_.heap.end(), std::greater<>());
    int splits = 0;
    while (L_ >= 6) {
      refreshHeap();
      const int c = winner();
      if (c < 0) break;
      *lb += (st_.candidates[c].d + 1) / 2;
      split(c);
      splits++;
    }
    *lb += (L_ + 1) / 2;
    return splits;
  }

 private:
  using Candidate = CycleSplitState::Candidate;

  int rank(int p) const {  // positions still on the cycle in 0 .. p
    int sum = 0;
    for (int i = p + 1; i > 0; i -= i & -i) sum += st_.fenwick[i];
    return sum;
  }
  void takeOff(int p) {
    for (int i = p + 1; i < static_cast<int>(st_.fenwick.size()); i += i & -i) st_.fenwick[i]--;
  }
  // Positions still on the cycle after a and up to b, going forward.
  int span(int a, int b) const {
    const int d = removed_ == 0 ? b - a : rank(b) - rank(a);
    return d < 0 ? d + L_ : d;
  }
  int firstPositionOf(int v) const { return e_.workQueue[v]; }
  // Only undecided vertices of this cycle carry its identity.
  bool onCycle(int v) const { return e_.edgeCursor[v] == s_; }

  // Candidates with w at position pw and `before` as its predecessor.
  void addCandidatesOf(int pw, int before) {
    const int w = cycle_[pw];
    e_.newStamp();
    for (int x : e_.adj[cycle_[before]])
      if (onCycle(x)) e_.mark(x);
    const std::vector<int>& list = e_.adj[w];
    for (int t = 0; t < static_cast<int>(list.size()); ++t) {
      const int u = list[t];
      if (!onCycle(u) || u == cycle_[before]) continue;
      const int pu = firstPositionOf(u);
      if (e_.isMarked(cycle_[st_.next[pu]])) addCandidate(pw, t, pu, before);
    }
  }

  // addCandidatesOf for every position of the whole cycle, in order. The
  // neighbours of the vertex at p are tagged (tagBase + p, in the array of
  // p's parity) in the same pass that looks for p's candidates, which read
  // the tags of p - 1.
  void addFirstCandidates() {
    const int n = e_.vertexCount;
    for (std::vector<int>& tags : st_.nearTag)
      if (static_cast<int>(tags.size()) != n) tags.assign(n, -1);
    if (st_.tagBase > std::numeric_limits<int>::max() - 2 * L_) {
      for (std::vector<int>& tags : st_.nearTag) std::fill(tags.begin(), tags.end(), -1);
      st_.tagBase = 0;
    }
    const int base = st_.tagBase;
    st_.tagBase += L_;
    addCandidatesOf(0, L_ - 1);
    for (int x : e_.adj[cycle_[0]])
      if (onCycle(x)) st_.nearTag[0][x] = base;
    for (int pw = 1; pw < L_; ++pw) {
      const int before = pw - 1, x = cycle_[before];
      const std::vector<int>& nearBefore = st_.nearTag[before & 1];
      std::vector<int>& nearHere = st_.nearTag[pw & 1];
      const std::vector<int>& list = e_.adj[cycle_[pw]];
      for (int t = 0; t < static_cast<int>(list.size()); ++t) {
        const int u = list[t];
        if (!onCycle(u)) continue;
        nearHere[u] = base + pw;
        if (u == x) continue;
        const int pu = firstPositionOf(u);
        if (nearBefore[cycle_[pu + 1 == L_ ? 0 : pu + 1]] == base + before) addCandidate(pw, t, pu, before);
      }
    }
  }

  // Candidates with u = the vertex at pu, whose successor is now `after`.
  void addCandidatesEndingAt(int pu, int after) {
    const int u = cycle_[pu];
    e_.newStamp();
    for (int x : e_.adj[cycle_[after]])
      if (onCycle(x)) e_.mark(x);
    for (int w : e_.adj[u]) {
      if (!onCycle(w) || w == cycle_[after]) continue;
      const int pw = firstPositionOf(w), before = st_.prev[pw];
      if (!e_.isMarked(cycle_[before])) continue;
      const std::vector<int>& list = e_.adj[w];
      const int t = static_cast<int>(std::find(list.begin(), list.end(), u) - list.begin());
      if (t < static_cast<int>(list.size())) addCandidate(pw, t, pu, before);
    }
  }

  void addCandidate(int pw, int t, int pu, int pi) {
    const int id = static_cast<int>(st_.candidates.size());
    Candidate c{pw, t, pu, pi, span(pi, pu), 0, st_.firstOfW[pw], st_.firstOfU[pu], true, false};
    st_.candidates.push_back(c);
    st_.firstOfW[pw] = id;
    st_.firstOfU[pu] = id;
    place(id);
  }

  // Into the bucket of its length, or into the heap.
  void place(int id) {
    Candidate& c = st_.candidates[id];
    if (c.d <= st_.window) {
      st_.buckets[c.d].insert(c.pw);
      c.inBucket = true;
    } else {
      c.inBucket = false;
      c.heapKey = c.d + removed_;
      st_.heap.emplace_back(c.heapKey, id);
      if (!building_) std::push_heap(st_.heap.begin(), st_.heap.end(), std::greater<>());
    }
  }

  void invalidate(int id) {
    Candidate& c = st_.candidates[id];
    if (!c.valid) return;
    c.valid = false;
    if (c.inBucket) st_.buckets[c.d].erase(c.pw);
  }

  // Every candidate that may have shrunk to the window joins the buckets.
  void refreshHeap() {
    while (!st_.heap.empty() && st_.heap.front().first - removed_ <= st_.window) {
      const auto [key, id] = st_.heap.front();
      std::pop_heap(st_.heap.begin(), st_.heap.end(), std::greater<>());
      st_.heap.pop_back();
      Candidate& c = st_.candidates[id];
      if (!c.valid || c.inBucket || c.heapKey != key) continue;
      c.d = span(c.pi, c.pu);
      place(id);
    }
  }

  // The first candidate of the bucket after the start, cyclically.
  int firstInBucket(int d) const {
    const DirtySet& bucket = st_.buckets[d];
    if (bucket.empty()) return -1;
    int p = bucket.next(start_ + 1);
    if (p < 0) p = bucket.next(0);
    for (int id = st_.firstOfW[p]; id >= 0; id = st_.candidates[id].nextOfW) {
      const Candidate& c = st_.candidates[id];
      if (c.valid && c.inBucket && c.d == d) return id;
    }
    return -1;  // not reached: the bucket names a candidate of w
  }

  int winner() {
    const int top = std::min(st_.window, L_ - 1);
    for (int d = 1; d <= top; d += 2) {
      const int id = firstInBucket(d);
      if (id >= 0) return id;
    }
    return longWinner();
  }

  // No short odd piece: the best of the long ones, by looking at them all
  // (their keys are brought up to date on the way, stale entries dropped).
  int longWinner() {
    const int startRank = rank(start_);
    int best = -1, bestD = 0, bestOrder = 0, bestT = 0;
    size_t kept = 0;
    for (size_t e = 0; e < st_.heap.size(); ++e) {
      const auto [key, id] = st_.heap[e];
      Candidate& c = st_.candidates[id];
      if (!c.valid || c.inBucket || c.heapKey != key) continue;
      c.d = span(c.pi, c.pu);
      c.heapKey = c.d + removed_;
      st_.heap[kept++] = {c.heapKey, id};
      if (c.d % 2 == 0 || c.d >= L_) continue;
      int order = rank(c.pw) - startRank;
      if (order < 0) order += L_;
      if (order == 0) order = L_;
      if (best < 0 || c.d < bestD || (c.d == bestD && (order < bestOrder || (order == bestOrder && c.t < bestT)))) {
        best = id;
        bestD = c.d;
        bestOrder = order;
        bestT = c.t;
      }
    }
    st_.heap.resize(kept);
    std::make_heap(st_.heap.begin(), st_.heap.end(), std::greater<>());
    return best;
  }

  void invalidateList(int first, bool byW) {
    for (int id = first; id >= 0;) {
      const Candidate& c = st_.candidates[id];
      const int next = byW ? c.nextOfW : c.nextOfU;
      invalidate(id);
      id = next;
    }
  }

  void split(int winner) {
    const Candidate c = st_.candidates[winner];
    if (st_.trace) st_.trace->emplace_back(cycle_[c.pw], cycle_[c.pu]);
    const int last = c.pi, first = st_.next[c.pu];
    for (int p = c.pw;; p = st_.next[p]) {
      e_.edgeCursor[cycle_[p]] = e_.vertexCount;
      takeOff(p);
      invalidateList(st_.firstOfW[p], true);
      invalidateList(st_.firstOfU[p], false);
      if (p == c.pu) break;
    }
    st_.next[last] = first;
    st_.prev[first] = last;
    L_ -= c.d;
    removed_ += c.d;
    start_ = first;
    // first has a new predecessor and last a new successor.
    invalidateList(st_.firstOfW[first], true);
    invalidateList(st_.firstOfU[last], false);
    shortenContaining(last);
    addCandidatesOf(first, last);
    addCandidatesEndingAt(last, first);
  }

  // Short pieces containing the part just taken off have their w within the
  // window before it (`last`). A bucket holds one bit per position, so all
  // of them leave their buckets before any enters its new one.
  void shortenContaining(int last) {
    std::vector<int>& moved = st_.moved;
    moved.clear();
    int p = last;
    for (int step = 0; step < std::min(st_.window, L_); ++step, p = st_.prev[p]) {
      for (int id = st_.firstOfW[p]; id >= 0; id = st_.candidates[id].nextOfW) {
        Candidate& x = st_.candidates[id];
        if (!x.valid || !x.inBucket) continue;
        const int d = span(x.pi, x.pu);
        if (d == x.d) continue;
        st_.buckets[x.d].erase(x.pw);
        x.d = d;
        moved.push_back(id);
      }
    }
    for (int id : moved) place(id);
  }

  branch_and_reduce_algorithm& e_;
  CycleSplitState& st_;
  const int* cycle_;
  int L_;
  const int s_;
  int start_ = 0;    // position of the vertex the remaining cycle starts with
  int removed_ = 0;  // vertices taken off so far
  bool building_ = false;  // adding the first candidates
};

}  // namespace

// Cycles of the pairing from their smallest vertex s (identity[v] = s,
// position[v] = v's place in bfsLevel, listed from out[s] on).
int branch_and_reduce_algorithm::cycleLowerBound() {
  int lb = coverSize;
  cycleMemo.beginCall(vertexCount);
  std::vector<int>& identity = edgeCursor;
  std::vector<int>& position = workQueue;
  for (int v = 0; v < vertexCount; ++v) identity[v] = -1;

  int* cycle = bfsLevel.data();
  for (int s = 0; s < vertexCount; ++s) {
    if (values[s] >= 0 || identity[s] >= 0) continue;

    // The pairing is a permutation of the undecided vertices after the LP
    // reduction. Should it not be one, the cycle bound is simply not given.
    int L = 0;
    int v = s;
    do {
      const int next = out[v];
      if (next < 0 || values[next] >= 0 || (identity[next] >= 0 && next != s)) return coverSize;
      v = next;
      identity[v] = s;
      position[v] = L;
      cycle[L++] = v;
    } while (v != s);
    reductionWork += L;

    // A vertex with fewer than L - 1 undecided neighbours settles it; only
    // undecided vertices of this cycle carry its identity.
    bool clique = true;
    for (int i = 0; i < L && clique; ++i) {
      if (undecidedDegree[cycle[i]] < L - 1) {
        clique = false;
        break;
      }
      int inside = 0;
      for (int u : adj[cycle[i]])
        if (identity[u] == s) inside++;
      clique = inside == L - 1;
    }
    if (clique) {
      lb += L - 1;
      continue;
    }
    if (L < 6) {
      lb += (L + 1) / 2;
      continue;
    }
    lb += splitBound(cycle, L, s);
  }
  return lb;
}

// The split bound of one cycle, remembered from the last call when the
// cycle is unchanged. A traced search (tests) always runs.
int branch_and_reduce_algorithm::splitBound(const int* cycle, int L, int s) {
  if (!cycleSplit.trace) {
    const int known = cycleMemo.find(cycle, L, s, listVersion);
    if (known >= 0) {
      cycleMemo.countReuse();
      cycleMemo.remember(cycle, L, s, known, listVersion);
      return known;
    }
  }
  int bound = 0;
  CycleSplitter(*this, cycle, L, s).run(&bound);
  cycleMemo.remember(cycle, L, s, bound, listVersion);
  return bound;
}
