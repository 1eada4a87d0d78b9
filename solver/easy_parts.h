#pragma once

// Parts of a graph whose maximum independent sets need no search engine:
// a cycle of L vertices has one of floor(L / 2) vertices, every second one
// along the cycle; a part of at most kSmallPartVertices vertices is solved
// exhaustively over bit sets; a bipartite part by König's theorem
// (solver/bipartite_cover.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "solver/bipartite_cover.h"
#include "solver/graph_parts.h"

// A maximum independent set of the graph of `neighbours` (bit j of entry i:
// i and j are adjacent; at most 32 vertices), as a bit set.
uint32_t maximum_independent_mask(const std::vector<uint32_t>& neighbours);

// Adds every second vertex along the cycle part p, starting at its
// smallest vertex.
template <class Graph>
void add_cycle_set(const Graph& graph, const graph_parts& parts, int p, std::vector<bool>& independent_set) {
  const size_t length = parts.size(p);
  int previous = -1, current = *parts.begin(p);
  for (size_t step = 0; step + 1 < length; ++step) {
    if (step % 2 == 0) independent_set[current] = true;
    const int* u = graph.begin(current);
    while (parts.part_of[*u] != p || *u == previous) ++u;
    previous = current;
    current = *u;
  }
}

// Adds a maximum independent set of the small part p.
template <class Graph>
void add_small_part_set(const Graph& graph, const graph_parts& parts, int p, std::vector<bool>& independent_set) {
  const int* members = parts.begin(p);
  const int size = static_cast<int>(parts.size(p));
  std::vector<uint32_t> neighbours(size, 0);
  for (int i = 0; i < size; ++i)
    for (const int* u = graph.begin(members[i]); u != graph.end(members[i]); ++u)
      if (parts.part_of[*u] == p)
        neighbours[i] |= uint32_t(1) << parts.index[*u];
  const uint32_t set = maximum_independent_mask(neighbours);
  for (int i = 0; i < size; ++i)
    if ((set >> i) & 1) independent_set[members[i]] = true;
}

// Solves every cycle, small and bipartite part of `parts` into
// `independent_set` and lists the general ones in `general`. Returns false
// when `stop` (null: none) left a bipartite part's cover unproven (it is
// valid).
template <class Graph>
bool solve_easy_parts(const Graph& graph, const graph_parts& parts, std::vector<bool>& independent_set,
                      std::vector<int>& general, const stop_token* stop = nullptr) {
  bool proven = true;
  std::unique_ptr<bipartite_cover<Graph>> matcher;
  for (int p = 0; p < parts.count(); ++p) {
    switch (parts.kind[p]) {
      case part_kind::Cycle:
        add_cycle_set(graph, parts, p, independent_set);
        break;
      case part_kind::Small:
        add_small_part_set(graph, parts, p, independent_set);
        break;
      case part_kind::Bipartite:
        if (!matcher) matcher = std::make_unique<bipartite_cover<Graph>>(graph, parts, stop);
        proven = matcher->solve(p, independent_set) && proven;
        break;
      case part_kind::General:
        general.push_back(p);
        break;
    }
  }
  return proven;
}
