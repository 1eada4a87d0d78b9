// The clique relaxation and what it is built from: the edge cover by
// maximal cliques, the separation of violated cliques and odd cycles, the
// LP's bounds (at
// or above the independence number, whatever the iteration budget and the
// fixed vertices) and its reduced-cost fixings (every independent set
// larger than the given size agrees with them), checked against brute
// force on small random and community graphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "clique/exact_mis.h"
#include "graph/community_graph.h"
#include "graph/compact_graph.h"
#include "branch_and_reduce/clique_lp.h"
#include "solver/clique_lp_method.h"
#include "solver/minimum_cover.h"
#include "branch_and_reduce/clique_separation.h"
#include "branch_and_reduce/edge_clique_cover.h"
#include "branch_and_reduce/odd_cycle_separation.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

bool adjacent(const AdjList& adj, int u, int v) { return std::binary_search(adj[u].begin(), adj[u].end(), v); }

bool is_clique(const AdjList& adj, const std::vector<int>& c) {
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = i + 1; j < c.size(); ++j)
      if (!adjacent(adj, c[i], c[j])) return false;
  return true;
}

bool is_maximal_clique(const AdjList& adj, const std::vector<int>& c) {
  for (int v = 0; v < static_cast<int>(adj.size()); ++v) {
    if (std::binary_search(c.begin(), c.end(), v)) continue;
    if (std::all_of(c.begin(), c.end(), [&](int u) { return adjacent(adj, u, v); })) return false;
  }
  return true;
}

AdjList small_community_graph(int n, int communities, int largest, double inside, double outside_degree,
                              uint32_t seed) {
  community_graph_options options;
  options.vertices = n;
  options.communities = communities;
  options.largest = largest;
  options.inside = inside;
  options.outside_degree = outside_degree;
  options.seed = seed;
  return community_graph(options);
}

// Small graphs of both kinds, each at most 40 vertices for brute force.
std::vector<AdjList> small_graphs() {
  std::vector<AdjList> graphs;
  uint32_t seed = 1;
  for (int n : {1, 8, 20, 32, 40})
    for (double p : {0.1, 0.3, 0.6}) graphs.push_back(testgraphs::random_graph(n, p, seed++));
  for (int n : {12, 25, 40})
    for (int communities : {4, 10}) graphs.push_back(small_community_graph(n, communities, n / 3, 0.85, 1.5, seed++));
  graphs.push_back(testgraphs::cycle(9));
  graphs.push_back(testgraphs::clique_union({4, 1, 6}));
  return graphs;
}

double weight(const std::vector<int>& vertices, const std::vector<double>& x) {
  double sum = 0;
  for (int v : vertices) sum += x[v];
  return sum;
}

AdjList induced(const AdjList& adj, const std::vector<int>& vertices) {
  AdjList sub(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    for (size_t j = 0; j < vertices.size(); ++j)
      if (adjacent(adj, vertices[i], vertices[j])) sub[i].push_back(static_cast<int>(j));
  return sub;
}

// A cycle found for the point x: simple, odd, along edges of the graph,
// violated by x, and valid: no independent set takes more than
// (|C| - 1) / 2 of its vertices (brute force on the graph they induce).
void expect_violated_odd_cycle(const AdjList& adj, const std::vector<int>& cycle, const std::vector<double>& x) {
  const int length = static_cast<int>(cycle.size());
  ASSERT_TRUE(length >= 3 && length % 2 == 1) << "length " << length;
  std::vector<int> sorted = cycle;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "a vertex repeats";
  for (int i = 0; i < length; ++i) EXPECT_TRUE(adjacent(adj, cycle[i], cycle[(i + 1) % length]));
  EXPECT_GT(weight(cycle, x), (length - 1) / 2 + 1e-4);
  EXPECT_LE(testgraphs::brute_force_mis(induced(adj, cycle)), (length - 1) / 2);
}

// The LP of the edge clique cover with a few rounds of separation, of
// cliques and, unless `cliques_only`, of odd cycles; with `drop_after`, the
// rows added that stayed slack for that many rounds go again. Returns the
// rows dropped.
int separate_rounds(const AdjList& adj, clique_lp& lp, int rounds, bool cliques_only = false, int drop_after = 0) {
  const int first_rows = lp.rows();
  int dropped = 0;
  for (int r = 0; r < rounds && lp.solve(INT_MAX / 2); ++r) {
    const std::vector<double> x = lp.primal();
    auto cuts = violated_cliques(adj, x, 100);
    for (const auto& c : cuts) {
      EXPECT_TRUE(is_clique(adj, c));
      EXPECT_GT(weight(c, x), 1 + 1e-4);
    }
    std::vector<std::vector<int>> cycles;
    if (!cliques_only) cycles = violated_odd_cycles(adj, x, 100);
    for (const auto& c : cycles) expect_violated_odd_cycle(adj, c, x);
    if (cuts.empty() && cycles.empty()) break;
    if (drop_after > 0) dropped += lp.drop_slack_rows(first_rows, drop_after);
    lp.add_cliques(std::move(cuts));
    lp.add_odd_cycles(std::move(cycles));
  }
  lp.solve(INT_MAX / 2);
  return dropped;
}

// Every simple odd cycle of a small graph, each once per starting vertex
// and direction.
void odd_cycles_from(const AdjList& adj, std::vector<int>& path, std::vector<bool>& on_path,
                     std::vector<std::vector<int>>& cycles) {
  const int v = path.back();
  for (int u : adj[v]) {
    if (u == path[0] && path.size() >= 3 && path.size() % 2 == 1) cycles.push_back(path);
    if (u <= path[0] || on_path[u]) continue;
    on_path[u] = true;
    path.push_back(u);
    odd_cycles_from(adj, path, on_path, cycles);
    path.pop_back();
    on_path[u] = false;
  }
}

std::vector<std::vector<int>> all_odd_cycles(const AdjList& adj) {
  std::vector<std::vector<int>> cycles;
  std::vector<bool> on_path(adj.size(), false);
  for (int s = 0; s < static_cast<int>(adj.size()); ++s) {
    std::vector<int> path{s};
    on_path[s] = true;
    odd_cycles_from(adj, path, on_path, cycles);
    on_path[s] = false;
  }
  return cycles;
}

// The independence number of the graph under `fixed` (-1 free, 0 in the
// set, 1 out of it), or -1 when the vertices fixed in are not independent.
int restricted_mis(const AdjList& adj, const std::vector<int>& fixed) {
  const int n = static_cast<int>(adj.size());
  std::vector<bool> open(n, true);
  int taken = 0;
  for (int v = 0; v < n; ++v) {
    if (fixed[v] < 0) continue;
    open[v] = false;
    if (fixed[v] != 0) continue;
    ++taken;
    for (int u : adj[v]) {
      if (fixed[u] == 0) return -1;
      open[u] = false;
    }
  }
  std::vector<int> index(n, -1);
  int kept = 0;
  for (int v = 0; v < n; ++v)
    if (open[v]) index[v] = kept++;
  AdjList rest(kept);
  for (int v = 0; v < n; ++v)
    if (open[v])
      for (int u : adj[v])
        if (open[u]) rest[index[v]].push_back(index[u]);
  return taken + testgraphs::brute_force_mis(rest);
}

TEST(EdgeCliqueCover, CoversEveryEdgeAndVertexByMaximalCliques) {
  for (const AdjList& adj : small_graphs()) {
    const auto cliques = edge_clique_cover(adj);
    std::vector<bool> seen(adj.size(), false);
    for (const auto& c : cliques) {
      ASSERT_TRUE(std::is_sorted(c.begin(), c.end()));
      EXPECT_TRUE(is_clique(adj, c));
      EXPECT_TRUE(is_maximal_clique(adj, c));
      for (int v : c) seen[v] = true;
    }
    for (size_t v = 0; v < adj.size(); ++v) {
      EXPECT_TRUE(seen[v]) << "vertex " << v;
      for (int u : adj[v]) {
        const bool covered = std::any_of(cliques.begin(), cliques.end(), [&](const std::vector<int>& c) {
          return std::binary_search(c.begin(), c.end(), static_cast<int>(v)) &&
                 std::binary_search(c.begin(), c.end(), u);
        });
        EXPECT_TRUE(covered) << "edge " << v << " " << u;
      }
    }
  }
}

// Closed walks of odd length and the simple odd cycle cut out of each: the
// walk itself when simple, else a part of it between two visits of a
// vertex, along its edges.
TEST(OddCycleSeparation, CutsASimpleOddCycleOutOfAClosedWalk) {
  const std::vector<std::vector<int>> walks = {
      {0, 1, 2},                    // already simple
      {0, 1, 2, 0, 3, 4, 5},        // a triangle and a square through 0
      {0, 1, 0, 2, 3},              // an edge walked both ways, then a triangle
      {0, 1, 2, 3, 1, 4, 5, 6, 7},  // a triangle inside a longer walk
      {5, 6, 7, 8, 9, 7, 6},        // a cycle of 3 with an edge walked back
  };
  for (const std::vector<int>& walk : walks) {
    const std::vector<int> cycle = simple_odd_cycle(walk);
    const int length = static_cast<int>(cycle.size());
    ASSERT_TRUE(length >= 3 && length % 2 == 1) << "length " << length;
    std::vector<int> sorted = cycle;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    const auto walked = [&](int a, int b) {
      for (size_t i = 0; i < walk.size(); ++i) {
        const int c = walk[i], d = walk[(i + 1) % walk.size()];
        if ((c == a && d == b) || (c == b && d == a)) return true;
      }
      return false;
    };
    for (int i = 0; i < length; ++i) EXPECT_TRUE(walked(cycle[i], cycle[(i + 1) % length]));
  }
}

// On small graphs and points in sixths that meet every edge's row, the
// separation finds a cycle exactly when some odd cycle is violated, and
// every cycle it finds is a violated odd cycle of the graph.
TEST(OddCycleSeparation, FindsAViolatedCycleWheneverOneExists) {
  int violated_points = 0, points = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const AdjList adj = testgraphs::random_graph(4 + seed % 9, 0.35, seed);
    const int n = static_cast<int>(adj.size());
    std::mt19937 rng(seed);
    std::vector<double> x(n);
    for (int v = 0; v < n; ++v) {
      int sixths = static_cast<int>(rng() % 7);
      for (int u : adj[v])
        if (u < v) sixths = std::min(sixths, 6 - static_cast<int>(std::lround(6 * x[u])));
      x[v] = sixths / 6.0;
    }
    bool exists = false;
    for (const auto& c : all_odd_cycles(adj)) exists = exists || weight(c, x) > (c.size() - 1) / 2 + 1e-4;
    const auto found = violated_odd_cycles(adj, x, 1000);
    EXPECT_EQ(!found.empty(), exists) << "seed " << seed;
    for (const auto& c : found) expect_violated_odd_cycle(adj, c, x);
    violated_points += exists;
    ++points;
  }
  EXPECT_GT(violated_points, 0);
  EXPECT_LT(violated_points, points);
  // The point of halves on an odd cycle violates its row, and nothing else.
  const std::vector<double> halves(9, 0.5);
  const auto found = violated_odd_cycles(testgraphs::cycle(9), halves, 10);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size(), 9u);
}

// Two disjoint 5-cycles: the clique relaxation gives 5 (halves everywhere),
// the odd-cycle rows the independence number 4.
TEST(CliqueLp, OddCycleRowsCloseTheGapOfOddCycles) {
  const AdjList adj = testgraphs::disjoint_union({testgraphs::cycle(5), testgraphs::cycle(5)});
  clique_lp cliques(10, edge_clique_cover(adj));
  separate_rounds(adj, cliques, 5, true);
  EXPECT_EQ(cliques.set_bound(), 5);
  clique_lp cycles(10, edge_clique_cover(adj));
  separate_rounds(adj, cycles, 5);
  EXPECT_EQ(cycles.set_bound(), 4);
  EXPECT_GE(cycles.feasible_value(), 4 - 1e-6);
}

TEST(CliqueLp, BoundsTheIndependenceNumberAtEveryBudget) {
  for (const AdjList& adj : small_graphs()) {
    const int alpha = testgraphs::brute_force_mis(adj);
    const int n = static_cast<int>(adj.size());
    // Stopped after every single iteration: the bound holds all the way.
    clique_lp stepped(n, edge_clique_cover(adj));
    while (!stepped.solve(1)) EXPECT_GE(stepped.set_bound(), alpha);
    EXPECT_GE(stepped.set_bound(), alpha);
    clique_lp lp(n, edge_clique_cover(adj));
    separate_rounds(adj, lp, 10);
    EXPECT_GE(lp.set_bound(), alpha);
    // Separation only tightens the bound, and an optimum is the same
    // however the budget was cut.
    EXPECT_LE(lp.set_bound(), stepped.set_bound());
  }
  // Told to stop once its bound is down to one halfway between the optimum
  // and n, it stops early or not at all, with a bound that still holds.
  int stoppedEarly = 0;
  for (const AdjList& adj : small_graphs()) {
    const int alpha = testgraphs::brute_force_mis(adj);
    const int n = static_cast<int>(adj.size());
    clique_lp full(n, edge_clique_cover(adj));
    full.solve(INT_MAX / 2);
    clique_lp early(n, edge_clique_cover(adj));
    early.stop_once_at_most((full.bound() + n) / 2);
    early.solve(INT_MAX / 2);
    EXPECT_GE(early.set_bound(), alpha);
    EXPECT_LE(early.iterations_spent(), full.iterations_spent());
    stoppedEarly += early.iterations_spent() < full.iterations_spent();
  }
  EXPECT_GT(stoppedEarly, 0);
  // Exact on disjoint cliques, where the edge relaxation gives n / 2.
  clique_lp cliques(11, edge_clique_cover(testgraphs::clique_union({4, 1, 6})));
  cliques.solve(INT_MAX / 2);
  EXPECT_EQ(cliques.set_bound(), 3);
}

// Rows dropped between rounds leave the others' multipliers where they
// belong: at each optimum the bound read from them is the value of the
// LP's point, which meets every row kept, and it still holds.
TEST(CliqueLp, DroppingSlackRowsKeepsTheBoundExact) {
  int dropped = 0;
  std::vector<AdjList> graphs = small_graphs();
  for (uint32_t seed = 201; seed <= 204; ++seed) graphs.push_back(small_community_graph(40, 8, 8, 0.7, 3, seed));
  for (const AdjList& adj : graphs) {
    const int n = static_cast<int>(adj.size());
    for (int drop_after : {1, 2}) {
      clique_lp lp(n, edge_clique_cover(adj));
      dropped += separate_rounds(adj, lp, 10, false, drop_after);
      ASSERT_TRUE(lp.solved());
      EXPECT_NEAR(lp.bound(), lp.feasible_value(), 1e-6);
      EXPECT_GE(lp.set_bound(), testgraphs::brute_force_mis(adj));
    }
  }
  EXPECT_GT(dropped, 0);
}

TEST(CliqueLp, BoundsTheSetsThatAgreeWithFixedVertices) {
  uint32_t seed = 100;
  for (const AdjList& adj : small_graphs()) {
    const int n = static_cast<int>(adj.size());
    clique_lp lp(n, edge_clique_cover(adj));
    lp.solve(INT_MAX / 2);
    std::vector<int> fixed(n, -1);
    std::mt19937 rng(seed++);
    // Fix a few vertices in (with their neighbours out) and a few out, and
    // free some of them again.
    for (int step = 0; step < 6 && n > 0; ++step) {
      const int v = static_cast<int>(rng() % n);
      if (fixed[v] >= 0) {
        lp.release(v);
        fixed[v] = -1;
      } else if (step % 2 == 0 && std::none_of(adj[v].begin(), adj[v].end(), [&](int u) { return fixed[u] == 0; })) {
        lp.fix(v, true);
        fixed[v] = 0;
        for (int u : adj[v])
          if (fixed[u] < 0) {
            lp.fix(u, false);
            fixed[u] = 1;
          }
      } else {
        lp.fix(v, false);
        fixed[v] = 1;
      }
      lp.solve(INT_MAX / 2);
      const int alpha = restricted_mis(adj, fixed);
      if (alpha >= 0) {
        EXPECT_GE(lp.set_bound(), alpha);
      }
    }
  }
}

// Reduced-cost fixing for sets larger than s: every maximum set is larger
// than s when s is below the independence number, so the fixings must keep
// one (the graph under them still has the same independence number). At or
// above it, the set of size s is already maximum, and nothing is claimed.
TEST(CliqueLp, FixingsKeepEveryLargerSet) {
  int fixings_seen = 0;
  for (const AdjList& adj : small_graphs()) {
    const int alpha = testgraphs::brute_force_mis(adj);
    clique_lp lp(static_cast<int>(adj.size()), edge_clique_cover(adj));
    separate_rounds(adj, lp, 5);
    for (int s = std::max(0, alpha - 3); s < alpha; ++s) {
      const std::vector<int> fixed = lp.fixings(s);
      fixings_seen += static_cast<int>(std::count_if(fixed.begin(), fixed.end(), [](int f) { return f >= 0; }));
      EXPECT_EQ(restricted_mis(adj, fixed), alpha) << "size " << s;
    }
  }
  EXPECT_GT(fixings_seen, 0) << "no test case fixed any vertex";
}

// The method's lower bound is the same whether it runs in one turn or in
// turns of a single iteration each, and never above the optimum, with odd
// cycles or without. It starts
// from a cover one above the optimum, as if the local search had found it.
TEST(CliqueLpMethod, ResumedTurnsReachTheBoundOfOneTurn) {
  int bounds_seen = 0;
  for (const AdjList& adj : small_graphs()) {
    const int n = static_cast<int>(adj.size());
    const int fewest = n - testgraphs::brute_force_mis(adj);
    const auto run_in_turns = [&](long long effort, int odd_cycle_min_vertices) {
      clique_lp_method method(adj, odd_cycle_min_vertices);
      best_known best;
      best.improve_kernel(std::min(n, fewest + 1), {});
      for (int turn = 0; turn < 100000 && method.run(effort, best) == method_state::Running; ++turn) {
      }
      return best.lower_bound;
    };
    // With odd cycles on every kernel, and on none.
    for (int odd_cycles_from : {0, n + 1}) {
      const int whole = run_in_turns(1LL << 40, odd_cycles_from);
      EXPECT_LE(whole, fewest);
      EXPECT_EQ(run_in_turns(1, odd_cycles_from), whole);
      bounds_seen += whole > 0;
    }
  }
  EXPECT_GT(bounds_seen, 0) << "the method bounded no test case";
}

// The default strategy, with the relaxation among its methods, on community
// graphs too large for brute force, against the clique solver.
TEST(CliqueLpMethod, StrategyAgreesWithTheCliqueSolverOnCommunityGraphs) {
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    community_graph_options options;
    options.vertices = 150;
    options.communities = 75;
    options.largest = 30;
    options.skew = 0.4;
    options.inside = 0.85;
    options.outside_degree = seed % 2 ? 1.0 : 3.0;
    options.seed = seed;
    const AdjList adj = community_graph(options);
    MISConfig config;
    solve_context context;
    const MISAnswer answer = solve_minimum_cover(compact_graph::from_lists(adj), config, context);
    EXPECT_EQ(answer.end, MISAnswer::End::Optimal);
    ASSERT_EQ(answer.independent_set.size(), adj.size());
    EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
    EXPECT_EQ(testgraphs::set_size(answer.independent_set),
              static_cast<int>(solveMISInstanceWithCliqueSolver(adj, 0, false).size()))
        << "seed " << seed;
  }
}

}  // namespace
