// The MaxSAT search over a clique partition: its bounds and sets against
// brute force on random graphs (with a good partition and with the worst,
// all singletons) and on the graphs of small formulas, satisfiable and not;
// and what it leaves when stopped.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "solver/clique_partition.h"
#include "solver/partition_maxsat.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;
using Partition = std::vector<std::vector<int>>;

// Records what the search reports and checks it as it comes: bounds rise
// one at a time and never past `optimum` (the fewest cliques any
// independent set misses), sets are independent and keep improving.
class recorder : public maxsat_listener {
 public:
  recorder(const AdjList& adj, int cliques, int optimum, long long stop_after = -1)
      : adj_(adj), cliques_(cliques), optimum_(optimum), stop_after_(stop_after) {}
  bool keep_going(long long) override { return stop_after_ < 0 || checks_++ < stop_after_; }
  void raised_lower_bound(int unmet) override {
    EXPECT_EQ(unmet, lower_bound + 1);
    EXPECT_LE(unmet, optimum_);
    lower_bound = unmet;
  }
  void found_set(const std::vector<int>& set) override {
    std::vector<bool> in(adj_.size(), false);
    for (int v : set) in[v] = true;
    EXPECT_TRUE(testgraphs::is_independent(adj_, in));
    const int unmet = cliques_ - static_cast<int>(set.size());
    EXPECT_LT(unmet, best_unmet);
    EXPECT_GE(unmet, optimum_);
    best_unmet = unmet;
  }
  int lower_bound = 0;
  int best_unmet = 1 << 30;

 private:
  const AdjList& adj_;
  int cliques_, optimum_;
  long long stop_after_;
  long long checks_ = 0;
};

Partition singletons(int n) {
  Partition cliques;
  for (int v = 0; v < n; ++v) cliques.push_back({v});
  return cliques;
}

// Runs the search to its end and checks that it proves `alpha`.
void expect_solves(const AdjList& adj, const Partition& cliques, int alpha, const std::string& what) {
  const int optimum = static_cast<int>(cliques.size()) - alpha;
  recorder seen(adj, static_cast<int>(cliques.size()), optimum);
  partition_maxsat search(adj, cliques, seen);
  ASSERT_TRUE(search.run()) << what;
  EXPECT_EQ(search.fewest_unmet(), optimum) << what;
  EXPECT_EQ(search.best_unmet(), optimum) << what;
  EXPECT_EQ(seen.lower_bound, optimum) << what;
  EXPECT_EQ(static_cast<int>(search.best_set().size()), alpha) << what;
}

TEST(PartitionMaxsat, ProvesTheIndependenceNumberOfRandomGraphs) {
  uint32_t seed = 5;
  for (int n : {1, 5, 12, 20, 28})
    for (double p : {0.1, 0.25, 0.5, 0.8})
      for (int repeat = 0; repeat < 3; ++repeat) {
        const AdjList adj = testgraphs::random_graph(n, p, seed++);
        const int alpha = testgraphs::brute_force_mis(adj);
        const std::string what = std::to_string(n) + " " + std::to_string(p) + " seed " + std::to_string(seed);
        expect_solves(adj, greedy_clique_partition(adj), alpha, what + " greedy");
        expect_solves(adj, singletons(n), alpha, what + " singletons");
      }
}

// The independence number of a formula's graph (a pair per variable, a
// triangle per clause), by trying every partial assignment: a set takes
// the vertex of each assigned variable's value and one vertex of every
// clause with a literal that is true or unassigned (an unassigned variable
// leaves both of its literals free).
int formula_graph_alpha(int variables, const std::vector<std::array<int, 3>>& formula) {
  int powers = 1;
  for (int x = 0; x < variables; ++x) powers *= 3;
  int best = 0;
  std::vector<int> value(variables);  // 0 false, 1 true, 2 unassigned
  for (int code = 0; code < powers; ++code) {
    int assigned = 0;
    for (int x = 0, rest = code; x < variables; ++x, rest /= 3) {
      value[x] = rest % 3;
      assigned += value[x] != 2;
    }
    int met = 0;
    for (const auto& clause : formula) {
      bool any = false;
      for (int lit : clause) {
        const int v = value[std::abs(lit) - 1];
        any = any || v == 2 || (v == 1) == (lit > 0);
      }
      met += any;
    }
    best = std::max(best, assigned + met);
  }
  return best;
}

// Formulas of 4 to 10 clauses a variable: the dense ones are
// unsatisfiable, and their graphs' optima miss some cliques.
TEST(PartitionMaxsat, ProvesTheOptimaOfFormulaGraphs) {
  std::mt19937 rng(17);
  int unsatisfiable = 0;
  for (int variables : {5, 7, 9})
    for (int ratio : {4, 6, 10}) {
      const auto formula = testgraphs::random_formula(variables, ratio * variables, rng);
      const int alpha = formula_graph_alpha(variables, formula);
      const int cliques = variables + static_cast<int>(formula.size());
      unsatisfiable += alpha < cliques;
      const AdjList adj = testgraphs::formula_graph(variables, formula);
      const Partition partition = greedy_clique_partition(adj);
      ASSERT_EQ(partition.size(), static_cast<size_t>(cliques));
      expect_solves(adj, partition, alpha, std::to_string(variables) + " x " + std::to_string(ratio));
    }
  EXPECT_GT(unsatisfiable, 3);
}

// Stopped early, the search keeps what it proved and found so far.
TEST(PartitionMaxsat, StoppedSearchLeavesValidBounds) {
  std::mt19937 rng(3);
  const int variables = 9;
  const auto formula = testgraphs::random_formula(variables, 10 * variables, rng);
  const AdjList adj = testgraphs::formula_graph(variables, formula);
  const Partition cliques = greedy_clique_partition(adj);
  const int optimum = static_cast<int>(cliques.size()) - formula_graph_alpha(variables, formula);
  for (long long checks : {0, 1, 5, 40, 300}) {
    recorder seen(adj, static_cast<int>(cliques.size()), optimum, checks);
    partition_maxsat search(adj, cliques, seen);
    if (search.run()) {
      EXPECT_EQ(search.fewest_unmet(), optimum);
    } else {
      EXPECT_LE(search.fewest_unmet(), optimum) << checks;
    }
    EXPECT_EQ(search.fewest_unmet(), seen.lower_bound);
    EXPECT_GE(search.best_unmet(), optimum);
  }
}

}  // namespace
