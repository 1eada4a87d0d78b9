// Funnel and desk reductions and the alternative rewrite.

#include <gtest/gtest.h>

#include <random>

#include "search_fixtures.h"

using namespace searchtest;
using enginetest::make_engine;
using testgraphs::from_edges;

namespace {

bool adjacent(const branch_and_reduce_algorithm& e, int u, int v) {
  return std::binary_search(e.adj[u].begin(), e.adj[u].end(), v);
}

// Every list sorted, without repeats, and every undecided edge stored at
// both ends.
std::string list_form_error(const branch_and_reduce_algorithm& e) {
  for (int v = 0; v < e.vertexCount; ++v) {
    const auto& l = e.adj[v];
    for (size_t i = 1; i < l.size(); ++i)
      if (l[i - 1] >= l[i]) return "list of " + std::to_string(v) + " not strictly sorted";
    if (e.values[v] >= 0) continue;
    for (int u : l)
      if (e.values[u] < 0 && !adjacent(e, u, v))
        return "edge " + std::to_string(v) + "-" + std::to_string(u) + " only at one end";
  }
  return "";
}

// v = 0 with neighbours a = 1, x = 2, y = 3: x-y and a-x adjacent, a-y not,
// so N(v) \ {y} is a clique. y and a have further neighbours.
AdjList funnel_graph() {
  return from_edges(8, {{0, 1}, {0, 2}, {0, 3}, {2, 3}, {1, 2}, {1, 4}, {3, 5}, {3, 6}, {5, 7}});
}

// Chordless four-cycle v-a-b-c = 0-1-2-3, each with one outside neighbour.
AdjList desk_graph() {
  return from_edges(8, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5}, {2, 6}, {3, 7}});
}

// A random graph with a planted four-cycle whose vertices get one or two
// random outside neighbours each, so that desks occur now and then.
AdjList with_planted_cycle(int n, double avg, uint32_t seed) {
  AdjList adj = testgraphs::random_graph(n, avg / (n - 1), seed);
  std::mt19937 rng(seed);
  const int base = n;
  adj.resize(n + 4);
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < 4; ++i) {
    edges.push_back({base + i, base + (i + 1) % 4});
    const int outside = 1 + static_cast<int>(rng() % 2);
    for (int k = 0; k < outside; ++k) edges.push_back({base + i, static_cast<int>(rng() % n)});
  }
  for (auto [u, v] : edges) {
    adj[u].push_back(v);
    adj[v].push_back(u);
  }
  return testgraphs::normalize(adj);
}

}  // namespace

TEST(Funnel, SimplicialVertexJoinsTheSetWithoutARecord) {
  auto e = make_engine(from_edges(5, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 4}}));
  EXPECT_TRUE(e->funnelReduction());
  EXPECT_EQ(e->values[0], 0);
  EXPECT_EQ(e->values[1], 1);
  EXPECT_EQ(e->values[2], 1);
  EXPECT_EQ(e->modCount, 0);
}

TEST(Funnel, VertexAndTheOddNeighbourAreAlternatives) {
  auto e = make_engine(funnel_graph());
  const auto before = enginetest::snapshot(*e);
  const int saved = e->undecidedCount;
  e->funnelReduction();
  ASSERT_GE(e->modCount, 1);
  const modified& record = *e->modStack[0];
  EXPECT_EQ(record.removed, (std::vector<int>{0, 3}));
  EXPECT_EQ(record.coverDelta, 1);
  EXPECT_EQ(e->values[2], 1);  // the common neighbour
  // Remaining neighbours of v (1) joined to those of y (5, 6).
  EXPECT_EQ(record.rewritten, (std::vector<int>{1, 5, 6}));
  EXPECT_EQ(static_cast<const alternative&>(record).firstGroupSize, 1);
  EXPECT_TRUE(adjacent(*e, 1, 5));
  EXPECT_TRUE(adjacent(*e, 6, 1));
  EXPECT_EQ(list_form_error(*e), "");
  e->restore(saved);
  EXPECT_EQ(enginetest::snapshot(*e), before);
}

TEST(Desk, ChordlessFourCycleBecomesOneAlternative) {
  auto e = make_engine(desk_graph());
  const auto before = enginetest::snapshot(*e);
  EXPECT_TRUE(e->deskReduction());
  ASSERT_EQ(e->modCount, 1);
  const modified& record = *e->modStack[0];
  EXPECT_EQ(record.removed, (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(record.coverDelta, 2);
  EXPECT_EQ(e->coverSize, 2);
  EXPECT_EQ(record.rewritten, (std::vector<int>{5, 7, 4, 6}));
  EXPECT_EQ(list_form_error(*e), "");
  EXPECT_EQ(optimum_error(desk_graph(), *e), "");
  e->restore(static_cast<int>(desk_graph().size()));
  EXPECT_EQ(enginetest::snapshot(*e), before);
}

TEST(Desk, FirstVertexWithFiveNeighboursIsSkipped) {
  // The desk of desk_graph seen from 0 only: give 0 three more neighbours.
  // Vertices 1..3 then see 0 with too many outside neighbours.
  AdjList adj = desk_graph();
  for (int leaf = 0; leaf < 3; ++leaf) {
    adj.emplace_back();
    adj[0].push_back(static_cast<int>(adj.size()) - 1);
    adj.back().push_back(0);
  }
  auto e = make_engine(testgraphs::normalize(adj));
  EXPECT_FALSE(e->deskReduction());
}

// One pass of each rule keeps the optimum and the list form; the graphs are
// sparse enough for funnels and desks to occur.
TEST(FunnelDesk, KeepTheOptimum) {
  int funnels = 0, desks = 0;
  for (int n : {8, 12, 16, 20})
    for (double avg : {2.5, 3.0, 4.0})
      for (uint32_t seed = 1; seed <= 8; ++seed) {
        const AdjList adj = with_planted_cycle(n, avg, seed * 13 + n);
        SCOPED_TRACE("n=" + std::to_string(n) + " avg=" + std::to_string(avg) +
                     " seed=" + std::to_string(seed));
        auto f = make_engine(adj);
        funnels += f->funnelReduction() && f->modCount > 0;
        EXPECT_EQ(optimum_error(adj, *f), "");
        EXPECT_EQ(list_form_error(*f), "");
        auto d = make_engine(adj);
        desks += d->deskReduction();
        EXPECT_EQ(optimum_error(adj, *d), "");
        EXPECT_EQ(list_form_error(*d), "");
      }
  EXPECT_GT(funnels, 10);
  EXPECT_GT(desks, 3);
}
