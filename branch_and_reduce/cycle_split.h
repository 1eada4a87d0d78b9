#pragma once

// Storage of the cycle bound's split search (cycle_bound.cpp), kept by the
// engine so that the search allocates nothing once it has run.

#include <utility>
#include <vector>

#include "branch_and_reduce/dirty_set.h"

struct CycleSplitState {
  // Candidates whose current length is at most `window` are kept exactly,
  // by length; longer ones are only looked at when they could have shrunk
  // to the window. Any value gives the same splits; tests use small ones.
  int window = 64;

  // The remaining cycle as a list over the positions of the first cycle,
  // and a Fenwick tree of the positions still on it.
  std::vector<int> next, prev, fenwick;

  // A candidate split: w = cycle[pw] with predecessor cycle[pi], and
  // u = adj[w][t] = cycle[pu]; splitting it takes the positions pw .. pu
  // (d of them) off the cycle.
  struct Candidate {
    int pw, t, pu, pi;
    int d;          // length when last computed
    int heapKey;    // d + removed count at that moment, while in the heap
    int nextOfW, nextOfU;  // the lists of candidates by position of w, of u
    bool valid, inBucket;
  };
  std::vector<Candidate> candidates;
  std::vector<int> firstOfW, firstOfU;  // by position, -1 ends a list

  // buckets[d]: positions pw of the candidates of length d <= window. A
  // valid candidate is fixed by w and its length (they fix u), so the
  // position names it.
  std::vector<DirtySet> buckets;
  std::vector<int> moved;  // candidates changing bucket after a split
  // (heapKey, id) of the longer ones, a min-heap by key (std heap
  // functions with std::greater); stale entries are skipped.
  std::vector<std::pair<int, int>> heap;

  // Tags of the first candidate scan, by parity of position (see
  // addFirstCandidates), and the tag base of the next scan.
  std::vector<int> nearTag[2];
  int tagBase = 0;

  // When set, every split appends its (w, u).
  std::vector<std::pair<int, int>>* trace = nullptr;
};

// The split bounds of the cycles of the last call, for the next call to
// reuse on every cycle still there unchanged. A cycle's split bound reads
// only the cycle (its vertices in order) and the lists of its vertices, so
// a cycle with the same vertices in the same order, none of whose lists
// has been rewritten since (same list versions), has the same bound. Most
// of a search node's cycles lie away from the decisions made since the
// node before.
class CycleBoundMemo {
 public:
  // Starts a call: what the last call remembered becomes what this one
  // looks up, and the call before it is forgotten.
  void beginCall(int vertexCount) {
    previous_ ^= 1;
    Generation& now = generations_[previous_ ^ 1];
    for (const Entry& entry : now.entries) now.entryAt[entry.first] = -1;
    now.entries.clear();
    now.cycles.clear();
    for (Generation& g : generations_)
      if (static_cast<int>(g.entryAt.size()) != vertexCount) g.entryAt.assign(vertexCount, -1);
  }
  // The bound remembered for the cycle whose smallest vertex is `first`
  // (listed from its successor on, as the walk lists it), or -1.
  int find(const int* cycle, int L, int first, const std::vector<int>& listVersion) const {
    const Generation& last = generations_[previous_];
    const int at = last.entryAt[first];
    if (at < 0 || last.entries[at].length != L) return -1;
    const std::pair<int, int>* kept = &last.cycles[last.entries[at].start];
    for (int i = 0; i < L; ++i)
      if (kept[i].first != cycle[i] || kept[i].second != listVersion[cycle[i]]) return -1;
    return last.entries[at].bound;
  }
  // Bounds reused so far.
  long long reused() const { return reused_; }
  void countReuse() { reused_++; }
  void remember(const int* cycle, int L, int first, int bound, const std::vector<int>& listVersion) {
    Generation& now = generations_[previous_ ^ 1];
    now.entryAt[first] = static_cast<int>(now.entries.size());
    now.entries.push_back({first, static_cast<int>(now.cycles.size()), L, bound});
    for (int i = 0; i < L; ++i) now.cycles.emplace_back(cycle[i], listVersion[cycle[i]]);
  }

 private:
  struct Entry {
    int first, start, length, bound;
  };
  struct Generation {
    std::vector<Entry> entries;
    std::vector<std::pair<int, int>> cycles;  // (vertex, list version), cycle after cycle
    std::vector<int> entryAt;                 // by first vertex: its entry, or -1
  };
  Generation generations_[2];
  int previous_ = 0;
  long long reused_ = 0;
};
