// Tests of the maximum-clique solver through its entry: answers checked
// against brute force on small random graphs, against each other across
// solver settings on larger ones, and the boundary cases of the entry.

#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(CliqueOracle, MatchesBruteForceOnStructuredGraphs) {
  const AdjList graphs[] = {
      testgraphs::path(25),
      testgraphs::cycle(25),
      testgraphs::grid(5, 5),
      testgraphs::clique_union({3, 4, 5, 6, 1}),
      testgraphs::random_tree(30, 11),
      testgraphs::complete(9),
  };
  for (const AdjList& adj : graphs)
    EXPECT_EQ(solve_checked(adj), testgraphs::brute_force_mis(adj));
}

// The cut and the ordering change the search, never the optimum.
TEST(CliqueSettings, AgreeOnLargerRandomGraphs) {
  SwitchGuard guard;
  struct Case {
    int n;
    double p;
  };
  const Case cases[] = {{50, 0.05}, {50, 0.2},  {50, 0.5},  {50, 0.8},
                        {80, 0.1},  {100, 0.3}, {100, 0.6}, {150, 0.4},
                        {200, 0.5}};
  for (const Case& c : cases) {
    const AdjList adj = testgraphs::random_graph(c.n, c.p, 4242 + c.n);
    int reference = -1;
    for (const Setting& setting : kSettings) {
      clique_solver::FAILED_SET_CUT = setting.failed_set_cut;
      clique_solver::ORDERING_CHOICE = setting.ordering;
      const int size = solve_checked(adj);
      if (reference < 0) reference = size;
      EXPECT_EQ(size, reference)
          << "n=" << c.n << " p=" << c.p
          << " failed-set=" << setting.failed_set_cut
          << " ordering=" << setting.ordering;
    }
  }
}

TEST(CliqueEntry, BoundaryGraphs) {
  struct Case {
    const char* name;
    AdjList adj;
    std::vector<int> expected;  // sorted answer
  };
  const Case cases[] = {
      {"no vertex", {}, {}},
      {"one vertex", {{}}, {1}},
      {"no edges", AdjList(7), {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    std::vector<int> answer = solveMISInstanceWithCliqueSolver(c.adj, 0, false);
    std::sort(answer.begin(), answer.end());
    EXPECT_EQ(answer, c.expected) << c.name;
  }
  EXPECT_EQ(solveMISInstanceWithCliqueSolver(testgraphs::complete(12), 0,
                                             false)
                .size(),
            1u);
}

TEST(CliqueEntry, BranchLimitZero) {
  const AdjList graphs[] = {testgraphs::path(2), testgraphs::cycle(9),
                            testgraphs::random_graph(20, 0.3, 5)};
  for (const AdjList& adj : graphs) {
    EXPECT_TRUE(solveMISInstanceWithCliqueSolver(adj, 0, true).empty());
    EXPECT_EQ(static_cast<int>(
                  solveMISInstanceWithCliqueSolver(adj, 0, false).size()),
              testgraphs::brute_force_mis(adj));
  }
  // A single vertex is answered before any second branching is tried.
  EXPECT_EQ(solveMISInstanceWithCliqueSolver({{}}, 0, true),
            std::vector<int>{1});
}

// Under a branch limit the answer is either empty or optimal, and the search
// stops right after passing the limit.
TEST(CliqueEntry, BranchLimitGivesUpOrAnswersOptimally) {
  const AdjList adj = testgraphs::random_graph(120, 0.1, 99);
  const int optimum = solve_checked(adj);
  const int64_t full = clique_solver::BRANCHING_COUNT;
  ASSERT_GT(full, 10);
  for (int64_t limit : {int64_t(1), full / 2, full - 1, full, full + 5}) {
    const std::vector<int> answer =
        solveMISInstanceWithCliqueSolver(adj, limit, true);
    EXPECT_LE(clique_solver::BRANCHING_COUNT, limit + 1);
    if (limit >= full)
      EXPECT_EQ(static_cast<int>(answer.size()), optimum);
    else
      EXPECT_TRUE(answer.empty()) << "limit " << limit;
  }
}

// Nothing of one run leaks into the next.
TEST(CliqueEntry, RepeatedCallsGiveTheSameAnswer) {
  const AdjList a = testgraphs::random_graph(60, 0.15, 1);
  const AdjList b = testgraphs::random_graph(90, 0.4, 2);
  const AdjList c = testgraphs::random_graph(30, 0.7, 3);
  const std::vector<int> first_b = solveMISInstanceWithCliqueSolver(b, 0, false);
  solveMISInstanceWithCliqueSolver(a, 0, false);
  solveMISInstanceWithCliqueSolver(c, 0, false);
  EXPECT_EQ(solveMISInstanceWithCliqueSolver(b, 0, false), first_b);
}

// The message goes to standard output; the child sends it to standard error
// so that the death test can see it.
void solve_with_stdout_on_stderr(const AdjList& adj) {
  dup2(2, 1);
  solveMISInstanceWithCliqueSolver(adj, 0, false);
}

TEST(CliqueEntryDeathTest, InconsistentListsStopTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const AdjList repeated = {{1, 1}, {0, 0}};
  const AdjList self_loop = {{0, 1}, {0}};
  const AdjList out_of_range = {{1}, {0, 7}};
  for (const AdjList& adj : {repeated, self_loop, out_of_range})
    EXPECT_EXIT(solve_with_stdout_on_stderr(adj),
                ::testing::ExitedWithCode(1), "Wrong number of edges!!");
}

}  // namespace

// The number of branchings is a fingerprint of the whole search: ordering,
// bounds, cuts and branching order. Work meant only to make the solver
// faster must leave it unchanged; the figures below were taken from the
// search as it stands, on sparse graphs (nearly complete complements, where
// the compact subproblems and the restricted non-neighbour lists are used)
// and on denser ones (matrix paths), with and without a limit.
TEST(CliqueSearch, BranchingsAreAFingerprintOfTheSearch) {
  struct Case {
    int n;
    double p;
    uint32_t seed;
    int64_t limit;  // negative: no limit
    int64_t branchings;
    int size;  // 0: gave up
  };
  const Case cases[] = {
      {150, 0.05, 1, -1, 1977, 56},   {200, 0.03, 2, 2000, 2001, 0},
      {120, 0.3, 3, -1, 790, 16},    {150, 0.55, 4, -1, 401, 9},
      {100, 0.8, 5, -1, 110, 5},
  };
  for (const Case& c : cases) {
    const AdjList adj = testgraphs::random_graph(c.n, c.p, c.seed);
    const std::vector<int> answer = solveMISInstanceWithCliqueSolver(
        adj, c.limit < 0 ? 0 : c.limit, c.limit >= 0);
    EXPECT_EQ(clique_solver::BRANCHING_COUNT, c.branchings)
        << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(static_cast<int>(answer.size()), c.size)
        << "n=" << c.n << " p=" << c.p;
  }
}
