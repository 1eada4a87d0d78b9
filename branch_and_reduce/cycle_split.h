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

  // When set, every split appends its (w, u).
  std::vector<std::pair<int, int>>* trace = nullptr;
};
