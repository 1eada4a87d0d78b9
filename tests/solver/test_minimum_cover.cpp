// The top of the solver: the low-degree peel in front of the cascade, and
// the answer of an interrupted run, and solves in several threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

#include "solver/low_degree_peel.h"
#include "solver/minimum_cover.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// Peel decisions plus a maximum set of the remainder, in input numbers.
std::vector<bool> peel_then_brute_force(const compact_graph& g, int& remaining) {
  const std::vector<peel_state> state = peel_low_degree(g);
  const peel_remainder rest = remainder_of(g, state);
  remaining = static_cast<int>(rest.vertices.size());
  const AdjList lists = remainder_lists(g, rest);
  long long edges = 0;
  for (const auto& l : lists) edges += static_cast<long long>(l.size());
  EXPECT_EQ(edges, 2 * rest.edges);
  int size = 0;
  std::vector<bool> set(g.node_count());
  for (int v = 0; v < g.node_count(); ++v) size += set[v] = state[v] == peel_state::InSet;
  for (int v : rest.vertices) EXPECT_GE(g.degree(v), 2u);
  EXPECT_EQ(size + testgraphs::brute_force_mis(lists), testgraphs::brute_force_mis(g.to_lists()));
  return set;
}

TEST(LowDegreePeel, KeepsTheOptimumOnRandomGraphs) {
  uint32_t seed = 3;
  for (int n : {1, 5, 12, 20})
    for (double p : {0.05, 0.1, 0.2, 0.4}) {
      const compact_graph g = compact_graph::from_lists(testgraphs::random_graph(n, p, seed++));
      int remaining;
      const std::vector<bool> set = peel_then_brute_force(g, remaining);
      EXPECT_TRUE(testgraphs::is_independent(g.to_lists(), set)) << n << " " << p;
    }
}

TEST(LowDegreePeel, SolvesForestsAndLeavesCyclesAlone) {
  int remaining;
  peel_then_brute_force(compact_graph::from_lists(testgraphs::random_tree(22, 4)), remaining);
  EXPECT_EQ(remaining, 0);
  peel_then_brute_force(compact_graph::from_lists(testgraphs::path(21)), remaining);
  EXPECT_EQ(remaining, 0);
  peel_then_brute_force(compact_graph::from_lists(testgraphs::cycle(9)), remaining);
  EXPECT_EQ(remaining, 9);
  // A triangle with a pendant path: everything goes.
  peel_then_brute_force(
      compact_graph::from_lists(testgraphs::from_edges(6, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 5}})),
      remaining);
  EXPECT_EQ(remaining, 0);
}

MISAnswer solve(const AdjList& adj, bool stopped = false) {
  MISConfig config;
  config.time_limit = 5.0;
  solve_context context;
  if (stopped) context.stop.request();
  return solve_minimum_cover(compact_graph::from_lists(adj), config, context);
}

TEST(MinimumCover, MatchesBruteForce) {
  uint32_t seed = 40;
  for (int n : {0, 1, 7, 15, 22})
    for (double p : {0.0, 0.08, 0.15, 0.3, 0.6}) {
      const AdjList adj = testgraphs::random_graph(n, p, seed++);
      const MISAnswer answer = solve(adj);
      EXPECT_EQ(answer.end, MISAnswer::End::Optimal);
      ASSERT_EQ(answer.independent_set.size(), adj.size());
      EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
      EXPECT_EQ(testgraphs::set_size(answer.independent_set), testgraphs::brute_force_mis(adj));
    }
}

TEST(MinimumCover, AnInterruptedRunAnswersAMaximalSet) {
  // Interrupted before anything ran: every method returns at once, and the
  // answer is still a valid, maximal set.
  const AdjList graphs[] = {testgraphs::random_graph(200, 0.05, 8), testgraphs::grid(12, 12),
                            testgraphs::random_graph(3500, 0.002, 9)};
  for (const AdjList& adj : graphs) {
    const MISAnswer answer = solve(adj, true);
    EXPECT_EQ(answer.end, MISAnswer::End::Interrupted);
    EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
    EXPECT_TRUE(testgraphs::is_maximal(adj, answer.independent_set));
  }
}

}  // namespace

namespace {

// A random simple cubic graph (pairings of three ends per vertex, drawn
// until one has no loop and no repeated edge).
AdjList random_cubic(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  for (;;) {
    std::vector<int> ends;
    for (int v = 0; v < n; ++v) ends.insert(ends.end(), {v, v, v});
    std::shuffle(ends.begin(), ends.end(), rng);
    AdjList adj(n);
    bool simple = true;
    for (size_t i = 0; i + 1 < ends.size() && simple; i += 2) {
      const int a = ends[i], b = ends[i + 1];
      simple = a != b && std::find(adj[a].begin(), adj[a].end(), b) == adj[a].end();
      adj[a].push_back(b);
      adj[b].push_back(a);
    }
    if (!simple) continue;
    for (auto& list : adj) std::sort(list.begin(), list.end());
    return adj;
  }
}

// Solves in threads of their own share nothing: each gives the cover it
// gives alone, and a stop reaches only the solve whose token it sets. Both
// strategies; the graphs need a few exact methods' turns each. (The
// cascade's time limits may send a slowed-down solve another way, to
// another maximum set: there only the sizes must agree.)
TEST(MinimumCover, SolvesInThreadsRunApartAndStopApart) {
  for (MISConfig::Strategy strategy : {MISConfig::Strategy::Interleaved, MISConfig::Strategy::Cascade}) {
    std::vector<compact_graph> graphs;
    for (uint32_t seed = 1; seed <= 3; ++seed)
      graphs.push_back(compact_graph::from_lists(testgraphs::random_graph(160, 0.05, seed)));
    // A random cubic graph of 4000 vertices, which no method finishes soon.
    const compact_graph hard = compact_graph::from_lists(random_cubic(4000, 7));
    MISConfig config;
    config.strategy = strategy;
    config.time_limit = 5.0;
    std::vector<MISAnswer> alone;
    for (const compact_graph& g : graphs) {
      solve_context context;
      alone.push_back(solve_minimum_cover(g, config, context));
    }

    std::vector<MISAnswer> together(graphs.size());
    solve_context hard_context;
    MISAnswer hard_answer;
    std::thread hard_solve([&] {
      MISConfig own = config;
      hard_answer = solve_minimum_cover(hard, own, hard_context);
    });
    std::vector<std::thread> solves;
    for (size_t i = 0; i < graphs.size(); ++i)
      solves.emplace_back([&, i] {
        MISConfig own = config;
        solve_context context;
        together[i] = solve_minimum_cover(graphs[i], own, context);
      });
    for (std::thread& t : solves) t.join();
    hard_context.stop.request();
    hard_solve.join();

    for (size_t i = 0; i < graphs.size(); ++i) {
      EXPECT_EQ(together[i].end, MISAnswer::End::Optimal);
      EXPECT_EQ(testgraphs::set_size(together[i].independent_set), testgraphs::set_size(alone[i].independent_set));
      if (strategy == MISConfig::Strategy::Interleaved) {
        EXPECT_EQ(together[i].independent_set, alone[i].independent_set) << "graph " << i;
      }
    }
    EXPECT_EQ(hard_answer.end, MISAnswer::End::Interrupted);
    const AdjList hard_lists = hard.to_lists();
    EXPECT_TRUE(testgraphs::is_independent(hard_lists, hard_answer.independent_set));
    EXPECT_TRUE(testgraphs::is_maximal(hard_lists, hard_answer.independent_set));
  }
}

}  // namespace
