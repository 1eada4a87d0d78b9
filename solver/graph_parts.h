#pragma once

// The connected components ("parts") of a graph restricted to some of its
// vertices, each with what makes it easy to solve: a 2-colouring when it has
// one, and whether it is a single cycle. A minimum cover of a graph is the
// union of minimum covers of its parts, so each part can be solved on its
// own, by the cheapest method that fits it.
//
// Linear time: one breadth-first search with an explicit queue (no
// recursion, whatever the depth of the graph), then one counting sort that
// lists the vertices of every part in increasing order. Memory: three ints
// and one byte a vertex.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graph/induced_lists.h"

// A view of sorted, simple adjacency lists in the shape of compact_graph:
// node_count(), begin(v), end(v).
struct adjacency_view {
  const std::vector<std::vector<int>>& lists;
  int node_count() const { return static_cast<int>(lists.size()); }
  const int* begin(int v) const { return lists[v].data(); }
  const int* end(int v) const { return lists[v].data() + lists[v].size(); }
};

enum class part_kind : int8_t {
  Cycle,      // every vertex has exactly two neighbours in the part
  Bipartite,  // 2-colourable (and not a cycle)
  Small,      // at most kSmallPartVertices vertices, neither of the above
  General,
};

// Parts of at most this many vertices are solved by an exhaustive search
// over bit sets (solver/small_part.h).
constexpr int kSmallPartVertices = 32;

struct graph_parts {
  // The vertices of part p, ascending: vertices[start[p] .. start[p + 1]).
  std::vector<int> vertices;
  std::vector<size_t> start{0};
  std::vector<part_kind> kind;
  std::vector<long long> entries;  // adjacency entries within each part (twice its edges)
  // Per vertex of the graph: its part (-1 for a vertex left out), its
  // place in the part's list, and its colour, 0 or 1, which is a proper
  // 2-colouring on a bipartite part.
  std::vector<int> part_of;
  std::vector<int> index;
  std::vector<int8_t> colour;

  int count() const { return static_cast<int>(kind.size()); }
  size_t size(int p) const { return start[p + 1] - start[p]; }
  const int* begin(int p) const { return vertices.data() + start[p]; }
  const int* end(int p) const { return vertices.data() + start[p + 1]; }

  // Adjacency lists of part p, its vertices numbered by their places in
  // its list (sorted and simple, as the reduction engine needs them).
  template <class Graph>
  std::vector<std::vector<int>> lists(const Graph& graph, int p) const {
    // A neighbour with a place is in the part (parts are components), and
    // places keep the order of the vertex numbers.
    return induced_lists(graph, begin(p), size(p), index);
  }
};

// The parts of the graph induced by the vertices v with included(v), in the
// order of their smallest vertices.
template <class Graph, class Included>
graph_parts find_parts(const Graph& graph, Included included) {
  const int n = graph.node_count();
  graph_parts parts;
  parts.part_of.assign(n, -1);
  parts.colour.assign(n, 0);
  std::vector<int> queue;
  std::vector<size_t> sizes;
  for (int root = 0; root < n; ++root) {
    if (parts.part_of[root] >= 0 || !included(root)) continue;
    const int p = static_cast<int>(parts.kind.size());
    bool two_colourable = true, all_degree_two = true;
    long long entries = 0;
    queue.assign(1, root);
    parts.part_of[root] = p;
    for (size_t head = 0; head < queue.size(); ++head) {
      const int v = queue[head];
      int degree = 0;
      for (const int* u = graph.begin(v); u != graph.end(v); ++u) {
        if (!included(*u)) continue;
        ++degree;
        if (parts.part_of[*u] < 0) {
          parts.part_of[*u] = p;
          parts.colour[*u] = static_cast<int8_t>(1 - parts.colour[v]);
          queue.push_back(*u);
        } else if (parts.colour[*u] == parts.colour[v]) {
          two_colourable = false;
        }
      }
      all_degree_two = all_degree_two && degree == 2;
      entries += degree;
    }
    part_kind kind = part_kind::General;
    if (all_degree_two)
      kind = part_kind::Cycle;
    else if (two_colourable)
      kind = part_kind::Bipartite;
    else if (queue.size() <= static_cast<size_t>(kSmallPartVertices))
      kind = part_kind::Small;
    parts.kind.push_back(kind);
    parts.entries.push_back(entries);
    sizes.push_back(queue.size());
  }
  std::vector<int>().swap(queue);
  // Counting sort by part: every part's vertices come out ascending.
  parts.start.assign(sizes.size() + 1, 0);
  for (size_t p = 0; p < sizes.size(); ++p) parts.start[p + 1] = parts.start[p] + sizes[p];
  parts.vertices.resize(parts.start.back());
  parts.index.assign(n, -1);
  std::vector<size_t> fill(parts.start.begin(), parts.start.end() - 1);
  for (int v = 0; v < n; ++v) {
    const int p = parts.part_of[v];
    if (p < 0) continue;
    parts.index[v] = static_cast<int>(fill[p] - parts.start[p]);
    parts.vertices[fill[p]++] = v;
  }
  return parts;
}
