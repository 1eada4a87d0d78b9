#pragma once

// The graph of a clique search as given, oriented along a degeneracy
// ordering: vertices removed one at a time, each of smallest remaining
// degree. Every vertex keeps only its later neighbours, the ones removed
// after it, so each edge is stored once, at its earlier end. A clique is
// then met exactly once, from its earliest vertex, among that vertex's later
// neighbours, and no vertex has more later neighbours than its core number.
//
// Vertices are named by their position in the ordering (from 0); vertex_at
// gives back the caller's number. Core numbers never decrease along the
// ordering, so the vertices of core number at least k are a suffix of it.

#include <cstddef>
#include <vector>

#include "graph/compact_graph.h"

struct degeneracy_order {
  std::vector<int> vertex_at;   // position -> caller's vertex
  std::vector<int> position_of; // caller's vertex -> position
  std::vector<int> core;        // core number, by position
  std::vector<size_t> begin;    // later neighbours of p: later[begin[p] .. begin[p+1])
  std::vector<int> later;       // positions, increasing within each list

  int size() const { return static_cast<int>(vertex_at.size()); }
  int later_count(int p) const { return static_cast<int>(begin[p + 1] - begin[p]); }
  const int* later_begin(int p) const { return later.data() + begin[p]; }
  const int* later_end(int p) const { return later.data() + begin[p + 1]; }
  // First position whose core number is at least k (size() if none).
  int first_with_core(int k) const;
  // Whether positions p and q (p != q) are adjacent.
  bool adjacent(int p, int q) const;
};

// In linear time; the ordering depends on the graph only (the numbering of
// its vertices included), never on anything else.
degeneracy_order order_by_degeneracy(const compact_graph& graph);
