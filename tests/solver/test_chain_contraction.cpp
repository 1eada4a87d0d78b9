// The folds made before the reduction engine: contraction of degree-two
// chains and rounds of disjoint degree-two folds. The reduced graph's
// optimum plus their share is the optimum, and lifting keeps a maximum set
// maximum and independent.

#include <gtest/gtest.h>

#include <random>

#include "graph/compact_graph.h"
#include "solver/chain_contraction.h"
#include "solver/disjoint_folds.h"
#include "solver/graph_parts.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// A connected graph of minimum degree two: a cycle with chords, some of
// whose edges are subdivided into paths of 1 to 6 new vertices (chains of
// either parity, some between adjacent ends, some parallel).
AdjList subdivided(int n, double p, int subdivisions, uint32_t seed) {
  std::mt19937 rng(seed);
  AdjList base = testgraphs::cycle(n);
  const AdjList chords = testgraphs::random_graph(n, p, seed + 1);
  for (int v = 0; v < n; ++v) base[v].insert(base[v].end(), chords[v].begin(), chords[v].end());
  base = testgraphs::normalize(base);
  std::vector<std::pair<int, int>> edges;
  for (int v = 0; v < n; ++v)
    for (int u : base[v])
      if (v < u) edges.push_back({v, u});
  int next = n;
  std::vector<std::pair<int, int>> result;
  for (size_t i = 0; i < edges.size(); ++i) {
    const auto [u, w] = edges[i];
    // Keep the original edge now and then, so that a chain's ends may be
    // adjacent.
    if (static_cast<int>(i) >= subdivisions || rng() % 4 == 0) result.push_back({u, w});
    if (static_cast<int>(i) >= subdivisions) continue;
    const int length = 1 + static_cast<int>(rng() % 6);
    int previous = u;
    for (int k = 0; k < length; ++k) {
      result.push_back({previous, next});
      previous = next++;
    }
    result.push_back({previous, w});
  }
  return testgraphs::from_edges(next, result);
}

// The first maximum set of `reduced` (of `reduced_optimum` vertices, by
// brute force over its subsets) lifts to a maximum set of `graph`.
template <class Lift>
void expect_lifts_a_maximum_set(const AdjList& graph, int optimum, const AdjList& reduced, int reduced_optimum,
                                Lift lift) {
  const int k = static_cast<int>(reduced.size());
  ASSERT_LE(k, 24);
  for (uint32_t mask = 0; mask < (uint32_t(1) << k); ++mask) {
    if (__builtin_popcount(mask) != reduced_optimum) continue;
    std::vector<bool> set(k);
    for (int v = 0; v < k; ++v) set[v] = (mask >> v) & 1;
    if (!testgraphs::is_independent(reduced, set)) continue;
    const std::vector<bool> lifted = lift(set);
    EXPECT_TRUE(testgraphs::is_independent(graph, lifted));
    EXPECT_EQ(testgraphs::set_size(lifted), optimum);
    return;
  }
  ADD_FAILURE() << "no independent set of the reduced graph's optimum size";
}

TEST(ChainContraction, KeepsTheOptimumAndLiftsMaximumSets) {
  uint32_t seed = 5;
  int contracted_graphs = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const AdjList adj = testgraphs::shuffled(subdivided(6 + trial % 7, 0.25, 3 + trial % 5, seed), seed + 7);
    seed += 13;
    if (adj.size() > 60) continue;
    const compact_graph graph = compact_graph::from_lists(adj);
    const graph_parts parts = find_parts(graph, [](int) { return true; });
    ASSERT_EQ(parts.count(), 1);
    contracted_part contraction(graph, parts, 0);
    const AdjList contracted = contraction.take_graph().to_lists();
    contracted_graphs += contracted.size() < adj.size();
    const int optimum = testgraphs::brute_force_mis(adj);
    const int contracted_optimum = testgraphs::brute_force_mis(contracted);
    // Each chain's cover share is what its vertices add to the set too:
    // the removed vertices split evenly.
    const int removed = static_cast<int>(adj.size()) - static_cast<int>(contracted.size());
    EXPECT_EQ(removed % 2, 0);
    EXPECT_EQ(contraction.chain_cover(), removed / 2);
    EXPECT_EQ(contracted_optimum + contraction.set_share(), optimum) << trial;

    // Places are the vertex numbers here: one part of every vertex.
    expect_lifts_a_maximum_set(adj, optimum, contracted, contracted_optimum,
                               [&](const std::vector<bool>& set) { return contraction.lift(set); });
  }
  EXPECT_GE(contracted_graphs, 30);
}

// Degree-two folds in rounds: the folded graph's optimum plus the rounds'
// cover share is the optimum, and a maximum set lifts to a maximum set.
TEST(DisjointFolds, KeepTheOptimumAndLiftMaximumSets) {
  uint32_t seed = 31;
  int folded_graphs = 0;
  for (int trial = 0; trial < 60; ++trial) {
    // Sparse graphs of minimum degree two: many vertices of degree two,
    // some in triangles, some next to each other.
    AdjList adj = subdivided(5 + trial % 9, 0.2, 2 + trial % 4, seed);
    const AdjList extra = testgraphs::random_graph(static_cast<int>(adj.size()), 0.04, seed + 3);
    for (size_t v = 0; v < adj.size(); ++v) adj[v].insert(adj[v].end(), extra[v].begin(), extra[v].end());
    adj = testgraphs::shuffled(testgraphs::normalize(adj), seed + 5);
    seed += 11;
    if (adj.size() > 40) continue;
    compact_graph folded_graph = compact_graph::from_lists(adj);
    const disjoint_folds folds(folded_graph);
    const AdjList folded = folded_graph.to_lists();
    folded_graphs += folds.removed() > 0;
    EXPECT_EQ(static_cast<int>(adj.size() - folded.size()), folds.removed());
    const int optimum = testgraphs::brute_force_mis(adj);
    const int folded_optimum = testgraphs::brute_force_mis(folded);
    EXPECT_EQ(folded_optimum + folds.set_share(), optimum) << trial;
    EXPECT_EQ(folds.cover() + folds.set_share(), folds.removed());

    expect_lifts_a_maximum_set(adj, optimum, folded, folded_optimum,
                               [&](const std::vector<bool>& set) { return folds.lift(set); });
  }
  EXPECT_GE(folded_graphs, 30);
}

}  // namespace
