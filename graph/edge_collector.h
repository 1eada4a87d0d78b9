#pragma once

// Where the readers put the edges they read, and how those become an
// input_graph. Memory grows with the edges actually read, never with a
// header's counts, and every growth is first checked against the memory
// left, so that a graph that cannot fit is refused before the allocation
// that would fail.

#include <unordered_map>
#include <utility>
#include <vector>

#include "graph/input_graph.h"
#include "graph/read_error.h"

// Edges between vertices numbered 0..n-1 (the numbered formats).
class numbered_edges {
 public:
  // Room for the edges a header announces (within reason: the count is
  // only a hint, and room reserved but never written costs no memory), so
  // that an honest header spares the copies of a growing array.
  void expect(long long vertices, long long edges);
  // The edge {a, b} of two different vertices below n. False when the
  // edges read so far would not fit in memory with one more.
  bool add(int a, int b);
  // The weight of vertex v, which is then stored even without an edge.
  bool keep(int v, long long weight);

  size_t size() const { return edges_.size(); }

  // Builds the graph on n vertices named name_base.. . With keep_all every
  // vertex is stored (the format spends a line on each, so they are paid
  // for by the input); otherwise only the vertices that edges or keep()
  // touched, unless so few are left out that numbering them densely would
  // save nothing. The weights given to keep() go with their vertices. False
  // (TooLarge) when the graph does not fit in memory.
  bool finish(long long n, long long name_base, bool keep_all, input_graph& out, read_error& error);

 private:
  std::vector<std::pair<int, int>> edges_;
  std::vector<std::pair<int, long long>> kept_;
};

// Edges between vertices named by any 64-bit integers (edge lists).
class named_edges {
 public:
  // The edge between the vertices named a and b; a loop only names its
  // vertex. False when it would not fit in memory.
  bool add(long long a, long long b);

  // Builds the graph on the vertices named, numbered in ascending order of
  // their names. False (TooLarge) when it does not fit in memory.
  bool finish(input_graph& out, read_error& error);

 private:
  int number_of(long long name);

  std::unordered_map<long long, int> number_;
  std::vector<long long> names_;  // in order of first appearance
  std::vector<std::pair<int, int>> edges_;
  bool refused_ = false;
};
