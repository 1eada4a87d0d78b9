// The top of the solver: the low-degree peel, the graph solved part by
// part, the answer of an interrupted run, and solves in several threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "solver/low_degree_peel.h"
#include "solver/minimum_cover.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

// Peel decisions plus a maximum set of the remainder, in input numbers.
std::vector<bool> peel_then_brute_force(const compact_graph& g, int& remaining) {
  // Checks the peel by sizes: the vertices it puts in the set plus the optimum of what remains
  // must equal the optimum of the whole graph. The returned flags mark only the peel's own
  // choices; the remainder contributes a size, not vertices.
  const std::vector<peel_state> state = peel_low_degree(g);
  const peel_remainder rest = remainder_of(g, state);
  remaining = static_cast<int>(rest.vertices.size());
  const AdjList lists = remainder_lists(g, rest);
  long long edges = 0;
  for (const auto& l : lists) edges += static_cast<long long>(l.size());
  // Each undirected edge stands in the lists of both its ends, so a remaining triangle gives 6
  // entries for 3 edges.
  EXPECT_EQ(edges, 2 * rest.edges);
  int size = 0;
  std::vector<bool> set(g.node_count());
  // The inner assignment stores the flag and its value is then added to size, so one pass both
  // fills the set and counts it.
  for (int v = 0; v < g.node_count(); ++v) size += set[v] = state[v] == peel_state::InSet;
  // This is the degree in the input graph, not in the remainder. A vertex with fewer than two
  // neighbours there must have been decided by the peel.
  for (int v : rest.vertices) EXPECT_GE(g.degree(v), 2u);
  EXPECT_EQ(size + testgraphs::brute_force_mis(lists), testgraphs::brute_force_mis(g.to_lists()));
  return set;
}

TEST(LowDegreePeel, KeepsTheOptimumOnRandomGraphs) {
  uint32_t seed = 3;
  for (int n : {1, 5, 12, 20})
    for (double p : {0.05, 0.1, 0.2, 0.4}) {
      const compact_graph g = compact_graph::from_lists(testgraphs::random_graph(n, p, seed++));
      int remaining;
      const std::vector<bool> set = peel_then_brute_force(g, remaining);
      EXPECT_TRUE(testgraphs::is_independent(g.to_lists(), set)) << n << " " << p;
    }
}

TEST(LowDegreePeel, SolvesForestsAndLeavesCyclesAlone) {
  int remaining;
  peel_then_brute_force(compact_graph::from_lists(testgraphs::random_tree(22, 4)), remaining);
  EXPECT_EQ(remaining, 0);
  peel_then_brute_force(compact_graph::from_lists(testgraphs::path(21)), remaining);
  EXPECT_EQ(remaining, 0);
  peel_then_brute_force(compact_graph::from_lists(testgraphs::cycle(9)), remaining);
  // Every vertex of a cycle has degree 2, so the peel finds no place to start and all 9 vertices
  // remain.
  EXPECT_EQ(remaining, 9);
  // A triangle with a pendant path: everything goes.
  peel_then_brute_force(
      compact_graph::from_lists(testgraphs::from_edges(6, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 5}})),
      remaining);
  // Taking a degree-one vertex and dropping its neighbour, 5 removes 4, then 3 removes 2. That
  // opens the triangle, and the edge between 0 and 1 goes the same way.
  EXPECT_EQ(remaining, 0);
}

MISAnswer solve(const AdjList& adj, bool stopped = false) {
  MISConfig config;
  config.time_limit = 5.0;
  solve_context context;
  if (stopped) context.stop.request();
  return solve_minimum_cover(compact_graph::from_lists(adj), config, context);
}

TEST(MinimumCover, MatchesBruteForce) {
  uint32_t seed = 40;
  for (int n : {0, 1, 7, 15, 22})
    for (double p : {0.0, 0.08, 0.15, 0.3, 0.6}) {
      const AdjList adj = testgraphs::random_graph(n, p, seed++);
      const MISAnswer answer = solve(adj);
      EXPECT_EQ(answer.end, MISAnswer::End::Optimal);
      // A wrong length ends the test here, before the checks that look up the set by vertex
      // number.
      ASSERT_EQ(answer.independent_set.size(), adj.size());
      EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
      EXPECT_EQ(testgraphs::set_size(answer.independent_set), testgraphs::brute_force_mis(adj));
    }
}

// The default strategy on `graph`, the graph of `adj`: a proven maximum
// set of `expected` vertices.
void expect_proven_set(const AdjList& adj, const compact_graph& graph, int expected) {
  MISConfig config;
  solve_context context;
  const MISAnswer answer = solve_minimum_cover(graph, config, context);
  EXPECT_EQ(answer.end, MISAnswer::End::Optimal);
  EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
  EXPECT_EQ(testgraphs::set_size(answer.independent_set), expected);
}

// Random graphs of many parts: pieces of every kind side by side (isolated
// vertices, single edges, cycles, trees, small and bipartite pieces,
// general ones), numbered at random, with every edge given twice in both
// directions. The answer must match brute force on each piece.
TEST(MinimumCover, SolvesEveryPartOfAManyPartGraph) {
  uint32_t seed = 70;
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    std::mt19937 rng(seed++);
    std::vector<AdjList> pieces;
    int expected = 0;
    for (int k = 0; k < 8; ++k) {
      AdjList piece;
      switch (rng() % 7) {
        case 0: piece = AdjList(1 + rng() % 3); break;
        case 1: piece = testgraphs::cycle(3 + rng() % 9); break;
        case 2: piece = testgraphs::random_bipartite(1 + rng() % 15, 1 + rng() % 15, 0.3, seed++); break;
        case 3: piece = testgraphs::random_tree(2 + rng() % 30, seed++); break;
        default: piece = testgraphs::random_graph(10 + rng() % 30, 0.1 + 0.05 * (rng() % 6), seed++); break;
      }
      expected += testgraphs::brute_force_mis(piece);
      pieces.push_back(piece);
    }
    const AdjList adj = testgraphs::shuffled(testgraphs::disjoint_union(pieces), seed++);
    std::vector<std::pair<int, int>> edges;
    for (size_t v = 0; v < adj.size(); ++v)
      for (int u : adj[v]) edges.push_back({u, static_cast<int>(v)});
    edges.insert(edges.end(), edges.begin(), edges.end());
    expect_proven_set(adj, compact_graph::from_edges(static_cast<int>(adj.size()), edges), expected);
  }
}

TEST(MinimumCover, SolvesTheKernelOfAPartPieceByPiece) {
  // Two general graphs joined through a triangle x y z (x next to the
  // first graph, y to the second, z of degree two): z joins the set and x
  // and y the cover, so the part's kernel falls apart into two pieces, and
  // a grid beside one graph makes a bipartite piece of the kernel too.
  uint32_t seed = 120;
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(trial);
    const AdjList first = testgraphs::random_graph(36, 0.25, seed++);
    const AdjList second = testgraphs::random_graph(38, 0.22, seed++);
    const AdjList grid = testgraphs::grid(6, 7);
    AdjList adj = testgraphs::disjoint_union({first, second, grid, AdjList(3)});
    const int base_second = 36, base_grid = 74, x = 116, y = 117, z = 118;
    const auto join = [&adj](int u, int v) {
      adj[u].push_back(v);
      adj[v].push_back(u);
    };
    join(x, y), join(y, z), join(z, x), join(x, 0), join(y, base_second), join(x, base_grid);
    adj = testgraphs::shuffled(testgraphs::normalize(adj), seed++);
    const int expected = testgraphs::brute_force_mis(first) + testgraphs::brute_force_mis(second) + 21 + 1;
    expect_proven_set(adj, compact_graph::from_lists(adj), expected);
  }
}

// The default strategy on `adj`: a proven maximum set, of the size the
// cascade finds (and of `expected` vertices, when given).
void expect_proven_beside_cascade(const AdjList& adj, int expected = -1) {
  MISConfig config;
  solve_context context;
  const MISAnswer parts = solve_minimum_cover(compact_graph::from_lists(adj), config, context);
  config.strategy = MISConfig::Strategy::Cascade;
  solve_context cascade_context;
  const MISAnswer cascade = solve_minimum_cover(compact_graph::from_lists(adj), config, cascade_context);
  EXPECT_EQ(parts.end, MISAnswer::End::Optimal);
  EXPECT_TRUE(testgraphs::is_independent(adj, parts.independent_set));
  EXPECT_EQ(testgraphs::set_size(parts.independent_set), testgraphs::set_size(cascade.independent_set));
  if (expected >= 0) {
    EXPECT_EQ(testgraphs::set_size(parts.independent_set), expected);
  }
}

TEST(MinimumCover, AgreesWithTheCascadeBesideABipartitePart) {
  // A grid and a tree beside general parts too large for brute force; the
  // cascade runs branch-and-reduce on the whole graph.
  uint32_t seed = 90;
  for (int trial = 0; trial < 3; ++trial) {
    const AdjList adj = testgraphs::shuffled(
        testgraphs::disjoint_union({testgraphs::grid(20, 30), testgraphs::random_graph(150, 0.04, seed++),
                                    testgraphs::random_tree(100, seed++), testgraphs::random_graph(90, 0.06, seed++)}),
        seed++);
    expect_proven_beside_cascade(adj);
  }
}

TEST(MinimumCover, AgreesWithTheCascadeOnFormulaGraphs) {
  // Graphs of satisfiable formulas, where variables of few occurrences give
  // literal vertices of degree two that the folds before the engine merge;
  // the methods on the graph see it unfolded, and their sets count as sets
  // of the whole part.
  uint32_t seed = 140;
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<bool> hidden;
    const AdjList adj = testgraphs::shuffled(
        testgraphs::disjoint_union({testgraphs::formula_graph(30, testgraphs::planted_formula(30, 126, seed, hidden)),
                                    testgraphs::cycle(5)}),
        seed + 1);
    seed += 2;
    // Satisfiable: one vertex of every variable edge and of every clause.
    expect_proven_beside_cascade(adj, 30 + 126 + 2);
  }
}

TEST(MinimumCover, AnInterruptedRunAnswersAMaximalSet) {
  // Interrupted before anything ran: every method returns at once, and the
  // answer is still a valid, maximal set, also where the graph has parts
  // of every kind.
  const AdjList graphs[] = {
      testgraphs::random_graph(200, 0.05, 8), testgraphs::random_graph(3500, 0.002, 9),
      testgraphs::shuffled(testgraphs::disjoint_union({testgraphs::random_graph(200, 0.05, 10), testgraphs::grid(12, 12),
                                                       testgraphs::cycle(9), testgraphs::complete(5),
                                                       testgraphs::random_graph(120, 0.06, 11), AdjList(2)}),
                           12)};
  for (const AdjList& adj : graphs) {
    const MISAnswer answer = solve(adj, true);
    EXPECT_EQ(answer.end, MISAnswer::End::Interrupted);
    EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
    EXPECT_TRUE(testgraphs::is_maximal(adj, answer.independent_set));
  }
}

}  // namespace

namespace {

// A random simple cubic graph (pairings of three ends per vertex, drawn
// until one has no loop and no repeated edge).
AdjList random_cubic(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  for (;;) {
    std::vector<int> ends;
    for (int v = 0; v < n; ++v) ends.insert(ends.end(), {v, v, v});
    std::shuffle(ends.begin(), ends.end(), rng);
    AdjList adj(n);
    bool simple = true;
    for (size_t i = 0; i + 1 < ends.size() && simple; i += 2) {
      const int a = ends[i], b = ends[i + 1];
      simple = a != b && std::find(adj[a].begin(), adj[a].end(), b) == adj[a].end();
      adj[a].push_back(b);
      adj[b].push_back(a);
    }
    if (!simple) continue;
    for (auto& list : adj) std::sort(list.begin(), list.end());
    return adj;
  }
}

// Solves in threads of their own share nothing: each gives the cover it
// gives alone, and a stop reaches only the solve whose token it sets. Both
// strategies; the graphs need a few exact methods' turns each. (The
// cascade's time limits may send a slowed-down solve another way, to
// another maximum set: there only the sizes must agree.)
TEST(MinimumCover, SolvesInThreadsRunApartAndStopApart) {
  for (MISConfig::Strategy strategy : {MISConfig::Strategy::Interleaved, MISConfig::Strategy::Cascade}) {
    std::vector<compact_graph> graphs;
    for (uint32_t seed = 1; seed <= 3; ++seed)
      graphs.push_back(compact_graph::from_lists(testgraphs::random_graph(160, 0.05, seed)));
    // A random cubic graph of 4000 vertices, which no method finishes soon.
    const compact_graph hard = compact_graph::from_lists(random_cubic(4000, 7));
    MISConfig config;
    config.strategy = strategy;
    config.time_limit = 5.0;
    std::vector<MISAnswer> alone;
    for (const compact_graph& g : graphs) {
      solve_context context;
      alone.push_back(solve_minimum_cover(g, config, context));
    }

    std::vector<MISAnswer> together(graphs.size());
    solve_context hard_context;
    MISAnswer hard_answer;
    std::thread hard_solve([&] {
      MISConfig own = config;
      hard_answer = solve_minimum_cover(hard, own, hard_context);
    });
    std::vector<std::thread> solves;
    for (size_t i = 0; i < graphs.size(); ++i)
      solves.emplace_back([&, i] {
        MISConfig own = config;
        solve_context context;
        together[i] = solve_minimum_cover(graphs[i], own, context);
      });
    for (std::thread& t : solves) t.join();
    hard_context.stop.request();
    hard_solve.join();

    for (size_t i = 0; i < graphs.size(); ++i) {
      EXPECT_EQ(together[i].end, MISAnswer::End::Optimal);
      EXPECT_EQ(testgraphs::set_size(together[i].independent_set), testgraphs::set_size(alone[i].independent_set));
      if (strategy == MISConfig::Strategy::Interleaved) {
        EXPECT_EQ(together[i].independent_set, alone[i].independent_set) << "graph " << i;
      }
    }
    EXPECT_EQ(hard_answer.end, MISAnswer::End::Interrupted);
    const AdjList hard_lists = hard.to_lists();
    EXPECT_TRUE(testgraphs::is_independent(hard_lists, hard_answer.independent_set));
    EXPECT_TRUE(testgraphs::is_maximal(hard_lists, hard_answer.independent_set));
  }
}

// A stop while the pieces of a graph take their rounds: two hard cubic
// parts beside easy ones (a grid, cycles, a tree, small general parts).
// The answer is the best known of every part, a valid and maximal set.
TEST(MinimumCover, AStopAmongManyPartsAnswersAMaximalSet) {
  const AdjList adj = testgraphs::shuffled(
      testgraphs::disjoint_union({random_cubic(4000, 3), testgraphs::grid(30, 40), testgraphs::cycle(11),
                                  testgraphs::random_graph(60, 0.1, 4), random_cubic(3000, 5),
                                  testgraphs::random_tree(50, 6), testgraphs::cycle(4), AdjList(3)}),
      7);
  const compact_graph graph = compact_graph::from_lists(adj);
  MISConfig config;
  solve_context context;
  MISAnswer answer;
  std::thread solve_thread([&] { answer = solve_minimum_cover(graph, config, context); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  context.stop.request();
  solve_thread.join();
  EXPECT_EQ(answer.end, MISAnswer::End::Interrupted);
  EXPECT_TRUE(testgraphs::is_independent(adj, answer.independent_set));
  EXPECT_TRUE(testgraphs::is_maximal(adj, answer.independent_set));
}

}  // namespace
