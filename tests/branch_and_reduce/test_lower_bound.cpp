// Lower bounds: pinned small cases and soundness against brute force.

#include <gtest/gtest.h>

#include "search_fixtures.h"

using namespace searchtest;
using enginetest::make_engine;
using testgraphs::from_edges;

namespace {

// Installs the LP pairing v -> order[(i + 1) % L] along `order`.
void set_pairing(branch_and_reduce_algorithm& e, const std::vector<int>& order) {
  const size_t L = order.size();
  for (size_t i = 0; i < L; ++i) {
    e.out[order[i]] = order[(i + 1) % L];
    e.in[order[(i + 1) % L]] = order[i];
  }
}

}  // namespace

TEST(LowerBound, NothingUndecidedGivesThePartialCover) {
  auto e = make_engine(testgraphs::path(3));
  e->set(1, 0);
  EXPECT_EQ(e->cliqueLowerBound(), 2);
  EXPECT_EQ(e->cycleLowerBound(), 2);
  EXPECT_EQ(e->lpLowerBound(), 2);
  EXPECT_EQ(e->lowerBound(), 2);
}

TEST(LowerBound, TriangleNeedsTwoByEveryBound) {
  auto e = make_engine(testgraphs::complete(3));
  e->lpReduction();
  EXPECT_EQ(e->cliqueLowerBound(), 2);
  EXPECT_EQ(e->lpLowerBound(), 2);
  EXPECT_EQ(e->cycleLowerBound(), 2);
}

TEST(LowerBound, FiveCycleAlongTheLpPairing) {
  auto e = make_engine(testgraphs::cycle(5));
  set_pairing(*e, {0, 1, 2, 3, 4});
  EXPECT_EQ(e->cycleLowerBound(), 3);
  // The LP reduction finds such a pairing itself.
  auto f = make_engine(testgraphs::cycle(5));
  f->lpReduction();
  EXPECT_EQ(f->cycleLowerBound(), 3);
}

TEST(LowerBound, ChordedSixCycleSplitsIntoTwoTriangles) {
  // a..f = 0..5: the cycle plus chords a-c and d-f.
  auto e = make_engine(from_edges(6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {0, 2}, {3, 5}}));
  set_pairing(*e, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(e->cycleLowerBound(), 4);
  // Without chords the six-cycle is worth 3.
  auto plain = make_engine(testgraphs::cycle(6));
  set_pairing(*plain, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(plain->cycleLowerBound(), 3);
}

TEST(LowerBound, CliqueCoverOfDisjointCliques) {
  auto e = make_engine(testgraphs::clique_union({3, 4, 5, 1}));
  EXPECT_EQ(e->cliqueLowerBound(), 2 + 3 + 4);
  e->set(0, 1);
  EXPECT_EQ(e->cliqueLowerBound(), 1 + 1 + 3 + 4);
}

TEST(LowerBound, CarriedBoundIsKeptWhenLarger) {
  auto e = make_engine(testgraphs::cycle(5));
  e->lpReduction();
  e->currentLowerBound = 40;
  EXPECT_EQ(e->lowerBound(), 40);
  e->currentLowerBound = -1;
  EXPECT_EQ(e->lowerBound(), 3);
}

TEST(LowerBound, DebugLineNamesTheWinningBound) {
  enginetest::SettingGuard debug(branch_and_reduce_algorithm::debug, 2);
  auto e = make_engine(testgraphs::complete(4));
  e->lpReduction();
  testing::internal::CaptureStdout();  // the clock lines of debugString
  testing::internal::CaptureStderr();
  e->lowerBound();
  const std::string err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(err, "lb: 3 (4), 4\n");  // clique first; LP and cycle only tie
}

// Every bound stays at or below the optimum, after the full reduction loop
// and on graphs that only the LP reduction has seen.
TEST(LowerBound, NeverExceedsTheOptimum) {
  for (int n : {8, 14, 20, 26})
    for (double p : {0.1, 0.2, 0.35, 0.6})
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        const AdjList adj = testgraphs::random_graph(n, p, seed * 31 + n);
        const int optimum = brute_force_cover(adj);
        SCOPED_TRACE("n=" + std::to_string(n) + " p=" + std::to_string(p) +
                     " seed=" + std::to_string(seed));
        auto lpOnly = make_engine(adj);
        lpOnly->lpReduction();
        EXPECT_LE(lpOnly->cliqueLowerBound(), optimum);
        EXPECT_LE(lpOnly->cycleLowerBound(), optimum);
        EXPECT_LE(lpOnly->lpLowerBound(), optimum);
        auto reduced = make_engine(adj);
        ASSERT_FALSE(reduced->reduce());
        EXPECT_LE(reduced->lowerBound(), optimum);
      }
}
