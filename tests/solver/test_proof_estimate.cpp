// The estimates that steer the interleaved strategy's budgets.

#include <gtest/gtest.h>

#include "solver/proof_estimate.h"
#include "estimate_from_points.h"

TEST(ProofEstimate, RemainingWorkAtTheLatestPace) {
  struct Case {
    const char* name;
    proof_estimate estimate;
    double remaining;
  };
  const Case cases[] = {
      {"too few turns", from({{1, 10}, {2, 8}}), -1},
      {"no distance", from({{1, -1}, {2, -1}, {4, -1}}), -1},
      {"a lost distance starts over", from({{1, 10}, {2, 8}, {4, 6}, {8, -1}, {16, 3}}), -1},
      // From work 4 to 8 the distance fell by 2: 2 more per unit of work.
      {"steady fall", from({{1, 10}, {2, 9}, {4, 8}, {8, 6}}), 12},
      {"the dive before the fall", from({{1, 2}, {2, 9}, {4, 20}, {6, 15}}), 6},
      {"still diving", from({{1, 2}, {2, 9}, {4, 20}}), -1},
      // No fall since work 4: back to work 2, the last point higher.
      {"a stall", from({{1, 10}, {2, 9}, {4, 6}, {8, 6}}), 12},
      {"a stall from the start", from({{1, 6}, {2, 6}, {4, 6}}), 12},
      {"done", from({{1, 10}, {2, 5}, {4, 0}}), 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.estimate.remaining(), c.remaining) << c.name;
}

TEST(ProofEstimate, FallingOnlyWhileTheDistanceFalls) {
  EXPECT_FALSE(from({{1, 10}, {2, 8}}).falling());                              // too few turns
  EXPECT_TRUE(from({{1, 10}, {2, 9}, {4, 8}, {8, 6}}).falling());
  EXPECT_FALSE(from({{1, 10}, {2, 9}, {4, 6}, {8, 6}}).falling());              // a stall
  EXPECT_FALSE(from({{1, 2}, {2, 9}, {4, 20}}).falling());                      // still diving
  // Proving within a given work: falling, at a pace that gets there.
  EXPECT_TRUE(proving_within(from({{1, 10}, {2, 9}, {4, 8}, {8, 6}}), 12));
  EXPECT_FALSE(proving_within(from({{1, 10}, {2, 9}, {4, 8}, {8, 6}}), 11));
  EXPECT_FALSE(proving_within(from({{1, 10}, {2, 9}, {4, 6}, {8, 6}}), 1000));  // stalled
}

TEST(ProofEstimate, TrailingMethodsGetLessButNeverNothing) {
  EXPECT_DOUBLE_EQ(trailing_budget_factor(1, 2), 1);
  EXPECT_DOUBLE_EQ(trailing_budget_factor(2, 2), 1);
  EXPECT_DOUBLE_EQ(trailing_budget_factor(4, 2), 0.25);
  EXPECT_DOUBLE_EQ(trailing_budget_factor(1000, 2), kLeastBudgetFactor);
}
