// The totalizer: "at least j" is forced by every j true inputs and by no
// fewer, for every j, when its outputs are asked for in any order.

#include <gtest/gtest.h>

#include <vector>

#include "solver/totalizer.h"

namespace {

TEST(Totalizer, AtLeastJHoldsExactlyWhenJInputsAreTrue) {
  for (int n : {1, 2, 3, 5, 8}) {
    for (bool rising : {true, false}) {
      sat_oracle oracle;
      std::vector<int> inputs;
      for (int i = 0; i < n; ++i) inputs.push_back(oracle.new_variable());
      totalizer count(oracle, inputs);
      ASSERT_EQ(count.inputs(), n);
      std::vector<int> at_least(n + 1);
      for (int k = 1; k <= n; ++k) {
        const int j = rising ? k : n + 1 - k;
        at_least[j] = count.at_least(j);
      }
      for (int pattern = 0; pattern < (1 << n); ++pattern) {
        std::vector<int> fixed;
        int ones = 0;
        for (int i = 0; i < n; ++i) {
          const bool on = pattern >> i & 1;
          fixed.push_back(on ? inputs[i] : -inputs[i]);
          ones += on;
        }
        for (int j = 1; j <= n; ++j) {
          std::vector<int> assumptions = fixed;
          assumptions.push_back(-at_least[j]);
          const bool possible = oracle.solve(assumptions) == sat_oracle::answer::satisfiable;
          EXPECT_EQ(possible, ones < j) << n << " inputs, pattern " << pattern << ", j " << j;
        }
      }
    }
  }
}

}  // namespace
