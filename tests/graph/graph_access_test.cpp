/*
 * Feeds adjacency lists through begin_build, add_node, add_edge and end_build, then reads ranges,
 * weights and partition indices back. Sources are added in ascending order, which lets the checks
 * expect edge ids to run on from one vertex to the next. Some cases reuse or underfill a graph to
 * see what end_build leaves behind.
 */
#include "graph/graph_access.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_graphs.h"

namespace {

// Builds the graph with the construction protocol; vertices with empty lists
// get no add_edge calls at all.
void build(const testgraphs::AdjList& adj, graph_access& g, EdgeWeight weight = 1) {
  // Counts list entries, so an undirected edge counts twice: cycle(6) announces 12.
  EdgeID m = 0;
  for (const auto& l : adj) m += static_cast<EdgeID>(l.size());
  g.begin_build(static_cast<NodeID>(adj.size()), m);
  for (size_t v = 0; v < adj.size(); ++v) {
    const NodeID node = g.add_node();
    // Ids must follow the order of the calls, since the targets added below are list indices.
    EXPECT_EQ(node, v);
    g.set_node_weight(node, 1);
    for (int u : adj[v]) g.set_edge_weight(g.add_edge(node, static_cast<NodeID>(u)), weight);
  }
  g.end_build();
}

// The stored ranges give back exactly the lists, and the ranges tile the
// edge array.
void expect_same_lists(graph_access& g, const testgraphs::AdjList& adj) {
  ASSERT_EQ(g.node_count(), adj.size());
  // Carries the end of the previous range into the next check. For edges 1-4 and 4-5 on 8
  // vertices, the ranges of vertices 0 to 7 start at 0, 0, 1, 1, 1, 3, 4, 4 and the last ends at
  // 4.
  EdgeID expected_first = 0;
  for (NodeID v = 0; v < g.node_count(); ++v) {
    EXPECT_EQ(g.first_edge(v), expected_first) << "vertex " << v;
    ASSERT_EQ(g.degree(v), adj[v].size()) << "vertex " << v;
    std::vector<int> got;
    for (EdgeID e = g.first_edge(v); e < g.edge_end(v); ++e) got.push_back(static_cast<int>(g.edge_target(e)));
    EXPECT_EQ(got, adj[v]) << "vertex " << v;
    expected_first = g.edge_end(v);
  }
  EXPECT_EQ(expected_first, g.edge_count());
}

TEST(GraphAccess, FreshObjectHasNoVertices) {
  graph_access g;
  g.begin_build(0, 0);
  g.end_build();
  EXPECT_EQ(g.node_count(), 0u);
  EXPECT_EQ(g.edge_count(), 0u);
  EXPECT_EQ(g.max_weighted_degree(), 0);
}

TEST(GraphAccess, VerticesWithoutEdgesGetEmptyRanges) {
  struct Case {
    const char* name;
    testgraphs::AdjList adj;
  };
  const std::vector<Case> cases = {
      {"no edges at all", testgraphs::AdjList(6)},
      {"one vertex", testgraphs::AdjList(1)},
      // 0, 2, 3 and 6, 7 have no edges: before the first source, between
      // two sources and after the last source.
      {"gaps everywhere", testgraphs::from_edges(8, {{1, 4}, {4, 5}})},
      {"leading gap", testgraphs::from_edges(4, {{2, 3}})},
      {"trailing gap", testgraphs::from_edges(5, {{0, 1}})},
      {"random sparse", testgraphs::random_graph(60, 0.02, 7)},
      {"random dense", testgraphs::random_graph(40, 0.5, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graph_access g;
    build(c.adj, g);
    expect_same_lists(g, c.adj);
  }
}

TEST(GraphAccess, MaxWeightedDegreeSumsEdgeWeights) {
  std::vector<std::pair<int, int>> star;
  for (int i = 1; i <= 7; ++i) star.push_back({0, i});
  const testgraphs::AdjList adj = testgraphs::from_edges(8, star);
  graph_access g;
  build(adj, g);
  // The centre has seven edges of weight 1; with weight 3 below, its sum is 7 * 3 = 21.
  EXPECT_EQ(g.max_weighted_degree(), 7);

  graph_access heavy;
  build(adj, heavy, 3);
  EXPECT_EQ(heavy.max_weighted_degree(), 21);
  EXPECT_EQ(heavy.edge_weight(0), 3);
  EXPECT_EQ(heavy.node_weight(5), 1);
}

TEST(GraphAccess, RebuildReplacesTheBodyAndForgetsTheCachedDegree) {
  graph_access g;
  build(testgraphs::complete(5), g);
  // Asking before the rebuild matters: a value kept from here would be 4, while the path's inner
  // vertices give 2.
  EXPECT_EQ(g.max_weighted_degree(), 4);
  // Vertex 2 also exists in the 9-vertex path, so an index surviving the rebuild would show up in
  // the last loop.
  g.set_partition_index(2, 1);
  const testgraphs::AdjList path = testgraphs::path(9);
  build(path, g);
  expect_same_lists(g, path);
  EXPECT_EQ(g.max_weighted_degree(), 2);
  for (NodeID v = 0; v < g.node_count(); ++v) EXPECT_EQ(g.partition_index(v), 0u);
}

TEST(GraphAccess, PartitionIndicesAreStoredPerVertex) {
  graph_access g;
  build(testgraphs::cycle(6), g);
  for (NodeID v = 0; v < 6; ++v) g.set_partition_index(v, v % 2);
  for (NodeID v = 0; v < 6; ++v) EXPECT_EQ(g.partition_index(v), v % 2);
}

TEST(GraphAccess, FewerVerticesThanAnnouncedShrinkToTheAddedOnes) {
  graph_access g;
  // Announces room for 10 vertices and 10 edges, of which 3 and 2 get used; the counts must follow
  // the calls made.
  g.begin_build(10, 10);
  g.add_node();
  g.add_node();
  g.add_node();
  // Vertex 0 is passed over as a source, so its range must be empty and vertex 1 starts at edge 0.
  g.add_edge(1, 2);
  g.add_edge(2, 1);
  g.end_build();
  EXPECT_EQ(g.node_count(), 3u);
  EXPECT_EQ(g.edge_count(), 2u);
  EXPECT_EQ(g.degree(0), 0u);
  EXPECT_EQ(g.edge_target(g.first_edge(1)), 2u);
  // The last added vertex ends at the number of edges added, not at the 10 announced.
  EXPECT_EQ(g.edge_end(2), 2u);
}

}  // namespace
