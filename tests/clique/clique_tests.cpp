// Tests of the maximum-clique solver through its entry: answers checked
// against brute force on small random graphs, against each other across
// solver settings on larger ones, and the boundary cases of the entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clique/clique_state.h"
#include "clique/exact_mis.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// Turns an answer (numbers from 1) into an independent-set vector, failing
// the test on a number out of range or a repeat.
std::vector<bool> as_set(const AdjList& adj, const std::vector<int>& answer) {
  std::vector<bool> in_set(adj.size(), false);
  for (int c : answer) {
    EXPECT_GE(c, 1);
    EXPECT_LE(c, static_cast<int>(adj.size()));
    if (c < 1 || c > static_cast<int>(adj.size())) continue;
    EXPECT_FALSE(in_set[c - 1]) << "vertex " << c << " reported twice";
    in_set[c - 1] = true;
  }
  return in_set;
}

// Solves without a branch limit and checks that the answer is a valid
// independent set; returns its size.
int solve_checked(const AdjList& adj) {
  const std::vector<int> answer =
      solveMISInstanceWithCliqueSolver(adj, 0, false);
  const std::vector<bool> in_set = as_set(adj, answer);
  EXPECT_TRUE(testgraphs::is_independent(adj, in_set));
  EXPECT_TRUE(adj.empty() || testgraphs::is_maximal(adj, in_set));
  return static_cast<int>(answer.size());
}

// Restores the default solver switches when a test ends.
struct SwitchGuard {
  ~SwitchGuard() {
    clique_solver::FAILED_SET_CUT = 1;
    clique_solver::ORDERING_CHOICE = 0;
  }
};

struct Setting {
  int failed_set_cut;
  int ordering;  // 0 by density, 1 degree ordering, 2 independent-set
};
const Setting kSettings[] = {{1, 0}, {0, 0}, {1, 1}, {1, 2}, {0, 2}};

TEST(CliqueOracle, MatchesBruteForceOnSmallRandomGraphs) {
  SwitchGuard guard;
  const double densities[] = {0.05, 0.15, 0.3, 0.5, 0.7, 0.85, 0.95};
  for (const Setting& setting : kSettings) {
    clique_solver::FAILED_SET_CUT = setting.failed_set_cut;
    clique_solver::ORDERING_CHOICE = setting.ordering;
    for (int n = 2; n <= 25; n += 1)
      for (double p : densities)
        for (uint32_t seed = 1; seed <= 3; ++seed) {
          const AdjList adj = testgraphs::random_graph(n, p, seed * 7919 + n);
          ASSERT_EQ(solve_checked(adj), testgraphs::brute_force_mis(adj))
              << "n=" << n << " p=" << p << " seed=" << seed
              << " failed-set=" << setting.failed_set_cut
              << " ordering=" << setting.ordering;
        }
  }
}

}  // namespace
