// The combined strategy with its real methods: brute force on small graphs,
// the clique solver on the whole graph as a second opinion on larger ones.

#include <gtest/gtest.h>

#include "solver/clique_bridge.h"
#include "solver/combined_strategy.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// Takes the graph by value because the solver works on the lists it is given and can leave them
// empty, as the last test checks. The caller's graph stays whole for checking the answer.
std::vector<bool> combined(AdjList adj) {
  MISConfig config;
  config.time_limit = 5.0;
  return getExactMISCombined(adj, config);
}

TEST(Combined, MatchesBruteForceOnSmallGraphs) {
  uint32_t seed = 1;
  for (int n : {0, 1, 3, 8, 13, 18, 24}) {
    for (double p : {0.0, 0.1, 0.25, 0.45, 0.7, 0.95}) {
      AdjList adj = testgraphs::random_graph(n, p, seed++);
      std::vector<bool> set = combined(adj);
      // Stops here on a wrong length, since the checks below pair the set with the graph vertex by
      // vertex.
      ASSERT_EQ(set.size(), adj.size());
      EXPECT_TRUE(testgraphs::is_independent(adj, set)) << "n=" << n << " p=" << p;
      // Compares sizes, not sets, because a graph can have several maximum independent sets.
      EXPECT_EQ(testgraphs::set_size(set), testgraphs::brute_force_mis(adj)) << "n=" << n << " p=" << p;
    }
  }
}

TEST(Combined, StructuredGraphs) {
  // The maximum sizes are easy to confirm by hand: 15 for the odd cycle of 31, 21 for the 6 by 7
  // grid, 1 for the complete graph, and 5 for the union, one vertex from each clique.
  const AdjList graphs[] = {testgraphs::cycle(31), testgraphs::grid(6, 7), testgraphs::complete(12),
                            testgraphs::clique_union({1, 2, 3, 5, 8}), testgraphs::random_tree(40, 3)};
  for (const AdjList& adj : graphs) {
    std::vector<bool> set = combined(adj);
    EXPECT_TRUE(testgraphs::is_independent(adj, set));
    EXPECT_EQ(testgraphs::set_size(set), testgraphs::brute_force_mis(adj));
  }
}

TEST(Combined, AgreesWithCliqueSolverOnLargerGraphs) {
  // Sizes and densities that both methods finish in well under a second;
  // G(200, 0.1), for one, takes the cascade tens of seconds.
  const std::pair<int, double> cases[] = {{60, 0.02}, {60, 0.05}, {60, 0.1}, {60, 0.3},
                                          {120, 0.05}, {120, 0.1}, {120, 0.3}, {200, 0.02}};
  uint32_t seed = 500;
  for (auto [n, p] : cases) {
    {
      AdjList adj = testgraphs::random_graph(n, p, seed++);
      std::vector<bool> set = combined(adj);
      std::vector<bool> by_clique(adj.size(), false);
      ASSERT_TRUE(getMISCliqueInitial(adj, by_clique, false, nullptr));
      EXPECT_TRUE(testgraphs::is_independent(adj, set));
      EXPECT_TRUE(testgraphs::is_independent(adj, by_clique));
      // Agreement is the evidence here in place of brute force. Together with the independence
      // checks, a mismatch means that at least one method missed the maximum.
      EXPECT_EQ(testgraphs::set_size(set), testgraphs::set_size(by_clique)) << "n=" << n << " p=" << p;
    }
  }
}

// ADD_FAILURE records the failure without leaving the function, so a return value is still needed.
bool must_not_run_bnr(graph_access&, std::vector<bool>&, double, MISConfig&, const stop_token*) {
  ADD_FAILURE() << "branch-and-reduce called on an empty kernel";
  return false;
}
bool must_not_run_clique(graph_access&, std::vector<bool>&, bool, const stop_token*) {
  ADD_FAILURE() << "clique solver called on an empty kernel";
  return false;
}
bool must_not_run_whole(std::vector<std::vector<int>>&, std::vector<bool>&, bool, const stop_token*) {
  ADD_FAILURE() << "clique solver called on the whole graph";
  return false;
}

TEST(Combined, FullyReducedGraphNeedsNoSearch) {
  const ExactMethods forbidden{must_not_run_bnr, must_not_run_clique, must_not_run_whole};
  // Trees, paths and isolated vertices can be solved by repeatedly taking a vertex of degree at
  // most one, so no kernel should remain to search.
  for (const AdjList& adj : {testgraphs::random_tree(200, 9), testgraphs::path(17), AdjList(5)}) {
    AdjList copy = adj;
    MISConfig config;
    std::vector<bool> set = getExactMISCombined(copy, config, forbidden);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(testgraphs::is_independent(adj, set));
    // Maximal is weaker than maximum: on the path of 17 vertices, 1, 4, 7, 10, 13 and 16 form a
    // maximal set of 6, while the maximum is 9.
    EXPECT_TRUE(testgraphs::is_maximal(adj, set));
  }
  // A tree small enough for brute force, so that the size reached by reductions alone is checked
  // too.
  AdjList small_tree = testgraphs::random_tree(30, 4);
  AdjList copy = small_tree;
  MISConfig config;
  EXPECT_EQ(testgraphs::set_size(getExactMISCombined(copy, config, forbidden)),
            testgraphs::brute_force_mis(small_tree));
}

}  // namespace
