#pragma once

// An undirected simple graph in compressed form: the neighbours of vertex v
// are targets[offsets[v]] .. targets[offsets[v + 1] - 1], sorted, without v
// itself and without repeats, and every edge is stored at both of its ends.
//
// This is how coversolve holds its input for the whole run: about 8 bytes a
// vertex and 8 bytes an edge, a fraction of what one list object per vertex
// costs, so the input can stay alive for the final check of the answer while
// the solvers work on their own copies of what is left to solve.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

struct compact_graph {
  std::vector<size_t> offsets{0};  // node_count() + 1 entries
  std::vector<int> targets;

  int node_count() const { return static_cast<int>(offsets.size()) - 1; }
  size_t edge_count() const { return targets.size() / 2; }
  size_t degree(int v) const { return offsets[v + 1] - offsets[v]; }
  const int* begin(int v) const { return targets.data() + offsets[v]; }
  const int* end(int v) const { return targets.data() + offsets[v + 1]; }

  // Builds the graph on vertices 0..n-1 from edge pairs with both ends in
  // range and different from each other, in any order, repeats allowed.
  // `edges` is consumed (released before the rows are sorted).
  static compact_graph from_edges(int n, std::vector<std::pair<int, int>>& edges) {
    compact_graph g;
    g.offsets.assign(static_cast<size_t>(n) + 1, 0);
    for (const auto& e : edges) {
      ++g.offsets[e.first + 1];
      ++g.offsets[e.second + 1];
    }
    for (int v = 0; v < n; ++v) g.offsets[v + 1] += g.offsets[v];
    g.targets.resize(g.offsets[n]);
    std::vector<size_t> fill(g.offsets.begin(), g.offsets.end() - 1);
    for (const auto& e : edges) {
      g.targets[fill[e.first]++] = e.second;
      g.targets[fill[e.second]++] = e.first;
    }
    std::vector<std::pair<int, int>>().swap(edges);
    std::vector<size_t>().swap(fill);
    g.sort_and_deduplicate_rows();
    return g;
  }

  // The graph of adjacency lists that are already sorted and simple.
  static compact_graph from_lists(const std::vector<std::vector<int>>& adj) {
    compact_graph g;
    g.offsets.assign(adj.size() + 1, 0);
    for (size_t v = 0; v < adj.size(); ++v) g.offsets[v + 1] = g.offsets[v] + adj[v].size();
    g.targets.reserve(g.offsets.back());
    for (const auto& list : adj) g.targets.insert(g.targets.end(), list.begin(), list.end());
    return g;
  }

  std::vector<std::vector<int>> to_lists() const {
    std::vector<std::vector<int>> adj(node_count());
    for (int v = 0; v < node_count(); ++v) adj[v].assign(begin(v), end(v));
    return adj;
  }

 private:
  // Sorts every row and squeezes out repeated entries, moving the rows
  // down in place so the storage stays one block.
  void sort_and_deduplicate_rows() {
    size_t write = 0;
    for (int v = 0; v < node_count(); ++v) {
      int* first = targets.data() + offsets[v];
      int* last = targets.data() + offsets[v + 1];
      std::sort(first, last);
      last = std::unique(first, last);
      offsets[v] = write;
      for (int* p = first; p < last; ++p) targets[write++] = *p;
    }
    offsets[node_count()] = write;
    targets.resize(write);
    targets.shrink_to_fit();
  }
};
