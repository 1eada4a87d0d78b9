// The clique cover search as a method: its bounds are never above the
// optimum, it proves every optimum by the bounds meeting, it picks the
// graph before the reductions when that partition is the tighter one, and
// a search paused at any budget boundary ends as one run straight through.

#include <gtest/gtest.h>

#include "solver/clique_cover_method.h"
#include "solver/reduced_instance.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

struct outcome {
  best_known best;
  bool proven = false;
  std::vector<bool> set;  // of the graph, when proven
  long long effort = 0, conflicts = 0;
  int turns = 0;
  std::string name;
};

// Runs the method to its end in turns of `slice` units on the kernel of
// `graph` (and on the graph itself when `with_graph`), starting from the
// trivial cover; checks at every turn that the lower bound, counted in
// sets of the graph, stays at or above `alpha` when that is given.
outcome run_to_end(const AdjList& graph, bool with_graph, long long slice = 1000, int alpha = -1) {
  AdjList taken = graph;
  const stop_token never;
  reduced_instance instance(taken, never);
  outcome result;
  const int k = instance.kernel_vertices();
  result.best.improve_kernel(k, std::vector<int>(k, 1));
  clique_cover_method method(instance, with_graph ? &graph : nullptr);
  for (method_state state = method_state::Running; state == method_state::Running;) {
    state = method.run(slice, result.best);
    EXPECT_NE(state, method_state::Proven);
    result.turns++;
    if (alpha >= 0) {
      EXPECT_GE(instance.set_size_of_kernel_cover(result.best.lower_bound), alpha);
    }
  }
  result.name = method.name();
  result.effort = method.effort_spent();
  result.conflicts = method.conflicts();
  result.proven = result.best.proven();
  if (result.proven)
    result.set = result.best.graph_set.empty() ? instance.lift(result.best.kernel_values) : result.best.graph_set;
  // The bound, in sets of the graph.
  result.best.lower_bound = instance.set_size_of_kernel_cover(result.best.lower_bound);
  return result;
}

TEST(CliqueCoverMethod, ProvesTheOptimumOfRandomGraphs) {
  uint32_t seed = 21;
  for (int n : {8, 16, 24, 32, 40})
    for (double p : {0.08, 0.15, 0.3, 0.6})
      for (bool with_graph : {false, true}) {
        const AdjList adj = testgraphs::random_graph(n, p, seed++);
        const int alpha = testgraphs::brute_force_mis(adj);
        const outcome r = run_to_end(adj, with_graph, 50, alpha);
        ASSERT_TRUE(r.proven) << n << " " << p;
        EXPECT_EQ(r.best.lower_bound, alpha) << n << " " << p;
        EXPECT_TRUE(testgraphs::is_independent(adj, r.set));
        EXPECT_EQ(testgraphs::set_size(r.set), alpha) << n << " " << p;
      }
}

// On the graph of a satisfiable formula the graph's partition is exact,
// and the search proves its set maximum.
TEST(CliqueCoverMethod, SolvesFormulaGraphsOnTheGraph) {
  std::vector<bool> hidden;
  const int variables = 50;
  const auto formula = testgraphs::planted_formula(variables, 215, 4, hidden);
  const AdjList adj = testgraphs::formula_graph(variables, formula);
  const outcome r = run_to_end(adj, true);
  EXPECT_EQ(r.name, "clique cover search on the graph");
  ASSERT_TRUE(r.proven);
  EXPECT_TRUE(testgraphs::is_independent(adj, r.set));
  EXPECT_EQ(testgraphs::set_size(r.set), variables + static_cast<int>(formula.size()));
}

// The search pauses wherever a turn's budget runs out, inside the SAT
// solver too, and goes on from there: whatever the slices, it ends with
// the same effort, conflicts and set as in one turn.
TEST(CliqueCoverMethod, PausedSearchEndsAsOneRunStraightThrough) {
  std::vector<AdjList> graphs = {testgraphs::random_graph(90, 0.1, 8), testgraphs::random_graph(70, 0.3, 9)};
  // The graph of an unsatisfiable formula.
  std::mt19937 rng(6);
  graphs.push_back(testgraphs::formula_graph(30, testgraphs::random_formula(30, 180, rng)));
  for (const AdjList& adj : graphs) {
    const outcome straight = run_to_end(adj, true, 1LL << 40);
    ASSERT_TRUE(straight.proven);
    EXPECT_EQ(straight.turns, 1);
    for (long long slice : {1, 3, 17, 200}) {
      const outcome paused = run_to_end(adj, true, slice);
      if (slice < straight.effort) {
        EXPECT_GT(paused.turns, 1) << slice;
      }
      EXPECT_EQ(paused.effort, straight.effort) << slice;
      EXPECT_EQ(paused.conflicts, straight.conflicts) << slice;
      EXPECT_EQ(paused.best.lower_bound, straight.best.lower_bound) << slice;
      EXPECT_EQ(paused.set, straight.set) << slice;
    }
  }
}

}  // namespace
