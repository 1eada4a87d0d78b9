// The edge-weighting local search: its state stays consistent after every
// move (recounted from scratch), its covers are valid and minimum on small
// graphs that brute force solves, the same seed gives the same covers however
// the steps are split into runs, and as a method it ends the run at a
// proven bound.

#include <gtest/gtest.h>

#include <stdexcept>

#include "solver/edge_weighting_method.h"
#include "solver/edge_weighting_search.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

bool is_cover(const AdjList& adj, const std::vector<int>& values) {
  for (size_t v = 0; v < adj.size(); ++v)
    for (int u : adj[v])
      if (!values[v] && !values[u]) return false;
  return true;
}

int count(const std::vector<int>& values) {
  int n = 0;
  for (int x : values) n += x;
  return n;
}

struct small_case {
  const char* name;
  AdjList graph;
};

std::vector<small_case> small_cases() {
  std::vector<small_case> cases = {
      {"empty", AdjList{}},
      {"no edges", AdjList(5)},
      {"path 9", testgraphs::path(9)},
      {"cycle 11", testgraphs::cycle(11)},
      {"complete 7", testgraphs::complete(7)},
      {"grid 3x5", testgraphs::grid(3, 5)},
      {"cliques", testgraphs::clique_union({4, 3, 5, 1})},
  };
  for (uint32_t seed = 1; seed <= 12; ++seed)
    cases.push_back({"random", testgraphs::random_graph(14 + seed % 5, 0.15 + 0.05 * (seed % 6), seed)});
  return cases;
}

TEST(EdgeWeightingSearch, FindsMinimumCoversAndKeepsItsStateAfterEveryMove) {
  for (const small_case& c : small_cases()) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.graph.size());
    const int optimum = n - testgraphs::brute_force_mis(c.graph);
    for (uint32_t seed : {0u, 7u}) {
      edge_weighting_search search(c.graph, seed, /*check_every_move=*/true);
      search.run(5000, optimum);
      EXPECT_EQ(search.best_size(), optimum);
      EXPECT_TRUE(is_cover(c.graph, search.best_values()));
      EXPECT_EQ(count(search.best_values()), search.best_size());
      // Asked for less than the optimum, it searches on with valid moves.
      search.run(2000, 0);
      EXPECT_EQ(search.best_size(), optimum);
    }
  }
}

// Covers of more than a few thousand vertices choose the leaving vertex
// among samples.
TEST(EdgeWeightingSearch, LargeCoversStayConsistent) {
  const AdjList graph = testgraphs::random_graph(9000, 0.0008, 3);
  edge_weighting_search search(graph, 1, /*check_every_move=*/true);
  search.run(1);  // the greedy cover, and one step
  const int greedy = search.best_size();
  ASSERT_LT(edge_weighting_search::leaving_candidates(greedy), greedy);
  search.run(300);
  EXPECT_LE(search.best_size(), greedy);
  EXPECT_TRUE(is_cover(graph, search.best_values()));
}

TEST(EdgeWeightingSearch, SameSeedSameCoversHoweverTheStepsAreSplit) {
  const AdjList graph = testgraphs::random_graph(120, 0.08, 11);
  edge_weighting_search straight(graph, 5), split(graph, 5), other(graph, 6);
  straight.run(30000);
  for (int i = 0; i < 30; ++i) split.run(1000);
  other.run(30000);
  EXPECT_EQ(straight.steps_made(), split.steps_made());
  EXPECT_EQ(straight.best_size(), split.best_size());
  EXPECT_EQ(straight.best_values(), split.best_values());
  EXPECT_TRUE(is_cover(graph, other.best_values()));
}

TEST(EdgeWeightingSearch, RefusesAStartThatIsNoCover) {
  const AdjList graph = testgraphs::path(4);
  edge_weighting_search search(graph, 0);
  EXPECT_THROW(search.start_from({1, 0, 0, 1}), std::invalid_argument);
  EXPECT_THROW(search.start_from({1, 1}), std::invalid_argument);
  search.run(10);
  EXPECT_EQ(search.best_size(), 2);  // refused starts leave the search as it was
  search.start_from({0, 1, 1, 0});
  EXPECT_EQ(search.best_size(), 2);
}

TEST(EdgeWeightingMethod, GivesItsCoversAndStopsAtTheLowerBound) {
  const AdjList graph = testgraphs::random_graph(40, 0.2, 2);
  const int optimum = static_cast<int>(graph.size()) - testgraphs::brute_force_mis(graph);
  best_known best;
  best.improve_kernel(static_cast<int>(graph.size()), std::vector<int>(graph.size(), 1));
  best.raise_lower_bound(optimum);
  MISConfig config;
  edge_weighting_method method(graph, config);
  method_state state = method_state::Running;
  for (int turn = 0; turn < 100 && state == method_state::Running; ++turn) state = method.run(1000, best);
  EXPECT_EQ(state, method_state::Proven);
  EXPECT_EQ(best.kernel_cover, optimum);
  EXPECT_TRUE(is_cover(graph, best.kernel_values));
  EXPECT_LT(method.effort_spent(), 100000);  // stopped at the bound, not at the end of its budget
}

// A better cover found by another method is where the next turn starts.
TEST(EdgeWeightingMethod, StartsFromABetterCoverOfAnotherMethod) {
  const AdjList graph = testgraphs::complete(6);
  best_known best;
  best.improve_kernel(6, std::vector<int>(6, 1));
  MISConfig config;
  edge_weighting_method method(graph, config);
  EXPECT_EQ(method.run(1, best), method_state::Running);
  // Bounds only improve: what another method holds is a best of its own,
  // here one the method's cover does not beat, and proven.
  best_known shared;
  shared.improve_kernel(5, {1, 1, 0, 1, 1, 1});
  shared.raise_lower_bound(5);
  EXPECT_EQ(method.run(1, shared), method_state::Proven);
  EXPECT_EQ(shared.kernel_values, (std::vector<int>{1, 1, 0, 1, 1, 1}));
}

}  // namespace
