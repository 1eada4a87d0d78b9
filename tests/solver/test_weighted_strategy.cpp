// The weighted strategy and each of its methods alone, against brute force;
// unit weights against the unweighted solver.

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <thread>

#include "app/pace_io.h"
#include "solver/minimum_cover.h"
#include "solver/weighted_methods.h"
#include "solver/weighted_strategy.h"
#include "test_graphs.h"
#include "weighted_graphs.h"

using namespace testgraphs;

namespace {

struct case_graph {
  AdjList adj;
  Weights weights;
  int64_t optimum;  // of a set
};

// Each case follows from its seed, so a failure can be rebuilt. With max_n 26, seed 30 gives 5
// vertices (1 + 30 % 26), density 0.61 (0.05 + 0.07 * 8), weight shape 2, graph seed 230 and
// weight seed 39.
std::vector<case_graph> random_cases(int count, int max_n) {
  std::vector<case_graph> cases;
  for (uint32_t seed = 0; seed < static_cast<uint32_t>(count); ++seed) {
    const int n = 1 + static_cast<int>(seed % max_n);
    AdjList adj = random_graph(n, 0.05 + 0.07 * (seed % 11), seed + 200);
    Weights w = random_weights(n, static_cast<weight_shape>(seed % 4), seed + 9);
    // Must be computed before the next line moves the graph and weights away.
    const int64_t optimum = brute_force_mwis(adj, w);
    cases.push_back({std::move(adj), std::move(w), optimum});
  }
  return cases;
}

// The int64_t start value sets the type of the sum; a plain 0 would add up in int.
int64_t total(const Weights& w) { return std::accumulate(w.begin(), w.end(), int64_t(0)); }

// Runs one method alone until it proves or stops; the best set lifted.
std::vector<bool> run_alone(weighted_method& method, const weighted_instance& instance, weighted_best& best,
                            method_state& end) {
  // Budgets double from 64. The limit is tested after the turn, so the last one runs with 2^41; a
  // method that neither proves nor stops then returns with `end` still Running instead of looping
  // for good.
  for (long long budget = 64;; budget *= 2) {
    end = method.run(budget, best);
    if (end != method_state::Running || best.proven() || budget > (1LL << 40)) break;
  }
  // A set already recorded for the whole graph is returned as it is; otherwise the kernel's set is
  // carried back to the graph.
  return best.graph_set.empty() ? instance.lift(best.kernel_set) : best.graph_set;
}

}  // namespace

TEST(WeightedStrategy, MatchesBruteForce) {
  for (const case_graph& c : random_cases(150, 26)) {
    MISConfig config;
    solve_context context;
    const MISAnswer answer =
        solve_minimum_weight_cover(compact_graph::from_lists(c.adj), c.weights, config, context);
    ASSERT_EQ(answer.end, MISAnswer::End::Optimal);
    EXPECT_TRUE(is_independent(c.adj, answer.independent_set));
    EXPECT_EQ(set_weight(c.weights, answer.independent_set), c.optimum);
    // The vertices outside an independent set form a cover, so the two weights add up to the
    // total: with total 20 and optimum 12, the cover weighs 8.
    EXPECT_EQ(answer.cover_weight, total(c.weights) - c.optimum);
  }
}

// Each exact method alone proves the optimum (the clique cover search may
// also end without a proof); the local search alone never passes it.
TEST(WeightedStrategy, EachMethodAlone) {
  for (const case_graph& c : random_cases(90, 24)) {
    // The instance is built from a copy, and the sets are checked against c.adj.
    AdjList lists = c.adj;
    const stop_token stop;
    const weighted_instance instance(lists, c.weights, stop);
    if (instance.kernel_vertices() == 0) continue;
    MISConfig config;
    std::vector<std::unique_ptr<weighted_method>> methods;
    // The order matters below: the local search is recognised as the last entry and the clique
    // cover search as methods[3].
    methods.push_back(std::make_unique<weighted_bnr_method>(instance));
    methods.push_back(std::make_unique<weighted_clique_method>(instance, nullptr, nullptr));
    methods.push_back(std::make_unique<weighted_clique_method>(instance, &c.adj, &c.weights));
    methods.push_back(std::make_unique<weighted_clique_cover_method>(instance));
    methods.push_back(std::make_unique<weighted_local_search_method>(instance, config));
    for (auto& method : methods) {
      SCOPED_TRACE(method->name());
      weighted_best best;
      // A fresh record for each method keeps one method's bound from counting as another's proof.
      // The empty set of weight 0 gives the lift a set of kernel length even if nothing better is
      // found.
      best.improve_kernel(0, std::vector<bool>(instance.kernel_vertices(), false));
      method_state end = method_state::Running;
      const bool local_search = method == methods.back();
      std::vector<bool> set;
      if (local_search) {
        // One fixed turn: run_alone waits for a proof or a stop, and neither is expected of the
        // local search.
        method->run(3000, best);
        set = instance.lift(best.kernel_set);
      } else {
        set = run_alone(*method, instance, best, end);
      }
      EXPECT_TRUE(is_independent(c.adj, set));
      // Kernel weights leave out the offset, which is added back for a set of the whole graph. The
      // upper bound is on the kernel's scale too, hence the subtraction further down.
      EXPECT_EQ(set_weight(c.weights, set), instance.offset() + best.kernel_weight);
      EXPECT_LE(set_weight(c.weights, set), c.optimum);
      if (local_search) continue;
      EXPECT_GE(best.upper_bound, c.optimum - instance.offset());
      // Without a proof, only the clique cover search passes, and only if it stopped by itself
      // rather than using up the budgets.
      if (best.proven()) EXPECT_EQ(set_weight(c.weights, set), c.optimum);
      else EXPECT_TRUE(method == methods[3] && end == method_state::Stopped);
    }
  }
}

// Weight 1 everywhere: weighted branch-and-reduce finds covers of the size
// the unweighted solver finds; and the strategy, which hands equal weights
// to the unweighted solver, prints today's very covers (on random graphs
// and the bundled PACE instances).
TEST(WeightedStrategy, UnitWeightsGiveTodaysCovers) {
  std::vector<AdjList> graphs;
  for (uint32_t seed = 0; seed < 30; ++seed) graphs.push_back(random_graph(20 + seed * 2, 0.08, seed));
  // Taken before the PACE graphs are appended: indices below it also run weighted
  // branch-and-reduce alone.
  const size_t random_graphs = graphs.size();
  for (const char* name : {"vc-exact_005.gr", "vc-exact_007.gr", "vc-exact_033.gr"}) {
    AdjList adj;
    ASSERT_TRUE(parsePaceGraphFile(std::string(TEST_DATA) + "/pace/" + name, adj));
    graphs.push_back(adj);
  }
  for (size_t i = 0; i < graphs.size(); ++i) {
    const AdjList& adj = graphs[i];
    const compact_graph g = compact_graph::from_lists(adj);
    MISConfig config;
    solve_context context;
    const MISAnswer unweighted = solve_minimum_cover(g, config, context);
    const Weights ones(adj.size(), 1);
    if (i < random_graphs) {
      AdjList lists = adj;
      const weighted_instance instance(lists, ones, context.stop);
      weighted_bnr_method search(instance);
      weighted_best best;
      best.improve_kernel(0, std::vector<bool>(instance.kernel_vertices(), false));
      method_state end;
      // With an empty kernel there is nothing to search, and lifting an empty set yields the whole
      // answer.
      const std::vector<bool> set =
          instance.kernel_vertices() ? run_alone(search, instance, best, end) : instance.lift({});
      EXPECT_TRUE(is_independent(adj, set));
      // Only sizes are compared, since different sets can both be maximum; the strategy's set
      // further down must match vertex for vertex.
      EXPECT_EQ(set_size(set), set_size(unweighted.independent_set));
    }
    MISConfig weighted_config;
    solve_context weighted_context;
    const MISAnswer weighted = solve_minimum_weight_cover(g, ones, weighted_config, weighted_context);
    EXPECT_EQ(weighted.independent_set, unweighted.independent_set);
    EXPECT_EQ(weighted.cover_weight, static_cast<int64_t>(adj.size()) - set_size(weighted.independent_set));
  }
}

// A solve stopped before it starts, or while it runs in another thread,
// ends with a valid set, not claimed maximum, whose cover weight is counted
// right.
TEST(WeightedStrategy, StopsOnItsToken) {
  AdjList adj;
  ASSERT_TRUE(parsePaceGraphFile(std::string(TEST_DATA) + "/pace/vc-exact_033.gr", adj));
  const Weights w = random_weights(static_cast<int>(adj.size()), weight_shape::Uniform, 5);
  const compact_graph g = compact_graph::from_lists(adj);
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "stopped before" : "stopped while running");
    MISConfig config;
    solve_context context;
    if (before) context.stop.request();
    // The thread starts in both rounds but requests a stop only in the second, where the request
    // may land before, during or after the solve.
    std::thread stopper([&] {
      if (!before) context.stop.request();
    });
    const MISAnswer answer = solve_minimum_weight_cover(g, w, config, context);
    // Joined before the context it refers to goes out of scope; a thread destroyed unjoined would
    // end the program.
    stopper.join();
    EXPECT_TRUE(is_independent(adj, answer.independent_set));
    EXPECT_EQ(answer.cover_weight, total(w) - set_weight(w, answer.independent_set));
    // Only a request made beforehand fixes how the solve ends; in the other round it may finish
    // first, so the end is left unchecked.
    if (before) {
      EXPECT_EQ(answer.end, MISAnswer::End::Interrupted);
    }
  }
}
