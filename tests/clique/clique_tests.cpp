// Tests of the maximum-clique solver: answers checked against brute force
// on small random graphs, against the branch-and-reduce engine and across
// solver settings on larger ones; searches in rounds, with a known size and
// interrupted, against one uninterrupted search; the boundary cases of the
// entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "clique/clique_solver.h"
#include "clique/exact_mis.h"
#include "support/timer.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// Turns a set of vertex numbers (from 0) into an independent-set vector,
// failing the test on a number out of range or a repeat.
std::vector<bool> as_set(const AdjList& adj, const std::vector<int>& vertices) {
  std::vector<bool> in_set(adj.size(), false);
  for (int v : vertices) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, static_cast<int>(adj.size()));
    if (v < 0 || v >= static_cast<int>(adj.size())) continue;
    EXPECT_FALSE(in_set[v]) << "vertex " << v << " reported twice";
    in_set[v] = true;
  }
  return in_set;
}

// Solves to the end under `settings` and checks that the answer is a
// maximal independent set; returns its size.
int solve_checked(const AdjList& adj, clique_settings settings = {}) {
  clique_solver solver(adj, settings);
  const clique_result result = solver.solve();
  EXPECT_EQ(result.status, clique_status::optimal);
  const std::vector<bool> in_set = as_set(adj, result.vertices);
  EXPECT_TRUE(testgraphs::is_independent(adj, in_set));
  EXPECT_TRUE(adj.empty() || testgraphs::is_maximal(adj, in_set));
  return static_cast<int>(result.vertices.size());
}

// Everything a search leaves behind that a change of layout must not move.
struct Fingerprint {
  clique_status status;
  std::vector<int> vertices;
  int64_t branchings, vertex_cuts, incremental_cuts, colouring_cuts, failed_set_cuts;
  int best_size;
  bool operator==(const Fingerprint& o) const {
    return status == o.status && vertices == o.vertices && branchings == o.branchings &&
           vertex_cuts == o.vertex_cuts && incremental_cuts == o.incremental_cuts &&
           colouring_cuts == o.colouring_cuts && failed_set_cuts == o.failed_set_cuts &&
           best_size == o.best_size;
  }
  friend void PrintTo(const Fingerprint& f, std::ostream* os) {
    *os << "status " << static_cast<int>(f.status) << ", " << f.vertices.size() << " vertices, "
        << f.branchings << " branchings, cuts " << f.vertex_cuts << " " << f.incremental_cuts << " "
        << f.colouring_cuts << " " << f.failed_set_cuts << ", best " << f.best_size;
  }
};

Fingerprint fingerprint(const clique_solver& solver, const clique_result& result) {
  const clique_statistics s = solver.statistics();
  return {result.status,   result.vertices,     s.branchings,      s.vertex_cuts,
          s.incremental_cuts, s.colouring_cuts, s.failed_set_cuts, s.best_size};
}

Fingerprint solve_once(const AdjList& adj, clique_limits limits = {}) {
  clique_solver solver(adj);
  const clique_result result = solver.solve(limits);
  return fingerprint(solver, result);
}

struct Setting {
  const char* name;
  clique_settings settings;
};
const Setting kSettings[] = {
    {"default", {true, clique_ordering::by_density}},
    {"no failed-set cut", {false, clique_ordering::by_density}},
    {"degree ordering", {true, clique_ordering::smallest_degree_last}},
    {"independent-set ordering", {true, clique_ordering::independent_sets}},
    {"no cut, independent-set ordering", {false, clique_ordering::independent_sets}},
};

TEST(CliqueOracle, MatchesBruteForceOnSmallRandomGraphs) {
  const double densities[] = {0.05, 0.15, 0.3, 0.5, 0.7, 0.85, 0.95};
  for (const Setting& setting : kSettings)
    for (int n = 2; n <= 25; n += 1)
      for (double p : densities)
        for (uint32_t seed = 1; seed <= 3; ++seed) {
          const AdjList adj = testgraphs::random_graph(n, p, seed * 7919 + n);
          ASSERT_EQ(solve_checked(adj, setting.settings), testgraphs::brute_force_mis(adj))
              << "n=" << n << " p=" << p << " seed=" << seed << " " << setting.name;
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
  for (const AdjList& adj : graphs) EXPECT_EQ(solve_checked(adj), testgraphs::brute_force_mis(adj));
}

// Sparse graphs, whose complements are dense: the case the cover solver
// hands the clique solver, with first-level subproblems, the
// independent-set ordering and most of the failed-set reasoning at work.
TEST(CliqueOracle, AgreesWithBranchAndReduce) {
  struct Case {
    int n;
    double p;
  };
  const Case cases[] = {{40, 0.1}, {60, 0.08}, {80, 0.05}, {100, 0.04}, {120, 0.03}, {90, 0.15}};
  uint32_t seed = 300;
  for (const Case& c : cases) {
    const AdjList adj = testgraphs::random_graph(c.n, c.p, seed++);
    AdjList copy = adj;
    branch_and_reduce_algorithm engine(copy, c.n);
    timer clock;
    ASSERT_GE(engine.solve(clock, 1e9), 0);
    EXPECT_EQ(solve_checked(adj), c.n - engine.bestCoverSize) << "n=" << c.n << " p=" << c.p;
  }
}

// The cut and the ordering change the search, never the optimum.
TEST(CliqueSettings, AgreeOnLargerRandomGraphs) {
  struct Case {
    int n;
    double p;
  };
  const Case cases[] = {{50, 0.05}, {50, 0.2},  {50, 0.5},  {50, 0.8},  {80, 0.1},
                        {100, 0.3}, {100, 0.6}, {150, 0.4}, {200, 0.5}};
  for (const Case& c : cases) {
    const AdjList adj = testgraphs::random_graph(c.n, c.p, 4242 + c.n);
    int reference = -1;
    for (const Setting& setting : kSettings) {
      const int size = solve_checked(adj, setting.settings);
      if (reference < 0) reference = size;
      EXPECT_EQ(size, reference) << "n=" << c.n << " p=" << c.p << " " << setting.name;
    }
  }
}

TEST(CliqueEntry, BoundaryGraphs) {
  struct Case {
    const char* name;
    AdjList adj;
    std::vector<int> expected;  // sorted answer, numbers from 1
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
  EXPECT_EQ(solveMISInstanceWithCliqueSolver(testgraphs::complete(12), 0, false).size(), 1u);
}

TEST(CliqueEntry, BranchLimitZero) {
  const AdjList graphs[] = {testgraphs::path(2), testgraphs::cycle(9),
                            testgraphs::random_graph(20, 0.3, 5)};
  for (const AdjList& adj : graphs) {
    EXPECT_TRUE(solveMISInstanceWithCliqueSolver(adj, 0, true).empty());
    EXPECT_EQ(static_cast<int>(solveMISInstanceWithCliqueSolver(adj, 0, false).size()),
              testgraphs::brute_force_mis(adj));
  }
  // A single vertex is answered before any second branching is tried.
  EXPECT_EQ(solveMISInstanceWithCliqueSolver({{}}, 0, true), std::vector<int>{1});
}

// Under a budget the search stops right after passing it: given up with a
// valid set, or optimal when the budget was enough.
TEST(CliqueLimits, BudgetGivesUpOrAnswersOptimally) {
  const AdjList adj = testgraphs::random_graph(120, 0.1, 99);
  const Fingerprint full = solve_once(adj);
  ASSERT_GT(full.branchings, 10);
  for (int64_t budget : {int64_t(1), full.branchings / 2, full.branchings - 1, full.branchings,
                         full.branchings + 5}) {
    clique_limits limits;
    limits.branch_budget = budget;
    const Fingerprint f = solve_once(adj, limits);
    EXPECT_LE(f.branchings, budget + 1);
    EXPECT_TRUE(testgraphs::is_independent(adj, as_set(adj, f.vertices)));
    if (budget >= full.branchings)
      EXPECT_EQ(f, full);
    else
      EXPECT_EQ(f.status, clique_status::budget_spent) << "budget " << budget;
  }
}

// Graphs for the tests of rounds: a dense complement (independent-set
// ordering, subproblems), a medium one (degree ordering, subproblems) and a
// sparse one (neither).
const AdjList kRoundGraphs[] = {testgraphs::random_graph(120, 0.1, 99),
                                testgraphs::random_graph(90, 0.45, 7),
                                testgraphs::random_graph(60, 0.7, 3)};

// Rounds of growing budgets end exactly as one search does, and every round
// answers with a valid set.
TEST(CliqueLimits, RoundsEndAsOneSearch) {
  for (const AdjList& adj : kRoundGraphs) {
    const Fingerprint once = solve_once(adj);
    clique_solver solver(adj);
    clique_result result;
    result.status = clique_status::budget_spent;
    for (int64_t budget = 1; result.status != clique_status::optimal; budget *= 3) {
      clique_limits limits;
      limits.branch_budget = budget;
      result = solver.solve(limits);
      EXPECT_TRUE(testgraphs::is_independent(adj, as_set(adj, result.vertices)));
      ASSERT_LT(budget, 100 * once.branchings + 100);
    }
    EXPECT_EQ(fingerprint(solver, result), once);
    EXPECT_EQ(fingerprint(solver, solver.solve()), once) << "a finished search stays finished";
  }
}

// The first-level branches left fall from round to round and reach 0 with
// the end of the search.
TEST(CliqueLimits, FirstLevelBranchesLeftFallToZero) {
  for (const AdjList& adj : kRoundGraphs) {
    clique_solver solver(adj);
    EXPECT_EQ(solver.first_level_left(), -1);
    clique_result result;
    int last = static_cast<int>(adj.size());
    for (int64_t budget = 1; result.status != clique_status::optimal || budget == 1; budget *= 2) {
      clique_limits limits;
      limits.branch_budget = budget;
      result = solver.solve(limits);
      EXPECT_GE(solver.first_level_left(), 0);
      EXPECT_LE(solver.first_level_left(), last);
      last = solver.first_level_left();
    }
    EXPECT_EQ(last, 0);
  }
}

// Two solvers share nothing: their rounds interleaved give what each gives
// alone.
TEST(CliqueLimits, SolversSideBySide) {
  const Fingerprint a_once = solve_once(kRoundGraphs[0]);
  const Fingerprint b_once = solve_once(kRoundGraphs[1]);
  clique_solver a(kRoundGraphs[0]), b(kRoundGraphs[1]);
  clique_result ra, rb;
  ra.status = rb.status = clique_status::budget_spent;
  for (int64_t budget = 10; ra.status != clique_status::optimal || rb.status != clique_status::optimal;
       budget *= 2) {
    clique_limits limits;
    limits.branch_budget = budget;
    ra = a.solve(limits);
    rb = b.solve(limits);
  }
  EXPECT_EQ(fingerprint(a, ra), a_once);
  EXPECT_EQ(fingerprint(b, rb), b_once);
}

// An interrupt stops the set-up or the search; the next call goes on and
// ends as an uninterrupted search.
TEST(CliqueLimits, InterruptedSearchGoesOn) {
  for (const AdjList& adj : kRoundGraphs) {
    const Fingerprint once = solve_once(adj);
    clique_solver solver(adj);
    stop_token stop;
    stop.request();
    clique_limits stopped_limits;
    stopped_limits.stop = &stop;
    const clique_result stopped = solver.solve(stopped_limits);
    EXPECT_EQ(stopped.status, clique_status::interrupted);
    EXPECT_EQ(stopped.branchings, 0);
    clique_limits limits;
    limits.branch_budget = once.branchings / 2;
    solver.solve(limits);
    EXPECT_EQ(solver.solve(stopped_limits).status, clique_status::interrupted);
    EXPECT_EQ(fingerprint(solver, solver.solve()), once);
  }
}

// With a known size the search looks only for a larger set: it finds one of
// the optimum size when the known size is below it, and proves that none
// exists otherwise.
TEST(CliqueLimits, KnownSizeAsLowerBound) {
  const double densities[] = {0.1, 0.3, 0.6, 0.9};
  for (int n : {8, 17, 24})
    for (double p : densities) {
      const AdjList adj = testgraphs::random_graph(n, p, 31 * n + 3);
      const int optimum = testgraphs::brute_force_mis(adj);
      for (int known = 0; known <= optimum + 1; ++known) {
        clique_limits limits;
        limits.known_size = known;
        const Fingerprint f = solve_once(adj, limits);
        EXPECT_EQ(f.status, clique_status::optimal);
        EXPECT_TRUE(testgraphs::is_independent(adj, as_set(adj, f.vertices)));
        const size_t expected = known < optimum ? optimum : 0;
        EXPECT_EQ(f.vertices.size(), expected) << "n=" << n << " p=" << p << " known=" << known;
        EXPECT_EQ(f.best_size, std::max(known, optimum));
      }
    }
  // Learnt between rounds: the search goes on from the larger size.
  const AdjList adj = kRoundGraphs[0];
  const int optimum = solve_checked(adj);
  clique_solver solver(adj);
  clique_limits limits;
  limits.branch_budget = 5;
  solver.solve(limits);
  limits.branch_budget = -1;
  limits.known_size = optimum - 1;
  const clique_result result = solver.solve(limits);
  EXPECT_EQ(result.status, clique_status::optimal);
  EXPECT_EQ(static_cast<int>(result.vertices.size()), optimum);
  EXPECT_TRUE(testgraphs::is_independent(adj, as_set(adj, result.vertices)));
}

TEST(CliqueEntry, InconsistentListsAreBadInput) {
  const AdjList repeated = {{1, 1}, {0, 0}};
  const AdjList self_loop = {{0, 1}, {0}};
  const AdjList out_of_range = {{1}, {0, 7}};
  for (const AdjList& adj : {repeated, self_loop, out_of_range}) {
    clique_solver solver(adj);
    const clique_result result = solver.solve();
    EXPECT_EQ(result.status, clique_status::bad_input);
    EXPECT_TRUE(result.vertices.empty());
    EXPECT_TRUE(solveMISInstanceWithCliqueSolver(adj, 0, false).empty());
  }
}

}  // namespace

// The branchings and prunings are a fingerprint of the whole search:
// ordering, bounds, cuts and branching order. Work meant only to make the
// solver faster must leave them unchanged; the figures below were taken
// from an earlier, slower version of the solver, on sparse graphs (nearly
// complete complements, with subproblems and restricted non-neighbour
// lists), on medium ones (forbidden rows, counted non-neighbours) and on
// dense ones, with and without a limit.
TEST(CliqueSearch, BranchingsAndPruningsAreAFingerprintOfTheSearch) {
  struct Case {
    int n;
    double p;
    uint32_t seed;
    int64_t limit;  // negative: no limit
    int64_t branchings;
    int size;  // 0: gave up
    int best;
    int64_t vertex, incremental, colouring, failed_set;
  };
  // clang-format off
  const Case cases[] = {
      {150, 0.05, 1,   -1,  1980,  56,  56,   89, 1,  38,  206},
      {200, 0.03, 2, 2000,  2001,   0,  62,    0, 0,   0,    0},
      {120, 0.3,  3,   -1,   790,  16,  16,   53, 1, 138,  406},
      {150, 0.55, 4,   -1,   401,   9,   9,    0, 1, 228,   85},
      {100, 0.8,  5,   -1,   110,   5,   5,    0, 7,  88,    0},
      {120, 0.12, 6,   -1,  1070,  31,  31,   62, 1,  40,  407},
      {150, 0.2,  7,   -1, 14028,  23,  23, 1248, 0, 821, 9824},
      {90,  0.15, 8, 3000,   354,  23,  23,    0, 1,  28,   47},
      {250, 0.02, 9,   -1,  6640, 111, 111,    0, 1,  60,  303},
  };
  // clang-format on
  for (const Case& c : cases) {
    const AdjList adj = testgraphs::random_graph(c.n, c.p, c.seed);
    clique_limits limits;
    limits.branch_budget = c.limit;
    const Fingerprint f = solve_once(adj, limits);
    const int size = f.status == clique_status::optimal ? static_cast<int>(f.vertices.size()) : 0;
    EXPECT_EQ(f.branchings, c.branchings) << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(size, c.size) << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(f.best_size, c.best) << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(f.vertex_cuts, c.vertex) << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(f.incremental_cuts, c.incremental) << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(f.colouring_cuts, c.colouring) << "n=" << c.n << " p=" << c.p;
    EXPECT_EQ(f.failed_set_cuts, c.failed_set) << "n=" << c.n << " p=" << c.p;
  }
}
