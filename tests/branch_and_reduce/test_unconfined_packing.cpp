// Unconfined and packing reductions: pinned cases and optimum preservation.

#include <gtest/gtest.h>

#include "search_fixtures.h"

using namespace searchtest;
using enginetest::make_engine;
using testgraphs::from_edges;
using Constraints = std::vector<std::vector<int>>;

TEST(Unconfined, VertexWithAPendantNeighbourGoesIntoTheCover) {
  auto e = make_engine(from_edges(4, {{0, 1}, {0, 2}, {2, 3}}));
  EXPECT_TRUE(e->unconfinedReduction());
  EXPECT_EQ(e->values[0], 1);
  EXPECT_EQ(e->packingConstraints.front(), (std::vector<int>{1, 1, 2}));
}

TEST(Unconfined, PathGrowsSetThroughItsSecondVertex) {
  auto e = make_engine(testgraphs::path(4));
  EXPECT_TRUE(e->unconfinedReduction());
  EXPECT_EQ(e->values[0], 1);
  EXPECT_EQ(e->packingConstraints.front(), (std::vector<int>{1, 1}));
  // Below the packing level no constraint is written.
  auto f = make_engine(testgraphs::path(4));
  f->REDUCTION = 2;
  EXPECT_TRUE(f->unconfinedReduction());
  EXPECT_EQ(f->values[0], 1);
  EXPECT_TRUE(f->packingConstraints.empty());
}

TEST(Unconfined, TwoTwinsOfTheGrownSetReplaceIt) {
  // v = 0, S grows by 3 through 1; 1 and 2 both see exactly {0, 3}.
  const std::vector<std::pair<int, int>> edges = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4},
                                                  {3, 5}, {4, 6}, {4, 7}, {5, 6}, {5, 7}};
  auto e = make_engine(from_edges(8, edges));
  e->unconfinedReduction();
  EXPECT_EQ(e->values[0], 1);
  // Adjacent twins do not count.
  auto withEdge = edges;
  withEdge.push_back({1, 2});
  auto f = make_engine(from_edges(8, withEdge));
  f->unconfinedReduction();
  EXPECT_EQ(f->values[0], -1);
  // Three vertices 1, 2, 8 with the pair {0, 3}: 1 sees both others, but 2
  // and 8 are not adjacent, which is enough; with 2-8 too, nothing is.
  auto three = withEdge;
  for (std::pair<int, int> edge : {std::pair<int, int>{0, 8}, {3, 8}, {1, 8}}) three.push_back(edge);
  auto g = make_engine(from_edges(9, three));
  g->unconfinedReduction();
  EXPECT_EQ(g->values[0], 1);
  three.push_back({2, 8});
  auto h = make_engine(from_edges(9, three));
  h->unconfinedReduction();
  EXPECT_EQ(h->values[0], -1);
}

struct PackingCase {
  const char* name;
  int n;
  std::vector<std::pair<int, int>> edges;
  std::vector<int> inCover;  // decided with set(v, 1) first
  Constraints constraints;
  int result;
  std::vector<int> values;   // expected values afterwards (empty: unchanged)
};

void PrintTo(const PackingCase& c, std::ostream* os) { *os << c.name; }

class Packing : public ::testing::TestWithParam<PackingCase> {};

TEST_P(Packing, Case) {
  const PackingCase& c = GetParam();
  auto e = make_engine(from_edges(c.n, c.edges));
  for (int v : c.inCover) e->set(v, 1);
  e->packingConstraints = c.constraints;
  const std::vector<int> before = e->values;
  EXPECT_EQ(e->packingReduction(), c.result);
  EXPECT_EQ(e->values, c.values.empty() ? before : c.values);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Packing, ::testing::Values(
    PackingCase{"MemberAlreadyInCover", 2, {{0, 1}}, {0}, {{1, 0}}, -1, {}},
    // 0 in the cover leaves 1 for the set; 3 then sees only 1 and needs 4,
    // which in turn forces 6 through 5 (constraints appended on the way).
    PackingCase{"LastFreeMemberJoinsTheSet", 7, {{0, 2}, {1, 3}, {3, 4}, {4, 5}, {5, 6}}, {0},
                {{1, 0, 1}}, 1, {1, 0, -1, 1, 0, 1, 0}},
    PackingCase{"MembersThatMustJoinAreAdjacent", 3, {{1, 2}}, {}, {{2, 1, 2}}, -1, {}},
    PackingCase{"EmptyConstraintWithPositiveK", 2, {{0, 1}}, {}, {{1}}, -1, {}},
    PackingCase{"EmptyConstraintWithZeroK", 2, {{0, 1}}, {}, {{0}}, 0, {}},
    PackingCase{"SatisfiableLeavesAllOpen", 4, {{0, 1}, {2, 3}}, {}, {{1, 0, 2}}, 0, {}},
    // 0 in the set would cover all three members of [1, 1, 2, 3].
    PackingCase{"NeighbourOfTooManyMembersGoesIntoTheCover", 4, {{0, 1}, {0, 2}, {0, 3}}, {},
                {{1, 1, 2, 3}}, 1, {1, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PackingReduction, NeighbourInCoverLeavesAConstraintOnItsNeighbours) {
  auto e = make_engine(from_edges(4, {{0, 1}, {0, 2}, {0, 3}}));
  e->packingConstraints = {{1, 1, 2, 3}};
  e->packingReduction();
  EXPECT_EQ(e->packingConstraints.back(), (std::vector<int>{2, 1, 2, 3}));
}

// A constraint met at one node is recognised there by its members in the
// set; after a restore that takes them back it must be read again in full.
TEST(PackingReduction, ConstraintMetBeforeARestoreIsReadAgain) {
  for (int k : {1, 2}) {
    // Members 0..3, each on its own path x - x+4 - x+8.
    auto e = make_engine(from_edges(
        12, {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {7, 11}}));
    e->packingConstraints = {{k, 0, 1, 2, 3}};
    const int start = e->undecidedCount;
    for (int x = 0; x < k; ++x) e->set(x, 0);
    EXPECT_EQ(e->packingReduction(), 0) << "k=" << k;
    e->restore(start);
    // The members that met it now go into the cover, leaving the last
    // 4 - k members exactly enough: they join the set.
    for (int x = 0; x < 4 - k; ++x) e->set(x, 1);
    EXPECT_EQ(e->packingReduction(), 1) << "k=" << k;
    for (int x = 4 - k; x < 4; ++x) EXPECT_EQ(e->values[x], 0) << "k=" << k << " x=" << x;
  }
}

TEST(PackingReduction, MembersRemovedByRecordsAreReadThroughTheLift) {
  // Fold 0 (neighbours 1, 2) into 1; with 1 in the cover the lift puts 2
  // into the cover too, which violates [1, 2].
  auto e = make_engine(from_edges(5, {{0, 1}, {0, 2}, {1, 3}, {2, 4}}));
  e->compute_fold({0}, {1, 2});
  e->set(1, 1);
  e->packingConstraints = {{1, 2}};
  EXPECT_EQ(e->packingReduction(), -1);
}

TEST(PackingReduction, InfeasibleNodeMakesReduceReturnTrueSilently) {
  auto e = make_engine(testgraphs::cycle(7));
  e->debug = 2;
  e->set(0, 1);
  e->packingConstraints = {{1, 0}};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(e->reduce());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// One pass of the unconfined rule keeps the optimum on random graphs.
TEST(Unconfined, KeepsTheOptimum) {
  int changed = 0;
  for (int n : {6, 10, 15, 20})
    for (double p : {0.1, 0.2, 0.3, 0.5})
      for (uint32_t seed = 1; seed <= 5; ++seed) {
        const AdjList adj = testgraphs::random_graph(n, p, seed * 7 + n);
        auto e = make_engine(adj);
        changed += e->unconfinedReduction();
        EXPECT_EQ(optimum_error(adj, *e), "") << "n=" << n << " p=" << p << " seed=" << seed;
      }
  EXPECT_GT(changed, 20);
}

// The rule on adjacency rows scans a vertex's list instead of its row when
// the list is the shorter; it must decide exactly what the rule on the
// lists decides. Sparse graphs of a few hundred vertices with a few hubs,
// so that both scans occur, after every one of a series of decisions.
TEST(Unconfined, RowsAndListsDecideAlike) {
  int fired = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const int n = 200 + 40 * static_cast<int>(seed);
    AdjList adj = testgraphs::random_graph(n, 2.5 / n, seed);
    std::mt19937 rng(seed);
    for (int hub = 0; hub < 6; ++hub)
      for (int i = 0; i < 40; ++i) {
        const int u = static_cast<int>(rng() % n);
        if (u == hub) continue;
        adj[hub].push_back(u);
        adj[u].push_back(hub);
      }
    adj = testgraphs::normalize(adj);
    auto rows = make_engine(adj);
    auto lists = make_engine(adj);
    ASSERT_TRUE(rows->denseRows);
    lists->denseRows = false;
    for (int step = 0; step < 12 && rows->undecidedCount > 0; ++step) {
      fired += rows->unconfinedReduction();
      lists->unconfinedReduction();
      ASSERT_EQ(rows->values, lists->values) << "seed " << seed << " step " << step;
      int v = static_cast<int>(rng() % n);
      while (rows->values[v] >= 0) v = (v + 1) % n;
      const int value = static_cast<int>(rng() % 2);
      rows->set(v, value);
      lists->set(v, value);
    }
  }
  EXPECT_GT(fired, 20);
}

// The rule on the rows keeps what it found about each vertex's outside
// neighbours from one examination to the next, across restores and
// replaced lists; whatever it kept must leave it deciding exactly what the
// rule on the lists decides. The engines decide, fold, reduce to fixed
// points and go back to earlier states in step (undone folds give lists
// back that lost neighbours), and the rule runs between.
TEST(Unconfined, RowsAndListsDecideAlikeThroughRestoresAndFolds) {
  int fired = 0, restores = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    const int n = 40 + static_cast<int>(seed % 7) * 10;
    const AdjList adj = testgraphs::random_graph(n, 3.0 / n, seed * 13);
    auto rows = make_engine(adj);
    auto lists = make_engine(adj);
    ASSERT_TRUE(rows->denseRows);
    lists->denseRows = false;
    std::mt19937 rng(seed);
    std::vector<int> saved;
    for (int step = 0; step < 60; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
      const int action = static_cast<int>(rng() % 5);
      if (action == 0 && rows->undecidedCount > 0) {
        int v = static_cast<int>(rng() % n);
        while (rows->values[v] >= 0) v = (v + 1) % n;
        const int value = static_cast<int>(rng() % 2);
        saved.push_back(rows->undecidedCount);
        rows->set(v, value);
        lists->set(v, value);
      } else if (action == 1) {
        rows->fold2Reduction();
        lists->fold2Reduction();
      } else if (action == 2 && !saved.empty()) {
        const size_t at = rng() % saved.size();
        rows->restore(saved[at]);
        lists->restore(saved[at]);
        saved.resize(at);
        restores++;
      } else if (action == 3) {
        saved.push_back(rows->undecidedCount);
        rows->reduce();
        lists->reduce();
      }
      ASSERT_EQ(rows->values, lists->values);
      fired += rows->unconfinedReduction();
      lists->unconfinedReduction();
      ASSERT_EQ(rows->values, lists->values);
      // The sets S grown around the confined vertices, finer than the
      // decisions: each is entered in the watchers of its members.
      ASSERT_EQ(rows->unconfinedWatchers, lists->unconfinedWatchers);
    }
  }
  EXPECT_GT(fired, 20);
  EXPECT_GT(restores, 50);
}
