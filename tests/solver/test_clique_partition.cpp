// The greedy clique partition: always a partition into cliques, and exact
// on the structures it is meant for.

#include <gtest/gtest.h>

#include <algorithm>

#include "solver/clique_partition.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// Every vertex in exactly one part, every part a clique.
void expect_clique_partition(const AdjList& adj, const std::vector<std::vector<int>>& cliques) {
  std::vector<int> times(adj.size(), 0);
  for (const auto& c : cliques) {
    ASSERT_FALSE(c.empty());
    for (int v : c) times[v]++;
    for (int a : c)
      for (int b : c) {
        if (a != b) {
          EXPECT_TRUE(std::binary_search(adj[a].begin(), adj[a].end(), b)) << a << " " << b;
        }
      }
  }
  for (size_t v = 0; v < adj.size(); ++v) EXPECT_EQ(times[v], 1) << "vertex " << v;
}

TEST(CliquePartition, IsAPartitionIntoCliquesOfRandomGraphs) {
  uint32_t seed = 1;
  for (int n : {0, 1, 7, 30, 60})
    for (double p : {0.05, 0.3, 0.7, 0.95}) {
      const AdjList adj = testgraphs::random_graph(n, p, seed++);
      const auto cliques = greedy_clique_partition(adj);
      expect_clique_partition(adj, cliques);
      // No partition has fewer cliques than an independent set has vertices.
      if (n <= 40) {
        EXPECT_GE(static_cast<int>(cliques.size()), testgraphs::brute_force_mis(adj));
      }
    }
}

TEST(CliquePartition, FindsTheCliquesOfStructuredGraphs) {
  struct Case {
    const char* name;
    AdjList adj;
    size_t cliques;
  };
  std::vector<bool> hidden;
  const auto formula = testgraphs::planted_formula(40, 170, 5, hidden);
  const std::vector<Case> cases = {
      {"disjoint cliques", testgraphs::clique_union({5, 1, 3, 7, 2}), 5},
      {"even cycle", testgraphs::cycle(10), 5},
      {"path", testgraphs::path(9), 5},
      {"3-CNF formula", testgraphs::formula_graph(40, formula), 40 + 170},
  };
  for (const Case& c : cases) {
    const auto cliques = greedy_clique_partition(c.adj);
    expect_clique_partition(c.adj, cliques);
    EXPECT_EQ(cliques.size(), c.cliques) << c.name;
  }
}

// Cliques of 6 joined by a sparse set of edges across: the partition must
// keep the cliques whole.
TEST(CliquePartition, KeepsPlantedCliquesWithEdgesAcross) {
  const int cliques = 12, size = 6;
  std::vector<std::pair<int, int>> edges;
  for (int c = 0; c < cliques; ++c)
    for (int a = 0; a < size; ++a)
      for (int b = a + 1; b < size; ++b) edges.push_back({c * size + a, c * size + b});
  std::mt19937 rng(9);
  for (int i = 0; i < 60; ++i) {
    const int u = static_cast<int>(rng() % (cliques * size)), v = static_cast<int>(rng() % (cliques * size));
    if (u / size != v / size) edges.push_back({u, v});
  }
  const AdjList adj = testgraphs::from_edges(cliques * size, edges);
  const auto found = greedy_clique_partition(adj);
  expect_clique_partition(adj, found);
  EXPECT_EQ(found.size(), static_cast<size_t>(cliques));
}

}  // namespace

namespace {

// A hub adjacent to many vertices that form no triangle with it: each of
// them tries the hub as a partner, and a partition that read the hub's
// list every time would do quadratic work. The work reported stays within
// a small factor of the graph's size, and a check that says no abandons it.
TEST(CliquePartition, WorkStaysNearLinearAndCanBeAbandoned) {
  const int spokes = 3000;
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < spokes; ++i) {
    edges.push_back({0, 1 + i});                            // hub to spoke
    edges.push_back({1 + i, 1 + spokes + i});               // spoke to rim
    edges.push_back({1 + spokes + i, 1 + spokes + (i + 1) % spokes});  // around the rim
  }
  const AdjList adj = testgraphs::from_edges(1 + 2 * spokes, edges);
  long long work = 0;
  std::vector<std::vector<int>> cliques;
  ASSERT_TRUE(greedy_clique_partition(adj, cliques, [&](long long entries) {
    work += entries;
    return true;
  }));
  expect_clique_partition(adj, cliques);
  EXPECT_EQ(cliques, greedy_clique_partition(adj));
  EXPECT_LT(work, 100LL * static_cast<long long>(edges.size())) << work;

  int checks = 0;
  EXPECT_FALSE(greedy_clique_partition(adj, cliques, [&](long long) { return ++checks < 3; }));
  EXPECT_EQ(checks, 3);
}

}  // namespace
