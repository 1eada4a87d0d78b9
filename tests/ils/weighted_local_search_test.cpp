// The weighted local search: valid sets, never heavier than the optimum, and
// the optimum on small graphs; reproducible for a seed.

#include <gtest/gtest.h>

#include "ils/weighted_local_search.h"
#include "test_graphs.h"
#include "weighted_graphs.h"

using namespace testgraphs;

TEST(WeightedLocalSearch, ValidSetsNeverAboveTheOptimum) {
  int optimal = 0, runs = 0;
  for (uint32_t seed = 0; seed < 80; ++seed) {
    const int n = 2 + static_cast<int>(seed % 27);
    const AdjList adj = random_graph(n, 0.05 + 0.08 * (seed % 10), seed + 50);
    const Weights w = random_weights(n, static_cast<weight_shape>(seed % 4), seed);
    const int64_t optimum = brute_force_mwis(adj, w);
    weighted_local_search search(adj, w, seed);
    search.run(2000);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_TRUE(is_independent(adj, search.best_set()));
    EXPECT_EQ(set_weight(w, search.best_set()), search.best_weight());
    EXPECT_LE(search.best_weight(), optimum);
    optimal += search.best_weight() == optimum;
    ++runs;
  }
  // On graphs this small the search finds the optimum nearly always.
  EXPECT_GE(optimal, runs * 9 / 10);
}

TEST(WeightedLocalSearch, StartsFromAGivenSetAndRepeatsForASeed) {
  const AdjList adj = random_graph(300, 0.02, 8);
  const Weights w = random_weights(300, weight_shape::HeavyTailed, 8);
  weighted_local_search a(adj, w, 3), b(adj, w, 3);
  a.run(5000);
  b.run(5000);
  EXPECT_EQ(a.best_set(), b.best_set());
  // A start from the empty set loses nothing that was found.
  const int64_t found = a.best_weight();
  a.start_from(std::vector<bool>(300, false));
  EXPECT_EQ(a.best_weight(), found);
  a.run(1000);
  EXPECT_GE(a.best_weight(), found);
  EXPECT_TRUE(is_independent(adj, a.best_set()));
}
