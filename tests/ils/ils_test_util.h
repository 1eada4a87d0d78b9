#pragma once

// Builds static graphs from the shared adjacency-list fixtures and reads the
// independent set marked in their partition indices.

#include <vector>

#include "graph/adjacency.h"
#include "test_graphs.h"

namespace ilstest {

inline void build_graph(const testgraphs::AdjList& adj, graph_access& g) { build_graph_access(adj, g); }

inline std::vector<bool> marked_set(const graph_access& g) {
  std::vector<bool> in_set(g.node_count());
  for (NodeID v = 0; v < g.node_count(); ++v) in_set[v] = g.partition_index(v) == 1;
  return in_set;
}

inline void mark_set(graph_access& g, const std::vector<bool>& in_set) {
  for (NodeID v = 0; v < g.node_count(); ++v) g.set_partition_index(v, in_set[v] ? 1 : 0);
}

// Star with the centre 0 and k leaves.
inline testgraphs::AdjList star(int k) {
  std::vector<std::pair<int, int>> e;
  for (int i = 1; i <= k; ++i) e.push_back({0, i});
  return testgraphs::from_edges(k + 1, e);
}

}  // namespace ilstest
