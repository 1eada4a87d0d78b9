// The odd cycle packing bound: every packing is checked as a certificate
// (odd cycles of the graph, disjoint, and a matching of the other vertices)
// and its bound against the minimum cover that brute force finds; the
// bound is exact where it must be (odd cycles, a perfect matching) and the
// same input gives the same packing.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "solver/odd_cycle_bound_method.h"
#include "solver/odd_cycle_packing.h"
#include "test_graphs.h"

namespace {

using namespace testgraphs;

bool adjacent(const AdjList& adj, int a, int b) { return std::binary_search(adj[a].begin(), adj[a].end(), b); }

// Fails the test unless the packing is a valid certificate of its bound.
void expect_certificate(const AdjList& adj, const odd_cycle_packing& packing) {
  std::vector<char> used(adj.size(), 0);
  for (const std::vector<int>& cycle : packing.cycles) {
    ASSERT_GE(cycle.size(), 3u);
    ASSERT_EQ(cycle.size() % 2, 1u);
    for (size_t i = 0; i < cycle.size(); ++i) {
      ASSERT_FALSE(used[cycle[i]]) << "vertex " << cycle[i] << " twice";
      used[cycle[i]] = 1;
      ASSERT_TRUE(adjacent(adj, cycle[i], cycle[(i + 1) % cycle.size()]));
    }
  }
  for (const auto& [a, b] : packing.matching) {
    ASSERT_FALSE(used[a]);
    ASSERT_FALSE(used[b]);
    used[a] = used[b] = 1;
    ASSERT_TRUE(adjacent(adj, a, b));
  }
}

TEST(OddCyclePacking, CertifiedAndBelowTheMinimumCoverOfRandomGraphs) {
  int raised = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    const int n = 6 + static_cast<int>(seed % 13);
    const AdjList adj = random_graph(n, 0.15 + 0.05 * (seed % 6), seed);
    const odd_cycle_packing packing = pack_odd_cycles(adj);
    expect_certificate(adj, packing);
    const int minimum_cover = n - brute_force_mis(adj);
    EXPECT_LE(packing.bound(), minimum_cover) << "seed " << seed;
    if (!packing.cycles.empty()) ++raised;
  }
  EXPECT_GT(raised, 0);
}

TEST(OddCyclePacking, ExactOnOddCyclesAndPerfectMatchings) {
  struct exact_case {
    const char* name;
    AdjList adj;
    int cover;
  };
  const std::vector<exact_case> cases = {
      {"triangle", cycle(3), 2},
      {"cycle of 11", cycle(11), 6},
      {"cycle of 10", cycle(10), 5},
      {"path of 8", path(8), 4},
      {"five triangles", clique_union({3, 3, 3, 3, 3}), 10},
      {"cycles of 5, 7 and 9, shuffled", shuffled(disjoint_union({cycle(5), cycle(7), cycle(9)}), 3), 12},
      {"empty", AdjList(4), 0},
  };
  for (const exact_case& c : cases) {
    const odd_cycle_packing packing = pack_odd_cycles(c.adj);
    expect_certificate(c.adj, packing);
    EXPECT_EQ(packing.bound(), c.cover) << c.name;
  }
}

TEST(OddCyclePacking, AdvancesInTurnsToTheSamePackingAsInOne) {
  const AdjList adj = random_graph(300, 0.012, 7);
  const odd_cycle_packing whole = pack_odd_cycles(adj, 1LL << 40);
  odd_cycle_packer packer(adj);
  int last = packer.bound();
  while (packer.advance(97)) {
    EXPECT_GE(packer.bound(), last);  // the bound never falls
    last = packer.bound();
  }
  packer.rematch();
  EXPECT_EQ(packer.cycles(), whole.cycles);
  EXPECT_EQ(packer.bound(), whole.bound());
  EXPECT_GT(whole.bound(), (300 + 1) / 2 - 10);
  expect_certificate(adj, whole);
  EXPECT_EQ(pack_odd_cycles(adj, 1LL << 40).cycles, whole.cycles);
}

}  // namespace

namespace {

// The Petersen graph: its outer and inner 5-cycles need three vertices
// each, and six is its minimum cover, which the method proves once the
// best cover known has six vertices.
TEST(OddCycleBoundMethod, ProvesTheMinimumCoverOfThePetersenGraph) {
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < 5; ++i) {
    edges.emplace_back(i, (i + 1) % 5);
    edges.emplace_back(5 + i, 5 + (i + 2) % 5);
    edges.emplace_back(i, 5 + i);
  }
  const testgraphs::AdjList petersen = testgraphs::from_edges(10, edges);
  ASSERT_EQ(10 - testgraphs::brute_force_mis(petersen), 6);

  odd_cycle_bound_method method(petersen);
  best_known open;
  open.improve_kernel(7, std::vector<int>(10, 1));
  method_state state = method_state::Running;
  while (state == method_state::Running) state = method.run(1, open);
  EXPECT_EQ(state, method_state::Stopped);
  EXPECT_EQ(open.lower_bound, 6);

  odd_cycle_bound_method prover(petersen);
  best_known met;
  met.improve_kernel(6, std::vector<int>(10, 1));
  state = method_state::Running;
  while (state == method_state::Running) state = prover.run(1, met);
  EXPECT_EQ(state, method_state::Proven);
}

}  // namespace
