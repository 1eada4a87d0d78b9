// The clique answer, on the graph as given and through the complement: on
// random graphs (with isolated vertices, none or all edges) the clique
// found must be a clique, maximal, and as large as brute force on the
// complement says, for the direct search and for the complement path with
// the real solver and with an exhaustive stand-in; an interrupted search
// still answers a clique; the checks must catch a set that is no clique and
// a clique that can grow.

#include <gtest/gtest.h>

#include "solver/maximum_clique.h"
#include "solver/minimum_cover.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

MISAnswer exhaustive(const compact_graph& graph, MISConfig&, solve_context&) {
  const int n = graph.node_count();
  MISAnswer best;
  best.independent_set.assign(n, false);
  int best_size = -1;
  for (unsigned s = 0; s < (1u << n); ++s) {
    bool independent = true;
    for (int v = 0; v < n && independent; ++v)
      for (const int* u = graph.begin(v); u != graph.end(v); ++u)
        if ((s >> v & 1) && (s >> *u & 1)) independent = false;
    if (independent && __builtin_popcount(s) > best_size) {
      best_size = __builtin_popcount(s);
      for (int v = 0; v < n; ++v) best.independent_set[v] = s >> v & 1;
    }
  }
  return best;
}

TEST(MaximumClique, MatchesBruteForceOnTheComplement) {
  int seed = 0;
  for (int n : {0, 1, 2, 5, 9, 13, 16})
    for (double p : {0.0, 0.25, 0.5, 0.8, 1.0}) {
      AdjList adj = testgraphs::random_graph(n, p, 300 + seed++);
      if (n > 3) {  // with an isolated vertex
        adj[n - 1].clear();
        for (auto& list : adj) list.erase(std::remove(list.begin(), list.end(), n - 1), list.end());
      }
      const compact_graph graph = compact_graph::from_lists(adj);
      const int expected = n == 0 ? 0 : testgraphs::brute_force_mis(testgraphs::complement(adj));
      solve_context direct;
      std::vector<MISAnswer> answers{solve_clique(graph, direct)};
      for (CliqueSubsolver solve : {exhaustive, solve_minimum_cover}) {
        MISConfig config;
        solve_context context;
        answers.push_back(solve_clique_through_complement(graph, config, context, solve));
      }
      for (const MISAnswer& answer : answers) {
        ASSERT_EQ(answer.end, MISAnswer::End::Optimal);
        EXPECT_TRUE(is_clique(graph, answer.independent_set)) << n << " " << p;
        EXPECT_EQ(find_clique_extension(graph, answer.independent_set), -1) << n << " " << p;
        EXPECT_EQ(std::count(answer.independent_set.begin(), answer.independent_set.end(), true), expected)
            << n << " " << p;
      }
    }
}

TEST(MaximumClique, InterruptedSearchAnswersAClique) {
  const AdjList adj = testgraphs::random_graph(120, 0.7, 3);
  const compact_graph graph = compact_graph::from_lists(adj);
  solve_context context;
  context.stop.request();
  const MISAnswer stopped = solve_clique(graph, context);
  EXPECT_EQ(stopped.end, MISAnswer::End::Interrupted);
  EXPECT_GT(std::count(stopped.independent_set.begin(), stopped.independent_set.end(), true), 0);
  EXPECT_TRUE(is_clique(graph, stopped.independent_set));
}

TEST(MaximumClique, ChecksCatchANonCliqueAndAGrowableOne) {
  // A triangle 0-1-2 with a pendant 3 on 2.
  const compact_graph graph = compact_graph::from_lists({{1, 2}, {0, 2}, {0, 1, 3}, {2}});
  EXPECT_FALSE(is_clique(graph, {true, false, false, true}));
  EXPECT_TRUE(is_clique(graph, {true, true, false, false}));
  EXPECT_EQ(find_clique_extension(graph, {true, true, false, false}), 2);
  EXPECT_EQ(find_clique_extension(graph, {true, true, true, false}), -1);
  EXPECT_EQ(find_clique_extension(graph, {false, false, false, false}), 0);
}

}  // namespace
