// The local reductions and the LP reduction: the small cases that pin their
// behaviour, and a property suite that runs every rule alone to a fixed
// point on seeded random graphs and checks the optimum survives.

#include <gtest/gtest.h>

#include <functional>

#include "engine_fixtures.h"

using namespace enginetest;
using testgraphs::from_edges;

TEST(EngineDeg1, PathOfThreeTakesLastPushedFirst) {
  auto e = make_engine(testgraphs::path(3));  // a=0, b=1, c=2
  EXPECT_TRUE(e->deg1Reduction());
  EXPECT_EQ(e->values, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(e->coverSize, 1);
  // c first, then b, then a.
  EXPECT_EQ(e->trail[2], 2);
  EXPECT_EQ(e->trail[1], 1);
  EXPECT_EQ(e->trail[0], 0);
}

TEST(EngineDeg1, IsolatedVertexJoinsTheSetForFree) {
  auto e = make_engine(from_edges(4, {{1, 2}, {2, 3}, {1, 3}}));
  EXPECT_TRUE(e->deg1Reduction());
  EXPECT_EQ(e->values[0], 0);
  EXPECT_EQ(e->coverSize, 0);
  EXPECT_EQ(e->undecidedCount, 3);
  EXPECT_FALSE(e->deg1Reduction());
}

TEST(EngineDeg1, SolvesTreesAfterEarlierDecisions) {
  // A decision before the call makes the degrees come from list scans.
  auto e = make_engine(testgraphs::random_tree(30, 7));
  e->set(0, 1);
  e->deg1Reduction();
  EXPECT_EQ(e->undecidedCount, 0);
  AdjList g = testgraphs::random_tree(30, 7);
  const int opt = 30 - testgraphs::brute_force_mis(g);
  // Forcing 0 into the cover can cost at most one vertex.
  EXPECT_LE(e->coverSize, opt + 1);
  EXPECT_GE(e->coverSize, opt);
}

TEST(EngineDominate, VertexDominatingANeighbourGoesIntoTheCover) {
  auto e = make_engine(testgraphs::path(3));
  EXPECT_TRUE(e->dominateReduction());
  EXPECT_EQ(e->values, (std::vector<int>{-1, 1, -1}));
  EXPECT_EQ(e->coverSize, 1);
  EXPECT_FALSE(e->dominateReduction());
}

TEST(EngineDominate, CycleHasNoDominance) {
  auto e = make_engine(testgraphs::cycle(5));
  EXPECT_FALSE(e->dominateReduction());
}

TEST(EngineFold2, TriangleIsDecidedWithoutFold) {
  auto e = make_engine(testgraphs::complete(3));
  EXPECT_TRUE(e->fold2Reduction());
  EXPECT_EQ(e->values, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(e->modCount, 0);
}

TEST(EngineFold2, FoldsIntoTheFirstNeighbour) {
  // v=0 with neighbours a=1, b=2; both have two more neighbours, so the
  // representative ends with degree 4 and nothing else folds.
  const AdjList g =
      from_edges(7, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {3, 4}, {5, 6}, {3, 5}});
  auto e = make_engine(g);
  EXPECT_TRUE(e->fold2Reduction());
  ASSERT_GE(e->modCount, 1);
  EXPECT_EQ(e->modStack[0]->rewritten[0], 1);
  EXPECT_EQ(e->modStack[0]->removed, (std::vector<int>{0, 2}));
  EXPECT_EQ(e->values[0], 2);
  EXPECT_EQ(e->values[2], 2);
  EXPECT_EQ(e->adj[1], (std::vector<int>{3, 4, 5, 6}));
  EXPECT_EQ(e->adj[5], (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(e->modStack[0]->coverDelta, 1);
}

TEST(EngineTwin, IndependentNeighbourhoodFoldsBothTwins) {
  // Twins 0 and 4 over {1, 2, 3}; the neighbours have private neighbours.
  const AdjList g = from_edges(
      8, {{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {4, 3}, {1, 5}, {2, 6}, {3, 7}, {5, 6}, {6, 7}});
  auto e = make_engine(g);
  const State before = snapshot(*e);
  EXPECT_TRUE(e->twinReduction());
  ASSERT_EQ(e->modCount, 1);
  EXPECT_EQ(e->modStack[0]->removed, (std::vector<int>{0, 4, 2, 3}));
  EXPECT_EQ(e->modStack[0]->coverDelta, 2);
  EXPECT_EQ(e->adj[1], (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(e->coverSize, 2);
  e->restore(before.undecidedCount);
  EXPECT_EQ(snapshot(*e), before);
}

TEST(EngineTwin, EdgeAmongNeighboursTakesBothTwins) {
  const AdjList g = from_edges(
      8, {{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {4, 3}, {1, 2}, {1, 5}, {2, 6}, {3, 7}});
  auto e = make_engine(g);
  EXPECT_TRUE(e->twinReduction());
  EXPECT_EQ(e->modCount, 0);
  EXPECT_EQ(e->values[0], 0);
  EXPECT_EQ(e->values[4], 0);
  EXPECT_EQ(e->values[1], 1);
  EXPECT_EQ(e->values[2], 1);
  EXPECT_EQ(e->values[3], 1);
  EXPECT_EQ(e->coverSize, 3);
}

TEST(EngineTwin, CommonNeighbourOfDegreeFourIsNoTwin) {
  const AdjList g = from_edges(6, {{0, 1}, {0, 2}, {0, 3}, {4, 1}, {4, 2}, {4, 3}, {4, 5}});
  auto e = make_engine(g);
  EXPECT_FALSE(e->twinReduction());
  EXPECT_EQ(e->undecidedCount, 6);
}

TEST(EngineLP, StarLeavesJoinTheSet) {
  auto e = make_engine(from_edges(4, {{0, 1}, {0, 2}, {0, 3}}));
  EXPECT_TRUE(e->lpReduction());
  EXPECT_EQ(e->values, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(e->coverSize, 1);
}

TEST(EngineLP, CycleIsAllHalfAndStable) {
  auto e = make_engine(testgraphs::cycle(7));
  EXPECT_FALSE(e->lpReduction());
  EXPECT_EQ(e->undecidedCount, 7);
  const std::vector<int> in = e->in, out = e->out;
  EXPECT_FALSE(e->lpReduction());
  EXPECT_EQ(e->in, in);
  EXPECT_EQ(e->out, out);
  bool consistent;
  EXPECT_EQ(engine_matching_size(*e, &consistent), 7);
  EXPECT_TRUE(consistent);
}

TEST(EngineLP, AllDecidedReturnsAtOnce) {
  auto e = make_engine(testgraphs::path(2));
  e->set(0, 0);
  EXPECT_FALSE(e->lpReduction());
}

TEST(EngineLP, PairsLosingOneEndAreDroppedBothEndsKept) {
  auto e = make_engine(testgraphs::cycle(6));
  e->updateLP();
  const int partner = e->out[0];
  ASSERT_GE(partner, 0);
  // Decide both ends of the pair at 2: that pair must survive untouched.
  const int two = 2, twoPartner = e->out[2];
  ASSERT_NE(twoPartner, 0);
  ASSERT_NE(twoPartner, partner);
  e->set(two, 1);
  e->set(twoPartner, 1);
  e->set(0, 1);  // only one end of 0's pair decided
  if (e->values[partner] >= 0) GTEST_SKIP() << "fixture assumption broken";
  e->updateLP();
  EXPECT_EQ(e->out[two], twoPartner);
  EXPECT_NE(e->in[partner], 0);
  bool consistent;
  EXPECT_EQ(engine_matching_size(*e, &consistent), double_cover_matching_size(*e));
  EXPECT_TRUE(consistent);
}

// A search out of time leaves the LP at once, deciding nothing from a
// matching that is not maximum; the next call without a limit completes it.
TEST(EngineLP, StopsForTheTimeLimitWithoutDeciding) {
  const AdjList g = testgraphs::random_graph(40, 0.08, 3);
  auto fresh = make_engine(g);
  ASSERT_TRUE(fresh->lpReduction());
  auto e = make_engine(g);
  timer clock;
  SearchBudget spent(clock, 0.0);
  e->budget = &spent;
  EXPECT_FALSE(e->lpReduction());
  EXPECT_EQ(e->undecidedCount, 40);
  EXPECT_EQ(spent.cause(), TerminationCause::TimeLimit);
  e->budget = nullptr;
  EXPECT_TRUE(e->lpReduction());
  EXPECT_EQ(e->values, fresh->values);
  bool consistent;
  EXPECT_EQ(engine_matching_size(*e, &consistent), double_cover_matching_size(*e));
  EXPECT_TRUE(consistent);
}

// The warm-started matching stays maximum through decisions, folds and undo.
TEST(EngineLP, MatchingStaysMaximumUnderChanges) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const AdjList g = testgraphs::random_graph(30, 0.12, seed);
    auto e = make_engine(g);
    std::mt19937 rng(seed);
    std::vector<int> saved;
    for (int step = 0; step < 12 && e->undecidedCount > 0; ++step) {
      e->updateLP();
      bool consistent;
      ASSERT_EQ(engine_matching_size(*e, &consistent), double_cover_matching_size(*e))
          << "seed " << seed << " step " << step;
      ASSERT_TRUE(consistent) << "seed " << seed;
      const int action = rng() % 3;
      if (action == 2 && !saved.empty()) {
        e->restore(saved.back());
        saved.pop_back();
        continue;
      }
      saved.push_back(e->undecidedCount);
      int v = rng() % 30;
      while (e->values[v] >= 0) v = (v + 1) % 30;
      if (action == 0)
        e->set(v, static_cast<int>(rng() % 2));
      else
        e->fold2Reduction();
    }
  }
}

// One rule, run alone to a fixed point, must not lose the optimum: the
// cover it commits to plus an optimal cover of what is left equals an
// optimal cover of the input, and the lifted completion is a maximum set.
struct RuleCase {
  const char* name;
  std::function<bool(branch_and_reduce_algorithm&)> apply;
};

class EngineRuleProperty : public testing::TestWithParam<RuleCase> {};

static void check_rule_keeps_optimum(const RuleCase& rule, const AdjList& g,
                                     const std::string& label) {
  const int n = static_cast<int>(g.size());
  auto e = make_engine(g);
  const State start = snapshot(*e);
  while (rule.apply(*e)) {
  }
  // Kernel in engine numbering.
  AdjList kernel(n);
  std::vector<int> kernelVertices;
  for (int v = 0; v < n; ++v) {
    if (e->values[v] != -1) continue;
    kernelVertices.push_back(v);
    for (int u : e->adj[v]) {
      if (e->values[u] == -1) kernel[v].push_back(u);
      ASSERT_NE(e->values[u], 0) << label << ": undecided " << v << " next to set vertex " << u;
    }
  }
  for (int v = 0; v < n; ++v) {
    if (e->values[v] != 0) continue;
    for (int u : e->adj[v]) ASSERT_NE(e->values[u], 0) << label;
  }
  const std::vector<bool> kernelSet = brute_force_set(kernel);
  std::vector<bool> is(n, false);
  int kernelOpt = 0;
  for (int v : kernelVertices)
    if (kernelSet[v]) is[v] = true, kernelOpt++;
  const int k = static_cast<int>(kernelVertices.size());
  const int opt = testgraphs::brute_force_mis(g);
  EXPECT_EQ(e->coverSize + (k - kernelOpt), n - opt) << label;
  e->extend_finer_is(is);
  EXPECT_TRUE(testgraphs::is_independent(g, is)) << label;
  EXPECT_EQ(testgraphs::set_size(is), opt) << label;
  e->restore(start.undecidedCount);
  EXPECT_EQ(snapshot(*e), start) << label;
}

TEST_P(EngineRuleProperty, KeepsTheOptimumOnRandomGraphs) {
  const RuleCase& rule = GetParam();
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const double p = 0.05 + 0.3 * ((seed * 7) % 10) / 10.0;
    check_rule_keeps_optimum(rule, testgraphs::random_graph(14 + seed % 10, p, seed),
                             std::string(rule.name) + " seed " + std::to_string(seed));
  }
  check_rule_keeps_optimum(rule, testgraphs::grid(4, 5), std::string(rule.name) + " grid");
  check_rule_keeps_optimum(rule, testgraphs::cycle(11), std::string(rule.name) + " cycle");
  check_rule_keeps_optimum(rule, testgraphs::clique_union({1, 2, 3, 4, 5}),
                           std::string(rule.name) + " cliques");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EngineRuleProperty,
    testing::Values(RuleCase{"deg1", [](branch_and_reduce_algorithm& e) { return e.deg1Reduction(); }},
                    RuleCase{"dominate",
                             [](branch_and_reduce_algorithm& e) { return e.dominateReduction(); }},
                    RuleCase{"lp", [](branch_and_reduce_algorithm& e) { return e.lpReduction(); }},
                    RuleCase{"fold2",
                             [](branch_and_reduce_algorithm& e) { return e.fold2Reduction(); }},
                    RuleCase{"twin",
                             [](branch_and_reduce_algorithm& e) { return e.twinReduction(); }}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });
