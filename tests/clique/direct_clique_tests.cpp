// Tests of the direct clique search on the graph as given: answers against
// brute force on small random graphs and against the complement path (the
// clique solver asked for an independent set of the complement) on larger
// ones, in every mode; budgets, interrupts and a known size; and the
// degeneracy ordering's core numbers against plain peeling.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clique/clique_solver.h"
#include "clique/degeneracy_order.h"
#include "clique/direct_clique_search.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

bool is_clique(const AdjList& adj, const std::vector<int>& vertices) {
  for (size_t i = 0; i < vertices.size(); ++i) {
    const int a = vertices[i];
    if (a < 0 || a >= static_cast<int>(adj.size())) return false;
    for (size_t j = 0; j < i; ++j)
      if (!std::binary_search(adj[a].begin(), adj[a].end(), vertices[j])) return false;
  }
  return true;
}

struct Setting {
  const char* name;
  direct_clique_settings settings;
};
const Setting kSettings[] = {
    {"default", {direct_clique_mode::by_density, true}},
    {"by vertex", {direct_clique_mode::by_vertex, true}},
    {"whole", {direct_clique_mode::whole, true}},
    {"by vertex, no heuristic", {direct_clique_mode::by_vertex, false}},
    {"whole, no heuristic", {direct_clique_mode::whole, false}},
};

// Solves to the end and checks that the answer is a clique; returns its size.
int solve_checked(const AdjList& adj, direct_clique_settings settings, const std::string& what) {
  const compact_graph graph = compact_graph::from_lists(adj);
  direct_clique_search search(graph, settings);
  const clique_result result = search.solve();
  EXPECT_EQ(result.status, clique_status::optimal) << what;
  EXPECT_TRUE(is_clique(adj, result.vertices)) << what;
  return static_cast<int>(result.vertices.size());
}

TEST(DirectClique, MatchesBruteForceOnSmallRandomGraphs) {
  const double densities[] = {0.05, 0.2, 0.4, 0.6, 0.8, 0.95};
  for (const Setting& setting : kSettings)
    for (int n = 0; n <= 30; ++n)
      for (double p : densities)
        for (uint32_t seed = 1; seed <= 3; ++seed) {
          const AdjList adj = testgraphs::random_graph(n, p, seed * 104729 + n);
          const std::string what = "n=" + std::to_string(n) + " p=" + std::to_string(p) +
                                   " seed=" + std::to_string(seed) + " " + setting.name;
          ASSERT_EQ(solve_checked(adj, setting.settings, what),
                    testgraphs::brute_force_mis(testgraphs::complement(adj)))
              << what;
        }
}

TEST(DirectClique, MatchesBruteForceOnStructuredGraphs) {
  const AdjList graphs[] = {
      AdjList(5),  // no edge: one vertex
      testgraphs::path(20),
      testgraphs::cycle(3),
      testgraphs::grid(5, 6),
      testgraphs::clique_union({3, 7, 5, 1, 7}),
      testgraphs::random_tree(30, 5),
      testgraphs::complete(12),
  };
  for (const Setting& setting : kSettings)
    for (const AdjList& adj : graphs)
      EXPECT_EQ(solve_checked(adj, setting.settings, setting.name),
                testgraphs::brute_force_mis(testgraphs::complement(adj)))
          << setting.name << ", " << adj.size() << " vertices";
}

// Larger graphs, sparse and dense, and sparse ones with a planted clique, so
// that both searches and the subproblem tests see real work.
TEST(DirectClique, AgreesWithTheComplementPath) {
  struct Case {
    int n;
    double p;
    int planted;
  };
  const Case cases[] = {{150, 0.05, 0},  {200, 0.1, 8},  {120, 0.3, 0}, {90, 0.5, 0},
                        {80, 0.7, 0},    {60, 0.9, 0},   {300, 0.02, 6}, {100, 0.2, 12}};
  uint32_t seed = 17;
  for (const Case& c : cases) {
    AdjList adj = testgraphs::random_graph(c.n, c.p, seed++);
    for (int i = 0; i < c.planted; ++i)
      for (int j = 0; j < i; ++j) {
        adj[3 * i].push_back(3 * j);
        adj[3 * j].push_back(3 * i);
      }
    adj = testgraphs::normalize(adj);
    clique_solver complement_path(testgraphs::complement(adj));
    const clique_result expected = complement_path.solve();
    ASSERT_EQ(expected.status, clique_status::optimal);
    for (const Setting& setting : kSettings) {
      const std::string what = "n=" + std::to_string(c.n) + " p=" + std::to_string(c.p) + " " + setting.name;
      EXPECT_EQ(solve_checked(adj, setting.settings, what), static_cast<int>(expected.vertices.size()))
          << what;
    }
  }
}

const AdjList kRoundGraphs[] = {
    testgraphs::random_graph(300, 0.06, 5),
    testgraphs::random_graph(90, 0.6, 6),
};

// A search in many small rounds ends with the clique of one search without
// a limit, and so does one interrupted and resumed; an interrupted search
// still holds a valid clique.
TEST(DirectClique, RoundsAndInterruptsEndAsOneSearch) {
  for (const Setting& setting : kSettings)
    for (const AdjList& adj : kRoundGraphs) {
      const compact_graph graph = compact_graph::from_lists(adj);
      direct_clique_search once(graph, setting.settings);
      const clique_result whole = once.solve();
      ASSERT_EQ(whole.status, clique_status::optimal);

      direct_clique_search rounds(graph, setting.settings);
      clique_limits limits;
      clique_result result;
      int calls = 0;
      const int64_t step = std::max<int64_t>(1, whole.effort / 12);
      for (limits.effort_budget = 0;; limits.effort_budget += step, ++calls) {
        if (calls == 3) {
          stop_token stop;
          stop.request();
          clique_limits stopped_limits;
          stopped_limits.stop = &stop;
          const clique_result stopped = rounds.solve(stopped_limits);
          EXPECT_EQ(stopped.status, clique_status::interrupted) << setting.name;
          EXPECT_FALSE(stopped.vertices.empty()) << setting.name;
          EXPECT_TRUE(is_clique(adj, stopped.vertices)) << setting.name;
        }
        result = rounds.solve(limits);
        EXPECT_TRUE(is_clique(adj, result.vertices)) << setting.name;
        if (result.status == clique_status::optimal) break;
        ASSERT_EQ(result.status, clique_status::budget_spent) << setting.name;
      }
      EXPECT_GT(calls, 3) << setting.name << ": too few rounds to test them";
      EXPECT_EQ(result.vertices, whole.vertices) << setting.name;
      EXPECT_EQ(result.effort, whole.effort) << setting.name;
    }
}

TEST(DirectClique, BranchBudgetStopsTheSearch) {
  const compact_graph graph = compact_graph::from_lists(testgraphs::random_graph(70, 0.6, 6));
  direct_clique_search search(graph, {direct_clique_mode::whole, false});
  clique_limits limits;
  limits.branch_budget = 10;
  const clique_result result = search.solve(limits);
  EXPECT_EQ(result.status, clique_status::budget_spent);
  EXPECT_LE(result.branchings, 12);
}

// With a known size the search only looks for a larger clique.
TEST(DirectClique, KnownSizeAsLowerBound) {
  for (const Setting& setting : kSettings)
    for (double p : {0.1, 0.5, 0.9}) {
      const AdjList adj = testgraphs::random_graph(22, p, 41);
      const int optimum = testgraphs::brute_force_mis(testgraphs::complement(adj));
      const compact_graph graph = compact_graph::from_lists(adj);
      clique_limits limits;
      limits.known_size = optimum;
      direct_clique_search none_larger(graph, setting.settings);
      const clique_result proven = none_larger.solve(limits);
      EXPECT_EQ(proven.status, clique_status::optimal);
      EXPECT_TRUE(proven.vertices.empty()) << setting.name << " p=" << p;

      limits.known_size = optimum - 1;
      direct_clique_search one_larger(graph, setting.settings);
      const clique_result found = one_larger.solve(limits);
      EXPECT_EQ(static_cast<int>(found.vertices.size()), optimum) << setting.name << " p=" << p;
      EXPECT_TRUE(is_clique(adj, found.vertices));
    }
}

// Core numbers by the definition: the largest k such that the vertex is in
// the k-core, the subgraph left by removing vertices of degree below k
// again and again.
std::vector<int> cores_by_definition(const AdjList& adj) {
  const int n = static_cast<int>(adj.size());
  std::vector<int> core(n, 0);
  for (int k = 1; k <= n; ++k) {
    std::vector<char> in(n, 1);
    for (bool removed = true; removed;) {
      removed = false;
      for (int v = 0; v < n; ++v) {
        if (!in[v]) continue;
        int degree = 0;
        for (int w : adj[v]) degree += in[w];
        if (degree < k) in[v] = 0, removed = true;
      }
    }
    for (int v = 0; v < n; ++v)
      if (in[v]) core[v] = k;
  }
  return core;
}

TEST(DegeneracyOrder, CoresAndLaterNeighbours) {
  for (double p : {0.05, 0.2, 0.5})
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      const AdjList adj = testgraphs::random_graph(60, p, seed);
      const degeneracy_order order = order_by_degeneracy(compact_graph::from_lists(adj));
      const std::vector<int> core = cores_by_definition(adj);
      ASSERT_EQ(order.size(), 60);
      size_t later_entries = 0;
      for (int p = 0; p < order.size(); ++p) {
        const int v = order.vertex_at[p];
        EXPECT_EQ(order.position_of[v], p);
        EXPECT_EQ(order.core[p], core[v]);
        EXPECT_LE(order.later_count(p), order.core[p]);
        if (p > 0) {
          EXPECT_LE(order.core[p - 1], order.core[p]);
        }
        for (const int* q = order.later_begin(p); q != order.later_end(p); ++q) {
          EXPECT_GT(*q, p);
          EXPECT_TRUE(std::binary_search(adj[v].begin(), adj[v].end(), order.vertex_at[*q]));
        }
        later_entries += order.later_count(p);
      }
      size_t edges = 0;
      for (const auto& list : adj) edges += list.size();
      EXPECT_EQ(2 * later_entries, edges);
    }
}

// The clique solver on a clique instance: lists at one end are enough, and
// inconsistent lists are refused as for independent sets.
TEST(CliqueInput, OneEndListsAndBadInput) {
  clique_solver triangle({{1, 2}, {2}, {}}, clique_input::cliques);
  EXPECT_EQ(triangle.solve().vertices.size(), 3u);
  const AdjList repeated = {{1, 1}, {}};
  const AdjList self_loop = {{0, 1}, {}};
  const AdjList out_of_range = {{1}, {7}};
  for (const AdjList& adj : {repeated, self_loop, out_of_range}) {
    clique_solver solver(adj, clique_input::cliques);
    EXPECT_EQ(solver.solve().status, clique_status::bad_input);
  }
}

}  // namespace
