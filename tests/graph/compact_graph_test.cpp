/*
 * Builds compressed graphs from shuffled edge pairs and from adjacency lists, then converts them
 * back and compares with the fixture. The comparison is exact, so it relies on the fixtures being
 * sorted, symmetric and free of loops and repeats.
 */
#include "graph/compact_graph.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "test_graphs.h"

namespace {

// Edge lines as a reader sees them: each edge in a random orientation,
// some twice, all shuffled.
std::vector<std::pair<int, int>> noisy_edges(const testgraphs::AdjList& adj, std::mt19937& rng) {
  std::vector<std::pair<int, int>> edges;
  for (int u = 0; u < static_cast<int>(adj.size()); ++u)
    for (int v : adj[u]) {
      // An edge stands in both end lists; skipping the larger end emits 1-4 from list 1 and not
      // again from list 4.
      if (u > v) continue;
      edges.push_back(rng() % 2 ? std::make_pair(u, v) : std::make_pair(v, u));
      // The repeat is always (v, u), so it matches the first copy or reverses it, depending on the
      // draw above.
      if (rng() % 4 == 0) edges.push_back({v, u});
    }
  std::shuffle(edges.begin(), edges.end(), rng);
  return edges;
}

TEST(CompactGraph, FromEdgesGivesSortedSimpleRowsOfEveryGraph) {
  std::mt19937 rng(5);
  const testgraphs::AdjList graphs[] = {{},
                                        testgraphs::AdjList(4),
                                        testgraphs::path(2),
                                        testgraphs::random_graph(30, 0.2, 1),
                                        testgraphs::random_graph(50, 0.6, 2),
                                        testgraphs::grid(5, 6)};
  for (const auto& adj : graphs) {
    auto edges = noisy_edges(adj, rng);
    const compact_graph g = compact_graph::from_edges(static_cast<int>(adj.size()), edges);
    // The caller's list must come back empty, hence the later checks use adj.
    EXPECT_TRUE(edges.empty());
    ASSERT_EQ(g.node_count(), static_cast<int>(adj.size()));
    EXPECT_EQ(g.to_lists(), adj);
    size_t entries = 0;
    for (const auto& l : adj) entries += l.size();
    EXPECT_EQ(g.edge_count() * 2, entries);
    // Holds for the empty graph too, so offsets needs an element even without vertices.
    EXPECT_EQ(g.offsets.back(), g.targets.size());
  }
}

TEST(CompactGraph, FromListsKeepsTheLists) {
  const testgraphs::AdjList adj = testgraphs::random_graph(40, 0.3, 9);
  const compact_graph g = compact_graph::from_lists(adj);
  EXPECT_EQ(g.to_lists(), adj);
  for (int v = 0; v < g.node_count(); ++v) EXPECT_EQ(g.degree(v), adj[v].size());
}

}  // namespace
