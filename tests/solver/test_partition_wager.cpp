// The strategy's wager on the partition local search: when it holds, and
// that it never shuts another method out.

#include <gtest/gtest.h>

#include <algorithm>

#include "solver/partition_wager.h"
#include "estimate_from_points.h"

TEST(PartitionWager, HeldNearTheBoundUnlessAnotherMethodIsClosingIn) {
  const proof_estimate none = from({{1, -1}});
  const proof_estimate stalled = from({{1, 51}, {2, 25}, {4, 25}, {8, 25}});        // no fall since work 2
  const proof_estimate closing = from({{1, 10}, {2, 9}, {4, 8}, {8, 6}});           // 12 more at its pace
  const proof_estimate slow = from({{1, 1000}, {2, 999}, {4, 998}, {8, 996}});      // 1992 more
  struct Case {
    const char* name;
    bool near_bound;
    std::vector<const proof_estimate*> others;
    bool holds;
  };
  const Case cases[] = {
      {"far from the bound", false, {&none}, false},
      {"no other estimate", true, {&none}, true},
      {"others stalled or too slow", true, {&none, &stalled, &slow}, true},
      {"another method closing in", true, {&stalled, &closing}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(partition_wager_holds(c.near_bound, c.others, 100), c.holds) << c.name;
}

TEST(PartitionWager, EveryOtherMethodKeepsAShareOfItsOwn) {
  for (double share : {0.1, 0.25, 0.5, 1.0, 4.0, 8.0}) {
    EXPECT_GT(share_beside_wager(share), 0) << share;
    EXPECT_LE(share_beside_wager(share), std::min(1.0, share)) << share;
  }
}
