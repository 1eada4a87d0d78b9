// The maximum-weight clique solver on the complement, as an independent-set
// solver: against brute force, with a threshold, and resumed after a stop.

#include <gtest/gtest.h>

#include <algorithm>

#include "clique/weighted_clique_solver.h"
#include "test_graphs.h"
#include "weighted_graphs.h"

using namespace testgraphs;

namespace {

std::vector<bool> as_flags(const std::vector<int>& vertices, size_t n) {
  std::vector<bool> set(n, false);
  for (int v : vertices) set[v] = true;
  return set;
}

}  // namespace

TEST(WeightedCliqueSolver, MatchesBruteForce) {
  for (uint32_t seed = 0; seed < 120; ++seed) {
    const int n = 1 + static_cast<int>(seed % 28);
    const AdjList adj = random_graph(n, 0.05 + 0.1 * (seed % 9), seed);
    const Weights w = random_weights(n, static_cast<weight_shape>(seed % 4), seed + 3);
    const int64_t optimum = brute_force_mwis(adj, w);
    weighted_clique_solver solver(adj, w);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const bool found = solver.solve(-1);
    ASSERT_TRUE(found);
    const std::vector<bool> set = as_flags(solver.best_set(), adj.size());
    EXPECT_TRUE(is_independent(adj, set));
    EXPECT_EQ(set_weight(w, set), optimum);
    EXPECT_EQ(solver.best_weight(), optimum);
  }
}

// Asked for a set heavier than the optimum, the search proves there is none.
TEST(WeightedCliqueSolver, ProvesThatNoSetIsHeavier) {
  const AdjList adj = random_graph(26, 0.3, 9);
  const Weights w = random_weights(26, weight_shape::HeavyTailed, 9);
  const int64_t optimum = brute_force_mwis(adj, w);
  weighted_clique_solver solver(adj, w);
  EXPECT_FALSE(solver.solve(optimum));
  EXPECT_FALSE(solver.stopped());
  EXPECT_EQ(solver.lower(), optimum);
}

// Stopped three times and started again with what it found as the bound,
// the search ends with the optimum.
TEST(WeightedCliqueSolver, StopsAndStartsAgain) {
  const AdjList adj = random_graph(60, 0.15, 4);
  const Weights w = random_weights(60, weight_shape::Uniform, 4);
  weighted_clique_solver solver(adj, w);
  int stops = 0;
  solver.keep_going = [&](long long) { return ++stops > 3; };
  int64_t best = -1;
  do {
    solver.solve(best);
    best = std::max(best, solver.best_weight());
  } while (solver.stopped());
  EXPECT_GT(stops, 3);
  EXPECT_TRUE(is_independent(adj, as_flags(solver.best_set(), adj.size())));
  weighted_clique_solver straight(adj, w);
  ASSERT_TRUE(straight.solve(-1));
  EXPECT_EQ(best, straight.best_weight());
}
