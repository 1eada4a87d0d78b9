// The partition local search: its state stays consistent after every move
// (recounted from scratch), its sets are independent and meet the
// partition's bound on small planted graphs that brute force confirms, the
// same seed gives the same sets however the steps are split into runs, and
// as a method it raises the partition's bound and ends the run there.

#include <gtest/gtest.h>

#include <random>

#include "solver/clique_partition.h"
#include "solver/partition_search.h"
#include "solver/partition_search_method.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;
using Partition = std::vector<std::vector<int>>;

// A constraint problem with a planted solution: `variables` cliques of
// `values` vertices, and random edges between them, each present with
// probability p, except between the planted values (the first member of
// each clique), which form an independent set meeting every clique.
struct planted_graph {
  AdjList graph;
  Partition cliques;
};

planted_graph planted(int variables, int values, double p, uint32_t seed) {
  std::mt19937 random(seed);
  std::bernoulli_distribution edge(p);
  const int n = variables * values;
  planted_graph g;
  std::vector<std::pair<int, int>> edges;
  for (int c = 0; c < variables; ++c) {
    g.cliques.emplace_back();
    for (int i = 0; i < values; ++i) {
      const int v = c * values + i;
      g.cliques.back().push_back(v);
      for (int j = i + 1; j < values; ++j) edges.push_back({v, c * values + j});
    }
  }
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v) {
      const bool same_clique = u / values == v / values, planted_pair = u % values == 0 && v % values == 0;
      if (!same_clique && !planted_pair && edge(random)) edges.push_back({u, v});
    }
  g.graph = testgraphs::from_edges(n, edges);
  return g;
}

bool independent(const AdjList& graph, const std::vector<int>& set) {
  std::vector<bool> in_set(graph.size(), false);
  for (int v : set) in_set[v] = true;
  return testgraphs::is_independent(graph, in_set);
}

TEST(PartitionSearch, MeetsTheBoundOnPlantedGraphsAndKeepsItsStateAfterEveryMove) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const planted_graph g = planted(4 + seed % 3, 3 + seed % 2, 0.3 + 0.05 * (seed % 4), seed);
    SCOPED_TRACE(seed);
    const int cliques = static_cast<int>(g.cliques.size());
    ASSERT_EQ(testgraphs::brute_force_mis(g.graph), cliques);
    partition_search search(g.graph, g.cliques, seed, /*check_every_move=*/true);
    search.run(20000, cliques);
    EXPECT_EQ(search.best_size(), cliques);
    EXPECT_TRUE(independent(g.graph, search.best_set()));
  }
}

// Where no set meets every clique, the search goes on with valid moves
// for all of its steps, and keeps an independent set: the choice with the
// fewest conflicts, less one end of each.
TEST(PartitionSearch, KeepsIndependentSetsWhereNoneMeetsEveryClique) {
  int tried = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    const AdjList graph = testgraphs::random_graph(20, 0.45, seed);
    const Partition cliques = greedy_clique_partition(graph);
    const int alpha = testgraphs::brute_force_mis(graph);
    if (alpha == static_cast<int>(cliques.size())) continue;
    SCOPED_TRACE(seed);
    ++tried;
    partition_search search(graph, cliques, seed, /*check_every_move=*/true);
    EXPECT_EQ(search.run(3000, alpha + 1), 3000);
    EXPECT_LE(search.best_size(), alpha);
    EXPECT_GT(search.best_size(), 0);
    EXPECT_TRUE(independent(graph, search.best_set()));
  }
  EXPECT_GT(tried, 0);
}

TEST(PartitionSearch, SameSeedSameSetsHoweverTheStepsAreSplit) {
  const AdjList graph = testgraphs::random_graph(150, 0.3, 4);
  const Partition cliques = greedy_clique_partition(graph);
  const int enough = static_cast<int>(cliques.size());
  partition_search straight(graph, cliques, 5), split(graph, cliques, 5);
  ASSERT_EQ(straight.run(20000, enough), 20000);  // no set meets every clique
  for (int i = 0; i < 20; ++i) split.run(1000, enough);
  EXPECT_EQ(straight.steps_made(), split.steps_made());
  EXPECT_EQ(straight.best_size(), split.best_size());
  EXPECT_EQ(straight.best_set(), split.best_set());
  EXPECT_TRUE(independent(graph, straight.best_set()));
}

TEST(PartitionSearchMethod, RaisesThePartitionBoundAndEndsTheRunThere) {
  const planted_graph g = planted(6, 4, 0.4, 9);
  const int n = static_cast<int>(g.graph.size()), cliques = static_cast<int>(g.cliques.size());
  best_known best;
  best.improve_kernel(n, std::vector<int>(n, 1));
  partition_search_method method(g.graph, g.cliques, 0);
  method_state state = method_state::Running;
  for (int turn = 0; turn < 100 && state == method_state::Running; ++turn) state = method.run(1000, best);
  EXPECT_EQ(state, method_state::Proven);
  EXPECT_EQ(best.lower_bound, n - cliques);
  EXPECT_EQ(best.kernel_cover, n - cliques);
  std::vector<bool> in_set(n);
  for (int v = 0; v < n; ++v) in_set[v] = best.kernel_values[v] == 0;
  EXPECT_TRUE(testgraphs::is_independent(g.graph, in_set));
}

// A lower bound above the partition's, proven elsewhere, leaves nothing to
// search for.
TEST(PartitionSearchMethod, EndsWhenABoundAboveThePartitionsIsProven) {
  const planted_graph g = planted(6, 4, 0.4, 9);
  const int n = static_cast<int>(g.graph.size()), cliques = static_cast<int>(g.cliques.size());
  best_known best;
  best.improve_kernel(n, std::vector<int>(n, 1));
  best.raise_lower_bound(n - cliques + 1);
  partition_search_method method(g.graph, g.cliques, 0);
  EXPECT_EQ(method.run(1000, best), method_state::Stopped);
  EXPECT_EQ(best.kernel_cover, n);
}

// Worth its turns where the partition has large cliques (a constraint
// problem's variables), not where it has pairs and single vertices.
TEST(PartitionSearchMethod, IsSetUpOnlyWhereTheCliquesAreLarge) {
  const stop_token never;
  EXPECT_NE(partition_search_method::where_worthwhile(planted(6, 5, 0.3, 2).graph, 0, never), nullptr);
  EXPECT_EQ(partition_search_method::where_worthwhile(testgraphs::random_graph(60, 0.2, 1), 0, never), nullptr);
  EXPECT_EQ(partition_search_method::where_worthwhile(testgraphs::cycle(20), 0, never), nullptr);
  EXPECT_EQ(partition_search_method::where_worthwhile(AdjList{}, 0, never), nullptr);
}

}  // namespace
