// Parts of a graph and the methods that solve the easy ones: cycles, small
// parts and bipartite parts (König's theorem), against brute force.

#include <gtest/gtest.h>

#include "graph/compact_graph.h"
#include "solver/bipartite_cover.h"
#include "solver/easy_parts.h"
#include "solver/graph_parts.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

graph_parts parts_of(const AdjList& adj) {
  return find_parts(adjacency_view{adj}, [](int) { return true; });
}

// A connected graph too large to count as small and not bipartite: an odd
// cycle with random chords.
AdjList odd_cycle_with_chords(int n, double p, uint32_t seed) {
  AdjList adj = testgraphs::cycle(n);
  const AdjList chords = testgraphs::random_graph(n, p, seed);
  for (int v = 0; v < n; ++v) adj[v].insert(adj[v].end(), chords[v].begin(), chords[v].end());
  return testgraphs::normalize(adj);
}

TEST(GraphParts, SplitsIntoConnectedPartsOfTheRightKind) {
  // One part of each kind, a single vertex, and a vertex left out (one of
  // two isolated ones); the numbering is shuffled so that the parts
  // interleave.
  const AdjList pieces = testgraphs::disjoint_union(
      {testgraphs::cycle(7), testgraphs::grid(3, 4), testgraphs::complete(5), odd_cycle_with_chords(41, 0.1, 3),
       AdjList(1), AdjList(1)});
  const AdjList adj = testgraphs::shuffled(pieces, 11);
  int left_out = 0;
  while (!adj[left_out].empty()) ++left_out;
  const graph_parts parts = find_parts(adjacency_view{adj}, [&](int v) { return v != left_out; });
  ASSERT_EQ(parts.count(), 5);

  std::vector<int> kinds(4, 0);
  for (int p = 0; p < parts.count(); ++p) {
    kinds[static_cast<int>(parts.kind[p])]++;
    for (size_t i = 0; i < parts.size(p); ++i) {
      const int v = parts.begin(p)[i];
      EXPECT_EQ(parts.part_of[v], p);
      EXPECT_EQ(parts.index[v], static_cast<int>(i));
      if (i > 0) {
        EXPECT_LT(parts.begin(p)[i - 1], v);
      }
      for (int u : adj[v]) {
        if (u == left_out) continue;
        EXPECT_EQ(parts.part_of[u], p);  // no edge leaves a part
        if (parts.kind[p] == part_kind::Bipartite) {
          EXPECT_NE(parts.colour[u], parts.colour[v]);
        }
      }
    }
  }
  EXPECT_EQ(parts.part_of[left_out], -1);
  EXPECT_EQ(parts.vertices.size(), adj.size() - 1);
  EXPECT_EQ(kinds[static_cast<int>(part_kind::Cycle)], 1);
  EXPECT_EQ(kinds[static_cast<int>(part_kind::Small)], 1);
  EXPECT_EQ(kinds[static_cast<int>(part_kind::General)], 1);
  EXPECT_EQ(kinds[static_cast<int>(part_kind::Bipartite)], 2);  // the grid and a single vertex
}

// A maximum independent set of every easy part, and the general parts
// listed, checked part by part against brute force.
void expect_easy_parts_solved(const AdjList& adj, int forest_sweep_limit = -1) {
  const graph_parts parts = parts_of(adj);
  std::vector<bool> set(adj.size(), false);
  std::vector<int> general;
  bool proven = true;
  if (forest_sweep_limit < 0) {
    proven = solve_easy_parts(adjacency_view{adj}, parts, set, general);
  } else {
    const adjacency_view view{adj};
    bipartite_cover<adjacency_view> matcher(view, parts, nullptr, forest_sweep_limit);
    for (int p = 0; p < parts.count(); ++p)
      if (parts.kind[p] == part_kind::Bipartite) proven = matcher.solve(p, set) && proven;
  }
  EXPECT_TRUE(proven);
  EXPECT_TRUE(testgraphs::is_independent(adj, set));
  for (int p = 0; p < parts.count(); ++p) {
    if (parts.kind[p] == part_kind::General) continue;
    if (forest_sweep_limit >= 0 && parts.kind[p] != part_kind::Bipartite) continue;
    int in_set = 0;
    for (const int* v = parts.begin(p); v != parts.end(p); ++v) in_set += set[*v];
    EXPECT_EQ(in_set, testgraphs::brute_force_mis(parts.lists(adjacency_view{adj}, p)))
        << "part " << p << " of " << parts.size(p) << " vertices, kind " << static_cast<int>(parts.kind[p]);
  }
}

TEST(EasyParts, CyclesAndSmallPartsAreMaximum) {
  std::vector<AdjList> pieces;
  for (int length = 3; length <= 12; ++length) pieces.push_back(testgraphs::cycle(length));
  uint32_t seed = 20;
  for (int n : {2, 5, 9, 16, 24, 32})
    for (double p : {0.2, 0.4, 0.8}) pieces.push_back(testgraphs::random_graph(n, p, seed++));
  pieces.push_back(testgraphs::complete(kSmallPartVertices));
  expect_easy_parts_solved(testgraphs::shuffled(testgraphs::disjoint_union(pieces), 5));
}

TEST(BipartiteCover, IsMaximumWithEitherKindOfPhase) {
  uint32_t seed = 50;
  std::vector<AdjList> pieces;
  for (int left : {1, 3, 8, 15, 20})
    for (int right : {1, 6, 14, 20})
      for (double p : {0.1, 0.3, 0.7}) pieces.push_back(testgraphs::random_bipartite(left, right, p, seed++));
  pieces.push_back(testgraphs::grid(5, 7));
  pieces.push_back(testgraphs::random_tree(40, 2));
  pieces.push_back(testgraphs::path(2));
  const AdjList adj = testgraphs::shuffled(testgraphs::disjoint_union(pieces), 9);
  // The default; layered phases alone; forest sweeps alone.
  for (int limit : {-1, 0, 1 << 20}) {
    SCOPED_TRACE(limit);
    expect_easy_parts_solved(adj, limit);
  }
}

TEST(BipartiteCover, LargePartsAgreeAcrossPhaseKinds) {
  // Too large for brute force: a cover of the matching's size proves
  // itself, and the kinds of phase must find the same size.
  const AdjList graphs[] = {testgraphs::shuffled(testgraphs::grid(40, 55), 4),
                            testgraphs::shuffled(testgraphs::random_bipartite(700, 500, 0.004, 8), 6),
                            testgraphs::random_tree(3000, 7)};
  for (const AdjList& adj : graphs) {
    const graph_parts parts = parts_of(adj);
    int expected = -1;
    for (int limit : {-1, 0, 1 << 20}) {
      std::vector<bool> set(adj.size(), false);
      const adjacency_view view{adj};
      bipartite_cover<adjacency_view> matcher(view, parts, nullptr, limit);
      for (int p = 0; p < parts.count(); ++p) {
        ASSERT_EQ(parts.kind[p], part_kind::Bipartite);
        EXPECT_TRUE(matcher.solve(p, set));
      }
      EXPECT_TRUE(testgraphs::is_independent(adj, set));
      if (expected < 0) expected = testgraphs::set_size(set);
      EXPECT_EQ(testgraphs::set_size(set), expected) << limit;
    }
  }
  // The grid's maximum set is half its vertices.
  const AdjList grid = testgraphs::grid(40, 55);
  std::vector<bool> set(grid.size(), false);
  std::vector<int> general;
  EXPECT_TRUE(solve_easy_parts(adjacency_view{grid}, parts_of(grid), set, general));
  EXPECT_EQ(testgraphs::set_size(set), 40 * 55 / 2);
}

TEST(BipartiteCover, ReadsTheCompressedGraphInPlace) {
  const AdjList adj = testgraphs::shuffled(
      testgraphs::disjoint_union({testgraphs::random_bipartite(12, 15, 0.2, 1), testgraphs::grid(4, 6)}), 3);
  const compact_graph graph = compact_graph::from_lists(adj);
  const graph_parts parts = find_parts(graph, [](int) { return true; });
  std::vector<bool> set(adj.size(), false);
  std::vector<int> general;
  EXPECT_TRUE(solve_easy_parts(graph, parts, set, general));
  EXPECT_TRUE(testgraphs::is_independent(adj, set));
  int expected = 0;
  for (int p = 0; p < parts.count(); ++p) expected += testgraphs::brute_force_mis(parts.lists(graph, p));
  EXPECT_EQ(testgraphs::set_size(set), expected);
}

}  // namespace
