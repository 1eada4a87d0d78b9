// The SAT oracle: models satisfy the clauses and the assumptions, failed
// assumptions form a core, budgets and the stop check end a call early and
// the next call goes on.

#include <gtest/gtest.h>

#include <vector>

#include "solver/sat_oracle.h"

namespace {

using clauses = std::vector<std::vector<int>>;

// Pigeons into holes, one pigeon a hole: unsatisfiable when there are more
// pigeons, and hard enough to take some conflicts.
clauses pigeonhole(sat_oracle& oracle, int pigeons, int holes) {
  std::vector<std::vector<int>> in(pigeons, std::vector<int>(holes));
  for (auto& row : in)
    for (int& var : row) var = oracle.new_variable();
  clauses all;
  for (const auto& row : in) all.push_back(row);
  for (int h = 0; h < holes; ++h)
    for (int p = 0; p < pigeons; ++p)
      for (int q = p + 1; q < pigeons; ++q) all.push_back({-in[p][h], -in[q][h]});
  for (const auto& c : all) oracle.add_clause(c);
  return all;
}

bool satisfied(const sat_oracle& oracle, const clauses& all) {
  for (const auto& c : all) {
    bool any = false;
    for (int literal : c) any = any || oracle.value(literal);
    if (!any) return false;
  }
  return true;
}

TEST(SatOracle, ModelsSatisfyClausesAndAssumptions) {
  sat_oracle oracle;
  const clauses all = pigeonhole(oracle, 4, 4);
  ASSERT_EQ(oracle.solve({}), sat_oracle::answer::satisfiable);
  EXPECT_TRUE(satisfied(oracle, all));
  // Pigeon 1 in hole 1 and pigeon 2 in hole 2 (variables 1 and 6).
  ASSERT_EQ(oracle.solve({1, 6}), sat_oracle::answer::satisfiable);
  EXPECT_TRUE(satisfied(oracle, all));
  EXPECT_TRUE(oracle.value(1));
  EXPECT_TRUE(oracle.value(6));
  // A variable in no clause still has a value.
  const int loose = oracle.new_variable();
  ASSERT_EQ(oracle.solve({-loose}), sat_oracle::answer::satisfiable);
  EXPECT_FALSE(oracle.value(loose));
}

TEST(SatOracle, FailedAssumptionsAreACore) {
  sat_oracle oracle;
  pigeonhole(oracle, 3, 3);
  const int extra = oracle.new_variable();
  // Pigeons 1 and 2 both in hole 1 (variables 1 and 4) conflict; `extra`
  // and pigeon 3 in hole 3 (variable 9) play no part.
  const std::vector<int> assumptions{extra, 1, 9, 4};
  ASSERT_EQ(oracle.solve(assumptions), sat_oracle::answer::unsatisfiable);
  std::vector<int> core;
  for (int a : assumptions)
    if (oracle.failed(a)) core.push_back(a);
  EXPECT_EQ(core, (std::vector<int>{1, 4}));
  EXPECT_EQ(oracle.solve(core), sat_oracle::answer::unsatisfiable);
  EXPECT_EQ(oracle.solve({extra, 9}), sat_oracle::answer::satisfiable);
}

TEST(SatOracle, BudgetsAndTheStopCheckEndACallThatCanGoOnLater) {
  sat_oracle oracle;
  pigeonhole(oracle, 9, 8);
  EXPECT_EQ(oracle.solve({}, 50), sat_oracle::answer::unknown);
  const long long after_budget = oracle.conflicts();
  EXPECT_GE(after_budget, 50);
  EXPECT_LT(after_budget, 100);
  int checks = 0;
  oracle.set_stop_check([&] { return ++checks > 3; });
  EXPECT_EQ(oracle.solve({}), sat_oracle::answer::unknown);
  EXPECT_GT(checks, 3);
  oracle.set_stop_check({});
  EXPECT_EQ(oracle.solve({}), sat_oracle::answer::unsatisfiable);
  EXPECT_GT(oracle.conflicts(), after_budget);
}

}  // namespace
