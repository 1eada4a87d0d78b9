#pragma once

#include <cstddef>
#include <vector>

// Adjacency lists of the subgraph of `graph` induced by the vertices
// vertices[0 .. count), numbered by `place`: place[v] is v's number in the
// subgraph, -1 for a vertex outside it. Places that keep the order of the
// vertex numbers keep sorted rows sorted, as the reduction engine needs
// them. `Graph` has begin(v) and end(v) over v's neighbours.
template <class Graph>
std::vector<std::vector<int>> induced_lists(const Graph& graph, const int* vertices, size_t count,
                                            const std::vector<int>& place) {
  std::vector<std::vector<int>> lists(count);
  for (size_t i = 0; i < count; ++i) {
    const int v = vertices[i];
    size_t kept = 0;
    for (const int* u = graph.begin(v); u != graph.end(v); ++u) kept += place[*u] >= 0;
    lists[i].reserve(kept);
    for (const int* u = graph.begin(v); u != graph.end(v); ++u)
      if (place[*u] >= 0) lists[i].push_back(place[*u]);
  }
  return lists;
}
