// The weighted reductions and the weighted branch-and-reduce search.

#include <gtest/gtest.h>

#include <limits>

#include "branch_and_reduce/weighted_bounds.h"
#include "branch_and_reduce/weighted_reducer.h"
#include "branch_and_reduce/weighted_search.h"
#include "support/timer.h"
#include "test_graphs.h"
#include "weighted_graphs.h"

using namespace testgraphs;

namespace {

weighted_rules only(bool weighted_rules::*rule) {
  weighted_rules none{false, false, false, false, false};
  none.*rule = true;
  return none;
}

struct reduced {
  int kernel;
  int64_t offset;
  AdjList kernel_lists;
  Weights kernel_weights;
};

// Reduces with `rules`, solves the kernel by brute force, lifts, and checks
// that the lifted set is independent and weighs the graph's optimum.
reduced reduce_and_check(const AdjList& adj, const Weights& w, const weighted_rules& rules) {
  AdjList lists = adj;
  weighted_reducer reducer(lists, w);
  reducer.reduce(rules);
  std::vector<int> kernel_to_graph;
  reduced r{reducer.kernel_vertices(), reducer.offset(), reducer.kernel_lists(kernel_to_graph), {}};
  r.kernel_weights = reducer.kernel_weights(kernel_to_graph);
  const int64_t optimum = brute_force_mwis(adj, w);
  EXPECT_EQ(r.offset + brute_force_mwis(r.kernel_lists, r.kernel_weights), optimum);

  // A best kernel set, by the search without reductions, lifted.
  weighted_branch_and_reduce plain(r.kernel_lists, r.kernel_weights);
  plain.rules = weighted_rules{false, false, false, false, false};
  timer clock;
  SearchBudget budget(clock, std::numeric_limits<double>::infinity());
  std::vector<bool> set(adj.size(), false);
  if (plain.solve(-1, budget))
    for (size_t i = 0; i < kernel_to_graph.size(); ++i) set[kernel_to_graph[i]] = plain.best_set()[i];
  reducer.lift(set);
  EXPECT_TRUE(is_independent(adj, set));
  EXPECT_EQ(set_weight(w, set), optimum);
  return r;
}

struct rule_fixture {
  const char* name;
  bool weighted_rules::*rule;
  AdjList adj;
  Weights weights;
  int kernel;  // vertices left by the rule alone
};

}  // namespace

// Each rule alone on a graph where it applies: the kernel it leaves, and
// the optimum kept.
TEST(WeightedReductions, EachRuleRemovesItsCase) {
  const std::vector<rule_fixture> fixtures = {
      // A star whose centre outweighs its leaves: the centre is taken.
      {"neighbourhood removal", &weighted_rules::neighbourhood, from_edges(4, {{0, 1}, {0, 2}, {0, 3}}),
       {10, 3, 3, 3}, 0},
      // A triangle with a pendant 3 on vertex 0: 3 is simplicial (light),
      // pays into 0, and the triangle {0, 1, 2} is simplicial in turn.
      {"simplicial", &weighted_rules::simplicial, from_edges(4, {{0, 1}, {1, 2}, {0, 2}, {0, 3}}),
       {5, 4, 4, 2}, 0},
      // A 4-cycle 0-1-2-3 with the chord 0-2 and a pendant 4 on 1: N[3]
      // lies inside N[0] and N[2], and 3 weighs more than both, which go;
      // then 1 and 4 dominate each other, and one of them goes.
      {"domination", &weighted_rules::domination, from_edges(5, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 4}}),
       {2, 9, 2, 3, 9}, 2},
      // 0 and 1 see exactly 2, 3 and 4, which see exactly 0, 1 and 5: both
      // groups merge, and then 5 and the merged 0 are twins too.
      {"twins", &weighted_rules::twins,
       from_edges(6, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}}), {1, 1, 1, 1, 1, 1}, 2},
      // A heavy vertex against three light ones on an even cycle with
      // a chord the LP decides completely.
      {"lp", &weighted_rules::lp, from_edges(4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}}), {1, 5, 4, 4}, 0},
  };
  for (const rule_fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    const reduced r = reduce_and_check(f.adj, f.weights, only(f.rule));
    EXPECT_EQ(r.kernel, f.kernel);
  }
}

// Every rule alone and all together, on random graphs of every weight
// shape: the optimum is kept and lifting gives a best set.
TEST(WeightedReductions, KeepTheOptimumOnRandomGraphs) {
  const std::vector<weighted_rules> rule_sets = {
      only(&weighted_rules::neighbourhood), only(&weighted_rules::simplicial), only(&weighted_rules::domination),
      only(&weighted_rules::twins),         only(&weighted_rules::lp),         weighted_rules{}};
  for (uint32_t seed = 0; seed < 120; ++seed) {
    const int n = 4 + static_cast<int>(seed % 17);
    const double p = 0.1 + 0.08 * (seed % 9);
    const AdjList adj = random_graph(n, p, seed);
    const Weights w = random_weights(n, static_cast<weight_shape>(seed % 4), seed * 7 + 1);
    for (const weighted_rules& rules : rule_sets) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      reduce_and_check(adj, w, rules);
    }
  }
}

TEST(WeightedBounds, BoundEverySet) {
  for (uint32_t seed = 0; seed < 60; ++seed) {
    const int n = 5 + static_cast<int>(seed % 15);
    const AdjList adj = random_graph(n, 0.2 + 0.1 * (seed % 7), seed);
    const Weights w = random_weights(n, static_cast<weight_shape>(seed % 3), seed);
    long long work = 0;
    const int64_t optimum = brute_force_mwis(adj, w);
    EXPECT_GE(clique_cover_bound(adj, w, work), optimum);
    EXPECT_GE(clique_lp_bound(adj, w, {}, work), optimum);
  }
  // Disjoint cliques: the bound is exact, the heaviest vertex of each.
  long long work = 0;
  EXPECT_EQ(clique_cover_bound(clique_union({3, 2, 4}), {1, 7, 2, 5, 5, 1, 1, 9, 1}, work), 7 + 5 + 9);
  // Two triangles joined by an edge, all weights 4: the LP alone allows
  // 12, the triangles' charges 8, the optimum.
  const AdjList triangles = from_edges(6, {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}, {3, 5}, {2, 3}});
  EXPECT_EQ(clique_lp_bound(triangles, Weights(6, 4), {}, work), 8);
}

namespace {

int64_t search_weight(const AdjList& adj, const Weights& w, const weighted_rules& rules, bool clique_bound,
                      std::vector<bool>& set) {
  weighted_branch_and_reduce search(adj, w);
  search.rules = rules;
  search.use_clique_cover_bound = clique_bound;
  timer clock;
  SearchBudget budget(clock, std::numeric_limits<double>::infinity());
  if (!search.solve(-1, budget)) return -1;
  set = search.best_set();
  EXPECT_LE(search.best_weight(), search.root_upper_bound());
  return search.best_weight();
}

}  // namespace

TEST(WeightedSearch, MatchesBruteForce) {
  for (uint32_t seed = 0; seed < 150; ++seed) {
    const int n = 5 + static_cast<int>(seed % 26);
    const AdjList adj = random_graph(n, 0.05 + 0.05 * (seed % 10), seed + 1000);
    const Weights w = random_weights(n, static_cast<weight_shape>(seed % 4), seed);
    const int64_t optimum = brute_force_mwis(adj, w);
    for (int variant = 0; variant < 3; ++variant) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " variant " + std::to_string(variant));
      weighted_rules rules;
      if (variant == 1) rules = weighted_rules{false, false, false, false, false};
      std::vector<bool> set;
      EXPECT_EQ(search_weight(adj, w, rules, variant != 2, set), optimum);
      EXPECT_TRUE(is_independent(adj, set));
      EXPECT_EQ(set_weight(w, set), optimum);
    }
  }
}

// A threshold at the optimum: no heavier set, which the search proves.
TEST(WeightedSearch, ProvesThatNoSetIsHeavier) {
  const AdjList adj = random_graph(24, 0.2, 5);
  const Weights w = random_weights(24, weight_shape::Uniform, 5);
  const int64_t optimum = brute_force_mwis(adj, w);
  weighted_branch_and_reduce search(adj, w);
  timer clock;
  SearchBudget budget(clock, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(search.solve(optimum, budget));
  EXPECT_FALSE(budget.stopped());
  EXPECT_TRUE(search.solve(optimum - 1, budget));
  EXPECT_EQ(search.best_weight(), optimum);
}

// Weight 1 everywhere: the weighted search finds sets of the size of the
// unweighted optimum.
TEST(WeightedSearch, UnitWeightsGiveMaximumSets) {
  for (uint32_t seed = 0; seed < 40; ++seed) {
    const int n = 10 + static_cast<int>(seed % 30);
    const AdjList adj = random_graph(n, 0.1 + 0.02 * (seed % 10), seed + 77);
    std::vector<bool> set;
    EXPECT_EQ(search_weight(adj, Weights(n, 1), weighted_rules{}, true, set), brute_force_mis(adj));
  }
}
