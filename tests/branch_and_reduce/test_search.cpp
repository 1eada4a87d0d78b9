// The branching search: exactness against brute force and against other
// rule sets, validity of every cover, the time limit, start solutions,
// branching-vertex choice and mirrors, and the in-place undo of a node.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "search_fixtures.h"

using namespace searchtest;
using enginetest::make_engine;
using testgraphs::from_edges;

namespace {

// Random graph families of about n vertices for the larger comparisons.
AdjList sparse_random(int n, double avgDegree, uint32_t seed) {
  return testgraphs::random_graph(n, avgDegree / (n - 1), seed);
}

AdjList tree_with_extra_edges(int n, int extra, uint32_t seed) {
  AdjList adj = testgraphs::random_tree(n, seed);
  std::mt19937 rng(seed + 1);
  for (int i = 0; i < extra; ++i) {
    const int u = static_cast<int>(rng() % n), v = static_cast<int>(rng() % n);
    adj[u].push_back(v);
    adj[v].push_back(u);
  }
  return testgraphs::normalize(adj);
}

// A hard core hanging off a long path: the degree-one rule eats the path,
// after which at most half of the engine's vertices are left (the shrink).
AdjList core_with_tail(int coreSize, double avgDegree, int tail, uint32_t seed) {
  AdjList adj = sparse_random(coreSize, avgDegree, seed);
  for (int i = 0; i < tail; ++i) adj.emplace_back();
  for (int i = 0; i < tail; ++i) {
    const int v = coreSize + i, prev = i == 0 ? 0 : v - 1;
    adj[v].push_back(prev);
    adj[prev].push_back(v);
  }
  return testgraphs::normalize(adj);
}

}  // namespace

// --- exactness on small graphs --------------------------------------------

class SearchBruteForce : public ::testing::TestWithParam<Settings> {};

TEST_P(SearchBruteForce, RandomGraphsMatchBruteForce) {
  const double densities[] = {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9};
  for (int n : {1, 4, 9, 14, 19, 25})
    for (double p : densities)
      for (uint32_t seed = 1; seed <= 3; ++seed) {
        const AdjList adj = testgraphs::random_graph(n, p, seed * 1000 + n);
        const Outcome o = solve_graph(adj, GetParam());
        SCOPED_TRACE("n=" + std::to_string(n) + " p=" + std::to_string(p) +
                     " seed=" + std::to_string(seed));
        EXPECT_EQ(o.result, brute_force_cover(adj));
        EXPECT_EQ(cover_error(adj, o.bestValues, o.bestCoverSize), "");
      }
}

TEST_P(SearchBruteForce, StructuredFamiliesMatchBruteForce) {
  const std::vector<AdjList> graphs = {
      testgraphs::cycle(5),  testgraphs::cycle(12), testgraphs::path(17),
      testgraphs::complete(7), testgraphs::grid(4, 6), testgraphs::clique_union({3, 4, 5, 1, 2}),
      testgraphs::random_tree(24, 7),
      // Two 4-cycles joined in a chain of desks, and a wheel.
      from_edges(8, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {1, 6}}),
      from_edges(7, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                     {5, 6}, {6, 1}}),
      disjoint_union({testgraphs::cycle(5), testgraphs::random_graph(9, 0.4, 3),
                      testgraphs::complete(4), testgraphs::cycle(7)}),
  };
  for (size_t i = 0; i < graphs.size(); ++i) {
    SCOPED_TRACE("graph " + std::to_string(i));
    const Outcome o = solve_graph(graphs[i], GetParam());
    EXPECT_EQ(o.result, brute_force_cover(graphs[i]));
    EXPECT_EQ(cover_error(graphs[i], o.bestValues, o.bestCoverSize), "");
  }
}

// Sparse graphs of up to 40 vertices, where the search branches deeply and
// the packing constraints of both branches come into play.
TEST(SearchBruteForceMedium, SparseGraphsMatchBruteForce) {
  for (const Settings& s : {Settings{3, 4, 2}, Settings{2, 4, 2}}) {
    for (int n : {30, 35, 40})
      for (double avg : {3.0, 4.0, 6.0, 9.0})
        for (uint32_t seed = 1; seed <= 4; ++seed) {
          const AdjList adj = sparse_random(n, avg, seed * 101 + n);
          const Outcome o = solve_graph(adj, s);
          SCOPED_TRACE(s.name() + " n=" + std::to_string(n) + " avg=" + std::to_string(avg) +
                       " seed=" + std::to_string(seed));
          EXPECT_EQ(o.result, brute_force_cover(adj));
          EXPECT_EQ(cover_error(adj, o.bestValues, o.bestCoverSize), "");
        }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, SearchBruteForce, ::testing::Values(
    Settings{3, 4, 2}, Settings{3, 4, 1}, Settings{3, 4, 0}, Settings{2, 4, 2},
    Settings{1, 4, 2}, Settings{3, 1, 2}, Settings{3, 3, 2}, Settings{0, 1, 2},
    Settings{-1, 0, 2}),
    [](const auto& info) { return info.param.name(); });
// clang-format on

// --- larger graphs: rule sets against each other ----------------------------

TEST(SearchLarger, RuleSetsAgreeAndCoversAreValid) {
  // These families branch, split into components deep in the search and
  // shrink into smaller engines (checked with the debug lines).
  std::vector<AdjList> graphs;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    graphs.push_back(sparse_random(120, 5.0, seed));
    graphs.push_back(sparse_random(200, 4.5, seed));
    graphs.push_back(tree_with_extra_edges(150 + 50 * seed, 60, seed));
    graphs.push_back(core_with_tail(80, 6.0, 200, seed));
    graphs.push_back(disjoint_union({sparse_random(40, 6.0, seed), sparse_random(50, 6.0, seed + 1),
                                     sparse_random(45, 5.0, seed + 2)}));
  }
  graphs.push_back(testgraphs::grid(8, 12));
  for (size_t i = 0; i < graphs.size(); ++i) {
    SCOPED_TRACE("graph " + std::to_string(i) + " with " + std::to_string(graphs[i].size()) +
                 " vertices");
    int reference = -1;
    for (const Settings& s : {Settings{3, 4, 2}, Settings{2, 4, 2}, Settings{1, 4, 2}}) {
      const Outcome o = solve_graph(graphs[i], s);
      EXPECT_EQ(cover_error(graphs[i], o.bestValues, o.bestCoverSize), "") << s.name();
      EXPECT_GE(o.result, 0) << s.name();
      if (reference < 0) reference = o.result;
      EXPECT_EQ(o.result, reference) << s.name();
    }
  }
}

// --- time limit, start solutions, settings messages -----------------------

TEST(SearchTimeLimit, ZeroLimitReturnsAtOnceWithoutTouchingTheState) {
  auto e = make_engine(testgraphs::cycle(9));
  const auto before = enginetest::snapshot(*e);
  timer t;
  EXPECT_EQ(e->solve(t, 0.0), -1);
  EXPECT_EQ(e->solveDepth, -1);
  EXPECT_EQ(enginetest::snapshot(*e), before);
  EXPECT_EQ(e->bestCoverSize, 9);
  EXPECT_EQ(e->packingConstraints.size(), 0u);
}

TEST(SearchTimeLimit, CutShortSearchKeepsAValidBestCover) {
  const AdjList adj = sparse_random(400, 6.0, 5);
  for (double limit : {1e-4, 2e-3}) {
    const Outcome o = solve_graph(adj, Settings(), limit);
    EXPECT_EQ(cover_error(adj, o.bestValues, o.bestCoverSize), "");
    if (o.result != -1) {
      EXPECT_EQ(o.result, o.bestCoverSize);
    }
  }
}

// --- stop conditions and termination cause ---------------------------------

namespace {

struct StopRun {
  int result;
  TerminationCause cause;
  long long effort;
  long long branchings;
  int bestCoverSize;
  std::vector<int> bestValues;
};

StopRun run_with_limits(const AdjList& adj, double seconds, long long effortLimit, bool stopped = false) {
  auto e = make_engine(adj);
  stop_token stop;
  if (stopped) stop.request();
  e->stop = &stop;
  timer t;
  const int result = e->solve(t, seconds, effortLimit);
  return {result, e->terminationCause, e->effortSpent, e->nBranchings, e->bestCoverSize, e->bestValues};
}

// Needs a few hundred search nodes; the root splits it into two component
// engines, so the stops also come from inside them.
AdjList hard_graph() {
  return disjoint_union({sparse_random(110, 7.0, 11), sparse_random(120, 7.0, 12)});
}

}  // namespace

TEST(SearchStop, EveryCauseLeavesAValidCover) {
  const AdjList adj = hard_graph();
  const StopRun full = run_with_limits(adj, 1e9, SearchBudget::kNoEffortLimit);
  ASSERT_EQ(full.cause, TerminationCause::Optimal);
  ASSERT_GT(full.effort, 20);
  struct Case {
    const char* name;
    double seconds;
    long long effort;
    bool interrupt;
    TerminationCause cause;
  };
  const Case cases[] = {
      {"no time", 0.0, SearchBudget::kNoEffortLimit, false, TerminationCause::TimeLimit},
      {"tiny effort", 1e9, 1, false, TerminationCause::EffortLimit},
      {"half the effort", 1e9, full.effort / 2, false, TerminationCause::EffortLimit},
      {"interrupted", 1e9, SearchBudget::kNoEffortLimit, true, TerminationCause::Interrupted},
      {"interrupt beats effort", 1e9, 1, true, TerminationCause::Interrupted},
  };
  for (const Case& c : cases) {
    const StopRun run = run_with_limits(adj, c.seconds, c.effort, c.interrupt);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run.cause, c.cause);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(cover_error(adj, run.bestValues, run.bestCoverSize), "");
    EXPECT_GE(run.bestCoverSize, full.result);
  }
}

TEST(SearchStop, EffortLimitedRunsRepeatExactly) {
  const AdjList adj = hard_graph();
  const StopRun full = run_with_limits(adj, 1e9, SearchBudget::kNoEffortLimit);
  for (long long limit : {full.effort / 5, full.effort / 2, full.effort - 1}) {
    const StopRun a = run_with_limits(adj, 1e9, limit);
    const StopRun b = run_with_limits(adj, 1e9, limit);
    SCOPED_TRACE("limit " + std::to_string(limit));
    EXPECT_EQ(a.cause, TerminationCause::EffortLimit);
    EXPECT_EQ(a.branchings, b.branchings);
    EXPECT_EQ(a.effort, b.effort);
    EXPECT_EQ(a.bestValues, b.bestValues);
    // The stop comes as soon as the limit is reached, wherever that is.
    EXPECT_GE(a.effort, limit);
    EXPECT_LE(a.effort, full.effort);
  }
  // A limit the search does not reach changes nothing.
  const StopRun roomy = run_with_limits(adj, 1e9, full.effort + 1);
  EXPECT_EQ(roomy.cause, TerminationCause::Optimal);
  EXPECT_EQ(roomy.branchings, full.branchings);
  EXPECT_EQ(roomy.bestValues, full.bestValues);
}

// The open nodes of the first path, read at every pause: they rise while
// the search dives down that path (into a shrunk engine too), then only
// fall, and none is left when the search ends.
TEST(SearchStop, FirstPathNodesRiseThenFallToZero) {
  for (const AdjList& adj : {sparse_random(120, 7.0, 12), core_with_tail(110, 7.0, 300, 5)}) {
    auto e = make_engine(adj);
    timer t;
    SearchBudget budget(t, 1e9, 1);
    std::vector<int> open;
    budget.onEffortLimit = [&](long long spent) {
      open.push_back(budget.firstPathOpen());
      return spent + 1;
    };
    e->solveWithin(budget);
    ASSERT_EQ(e->terminationCause, TerminationCause::Optimal);
    EXPECT_EQ(budget.firstPathOpen(), 0);
    ASSERT_GT(open.size(), 10u);
    const auto peak = std::max_element(open.begin(), open.end());
    EXPECT_GT(*peak, 2);
    EXPECT_TRUE(std::is_sorted(open.begin(), peak + 1));
    EXPECT_TRUE(std::is_sorted(peak, open.end(), std::greater<int>()));
  }
}

TEST(SearchStop, RootBoundIsProvenAfterTheRootReductions) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const AdjList adj = sparse_random(30, 4.0, seed);
    auto e = make_engine(adj);
    timer t;
    const int optimum = e->solve(t, 1e9);
    EXPECT_LE(e->rootLowerBound, optimum);
    EXPECT_GT(e->rootLowerBound, 0);
  }
  // The five-cycle's LP bound already meets the optimum.
  auto e = make_engine(testgraphs::cycle(5));
  timer t;
  EXPECT_EQ(e->solve(t, 1e9), 3);
  EXPECT_EQ(e->rootLowerBound, 3);
}

TEST(SearchStart, OptimalStartSolutionIsKept) {
  const AdjList adj = testgraphs::random_graph(20, 0.3, 4);
  const Outcome reference = solve_graph(adj);
  auto e = make_engine(adj);
  e->addStartingSolution(reference.bestValues, reference.bestCoverSize);
  timer t;
  EXPECT_EQ(e->solve(t, 1e9), reference.bestCoverSize);
  EXPECT_EQ(e->bestValues, reference.bestValues);
}

TEST(SearchStart, WrongLengthIsReportedAndIgnored) {
  auto e = make_engine(testgraphs::cycle(6));
  const enginetest::Output o =
      enginetest::capture_output([&] { e->addStartingSolution(std::vector<int>(5, 0), 0); });
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "ERROR: invalid solution vector!\n");
  EXPECT_EQ(e->bestCoverSize, 6);
  EXPECT_EQ(e->bestValues, std::vector<int>(6, 1));
  timer t;
  EXPECT_EQ(e->solve(t, 1e9), 3);
}

TEST(SearchStart, GraphSolvedByReductionsNeedsNoBranching) {
  auto e = make_engine(testgraphs::random_tree(40, 3));
  timer t;
  const int result = e->solve(t, 1e9);
  EXPECT_EQ(e->nBranchings, 0);
  EXPECT_EQ(result, brute_force_cover(testgraphs::random_tree(40, 3)));
  EXPECT_EQ(e->undecidedCount, 0);  // root reductions stay applied
}

TEST(SearchSettings, LpBoundsWithoutLpReductionAreReported) {
  auto e = make_engine(testgraphs::path(2));
  Settings{0, 2, 2}.applyTo(*e);
  testing::internal::CaptureStderr();
  timer t;
  e->solve(t, 1e9);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "LP/cycle lower bounds require LP reduction.\n");
}

TEST(SearchSettings, OutputLpPrintsTheLpValueOnly) {
  auto e = make_engine(testgraphs::cycle(5));
  e->outputLP = true;
  Settings{-1, 0, 2}.applyTo(*e);
  timer t;
  int result = -1;
  const enginetest::Output o = enginetest::capture_output([&] { result = e->solve(t, 1e9); });
  EXPECT_EQ(result, 5);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "2.5\n");
}

// --- branching vertex, mirrors, node undo ---------------------------------

TEST(SearchBranching, LargestDegreeTieGoesToSparserNeighbourhood) {
  // 0 and 1 both have degree 3; 0's neighbours hold an edge, 1's do not.
  auto e = make_engine(from_edges(8, {{0, 2}, {0, 3}, {0, 4}, {2, 3}, {1, 5}, {1, 6}, {1, 7}}));
  EXPECT_EQ(e->selectBranchingVertex(), 1);
  // Equal neighbourhoods: the lower number wins.
  auto f = make_engine(from_edges(8, {{0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}}));
  EXPECT_EQ(f->selectBranchingVertex(), 0);
  // Decided vertices are never chosen and do not count as neighbours.
  f->set(0, 1);
  f->set(5, 1);
  EXPECT_EQ(f->selectBranchingVertex(), 1);
}

TEST(SearchBranching, SmallestDegreeRuleTakesLowestOnTies) {
  auto e = make_engine(from_edges(5, {{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 4}}));
  Settings{3, 4, 1}.applyTo(*e);
  EXPECT_EQ(e->selectBranchingVertex(), 3);
}

TEST(SearchBranching, MirrorsAreDistanceTwoVerticesCoveringAllButAClique) {
  // v = 0 with neighbours 1, 2, 3. 4 sees all of them (mirror). 5 sees 1
  // only, and 2, 3 are not adjacent (no mirror). 6 sees 1 and 2; 3 alone
  // is a clique (mirror).
  auto e = make_engine(
      from_edges(7, {{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {4, 3}, {5, 1}, {6, 1}, {6, 2}}));
  const int count = e->findMirrors(0, 3);
  std::vector<int> mirrors(e->workQueue.begin(), e->workQueue.begin() + count);
  std::sort(mirrors.begin(), mirrors.end());
  EXPECT_EQ(mirrors, (std::vector<int>{4, 6}));
}

TEST(SearchBranching, BranchingLeavesTheNodeAsItFoundIt) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    auto e = make_engine(testgraphs::random_graph(30, 0.2, seed));
    e->packingConstraints.push_back({1, 0, 1, 2});
    e->currentLowerBound = 3;
    const auto before = enginetest::snapshot(*e);
    timer t;
    e->branching(t, 1e9);
    EXPECT_EQ(enginetest::snapshot(*e), before);
    EXPECT_EQ(e->packingConstraints, (std::vector<std::vector<int>>{{1, 0, 1, 2}}));
    EXPECT_EQ(e->currentLowerBound, 3);
    EXPECT_EQ(e->searchDepth, 0);
  }
}
