#pragma once

// Conversions between adjacency lists (one sorted, simple list per vertex)
// and the static graph.

#include <vector>

#include "graph/graph_access.h"

// Fills `g` with the graph of `adj`: unit node and edge weights, partition
// indices 0.
inline void build_graph_access(const std::vector<std::vector<int>>& adj, graph_access& g) {
  EdgeID m = 0;
  for (const auto& list : adj) m += static_cast<EdgeID>(list.size());
  g.begin_build(static_cast<NodeID>(adj.size()), m);
  for (size_t v = 0; v < adj.size(); ++v) {
    const NodeID node = g.add_node();
    g.set_node_weight(node, 1);
    g.set_partition_index(node, 0);
    for (int u : adj[v]) g.set_edge_weight(g.add_edge(node, static_cast<NodeID>(u)), 1);
  }
  g.end_build();
}

// Adjacency lists of `g`, in stored edge order.
inline std::vector<std::vector<int>> adjacency_lists_of(const graph_access& g) {
  std::vector<std::vector<int>> adj(g.node_count());
  for (NodeID v = 0; v < g.node_count(); ++v) {
    adj[v].reserve(g.degree(v));
    for (EdgeID e = g.first_edge(v); e < g.edge_end(v); ++e)
      adj[v].push_back(static_cast<int>(g.edge_target(e)));
  }
  return adj;
}
