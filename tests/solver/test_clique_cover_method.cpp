// The clique cover search as a method: its bounds are never above the
// optimum, its proofs are right, and it picks the graph before the
// reductions when that partition is the tighter one.

#include <gtest/gtest.h>

#include "solver/clique_cover_method.h"
#include "solver/reduced_instance.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

struct outcome {
  method_state state;
  best_known best;
  std::vector<bool> set;  // of the graph, when proven
};

// Runs the method to its end on the kernel of `graph` (and on the graph
// itself when `with_graph`), starting from the trivial cover.
outcome run_to_end(const AdjList& graph, bool with_graph, std::string* name = nullptr) {
  AdjList taken = graph;
  const stop_token never;
  reduced_instance instance(taken, never);
  outcome result;
  const int k = instance.kernel_vertices();
  result.best.improve_kernel(k, std::vector<int>(k, 1));
  clique_cover_method method(instance, with_graph ? &graph : nullptr, never);
  if (name) *name = method.name();
  while ((result.state = method.run(1000, result.best)) == method_state::Running) {
  }
  if (result.state == method_state::Proven)
    result.set = result.best.graph_set.empty() ? instance.lift(result.best.kernel_values) : result.best.graph_set;
  // The bound, in sets of the graph.
  result.best.lower_bound = instance.set_size_of_kernel_cover(result.best.lower_bound);
  return result;
}

TEST(CliqueCoverMethod, BoundsAndProofsAgreeWithBruteForce) {
  uint32_t seed = 21;
  int proofs = 0;
  for (int n : {8, 16, 24, 32, 40})
    for (double p : {0.08, 0.15, 0.3, 0.6})
      for (bool with_graph : {false, true}) {
        const AdjList adj = testgraphs::random_graph(n, p, seed++);
        const int alpha = testgraphs::brute_force_mis(adj);
        const outcome r = run_to_end(adj, with_graph);
        // lower_bound now holds the largest set size the bound allows.
        EXPECT_GE(r.best.lower_bound, alpha) << n << " " << p;
        if (r.state == method_state::Proven) {
          proofs++;
          EXPECT_TRUE(testgraphs::is_independent(adj, r.set));
          EXPECT_EQ(testgraphs::set_size(r.set), alpha) << n << " " << p;
        } else {
          EXPECT_EQ(r.state, method_state::Stopped);
        }
      }
  EXPECT_GT(proofs, 0);
}

// On the graph of a satisfiable formula the graph's partition is exact,
// and the search proves its set maximum.
TEST(CliqueCoverMethod, SolvesFormulaGraphsOnTheGraph) {
  std::vector<bool> hidden;
  const int variables = 50;
  const auto formula = testgraphs::planted_formula(variables, 215, 4, hidden);
  const AdjList adj = testgraphs::formula_graph(variables, formula);
  std::string name;
  const outcome r = run_to_end(adj, true, &name);
  EXPECT_EQ(name, "clique cover search on the graph");
  ASSERT_EQ(r.state, method_state::Proven);
  EXPECT_TRUE(testgraphs::is_independent(adj, r.set));
  EXPECT_EQ(testgraphs::set_size(r.set), variables + static_cast<int>(formula.size()));
}

}  // namespace
