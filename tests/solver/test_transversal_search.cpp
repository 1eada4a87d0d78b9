// The search for an independent set with a vertex in every clique of a
// partition, against brute force, on formulas, and across pauses.

#include <gtest/gtest.h>

#include <array>

#include "solver/clique_partition.h"
#include "solver/transversal_search.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

const long long kUnlimited = 1LL << 60;

std::vector<bool> as_flags(size_t n, const std::vector<int>& vertices) {
  std::vector<bool> in(n, false);
  for (int v : vertices) in[v] = true;
  return in;
}

// An independent set with exactly one vertex in each clique.
void expect_transversal(const AdjList& adj, const std::vector<std::vector<int>>& cliques,
                        const std::vector<int>& set) {
  const std::vector<bool> in = as_flags(adj.size(), set);
  EXPECT_TRUE(testgraphs::is_independent(adj, in));
  for (const auto& c : cliques) {
    int hits = 0;
    for (int v : c) hits += in[v];
    EXPECT_EQ(hits, 1);
  }
}

// Such a set exists exactly when the independence number reaches the
// number of cliques.
TEST(TransversalSearch, DecidesLikeBruteForceOnRandomGraphs) {
  uint32_t seed = 11;
  int found = 0, impossible = 0;
  for (int n : {1, 6, 14, 24, 34})
    for (double p : {0.1, 0.3, 0.5, 0.8})
      for (int repeat = 0; repeat < 3; ++repeat) {
        const AdjList adj = testgraphs::random_graph(n, p, seed++);
        const auto cliques = greedy_clique_partition(adj);
        transversal_search search(adj, cliques);
        const auto outcome = search.run(kUnlimited);
        const bool exists = testgraphs::brute_force_mis(adj) == static_cast<int>(cliques.size());
        ASSERT_NE(outcome, transversal_search::outcome::undecided);
        EXPECT_EQ(outcome == transversal_search::outcome::found, exists) << n << " " << p << " " << seed;
        if (outcome == transversal_search::outcome::found) {
          expect_transversal(adj, cliques, search.set());
          found++;
        } else {
          impossible++;
        }
      }
  // Both answers occur among the cases.
  EXPECT_GT(found, 0);
  EXPECT_GT(impossible, 0);
}

TEST(TransversalSearch, SolvesSatisfiableFormulasAndRefutesOthers) {
  std::vector<bool> hidden;
  for (uint32_t seed : {1u, 2u, 3u}) {
    const int variables = 60;
    const auto formula = testgraphs::planted_formula(variables, 4 * variables, seed, hidden);
    const AdjList adj = testgraphs::formula_graph(variables, formula);
    const auto cliques = greedy_clique_partition(adj);
    ASSERT_EQ(cliques.size(), static_cast<size_t>(variables) + formula.size());
    transversal_search search(adj, cliques);
    ASSERT_EQ(search.run(kUnlimited), transversal_search::outcome::found) << seed;
    expect_transversal(adj, cliques, search.set());
  }
  // All eight sign patterns over three variables: no assignment satisfies
  // them all.
  std::vector<std::array<int, 3>> all;
  for (int signs = 0; signs < 8; ++signs)
    all.push_back({signs & 1 ? 1 : -1, signs & 2 ? 2 : -2, signs & 4 ? 3 : -3});
  const AdjList adj = testgraphs::formula_graph(3, all);
  const auto cliques = greedy_clique_partition(adj);
  ASSERT_EQ(cliques.size(), 3u + 8u);
  transversal_search search(adj, cliques);
  EXPECT_EQ(search.run(kUnlimited), transversal_search::outcome::impossible);
}

// Paused every few units, the search makes the same steps as in one run.
TEST(TransversalSearch, PausesDoNotChangeTheSearch) {
  std::vector<bool> hidden;
  const auto formula = testgraphs::planted_formula(80, 340, 7, hidden);
  const AdjList adj = testgraphs::formula_graph(80, formula);
  const auto cliques = greedy_clique_partition(adj);
  transversal_search whole(adj, cliques);
  ASSERT_EQ(whole.run(kUnlimited), transversal_search::outcome::found);
  transversal_search paused(adj, cliques);
  int turns = 0;
  transversal_search::outcome outcome;
  while ((outcome = paused.run(500)) == transversal_search::outcome::undecided) turns++;
  EXPECT_GT(turns, 1);
  EXPECT_EQ(outcome, transversal_search::outcome::found);
  EXPECT_EQ(paused.set(), whole.set());
  EXPECT_EQ(paused.conflicts(), whole.conflicts());
}

}  // namespace
