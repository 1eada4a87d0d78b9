/*
 * Runs the search on generated and stored graphs and judges the set it leaves in the partition
 * indices, where 1 marks a member. Most tests go through run_ils, which takes a seed and an
 * iteration count and returns the marked set; helpers that see only the adjacency list and those
 * marks then check it. The tests on restarts and forced moves keep the graph and the search
 * object, because the marks in the graph are the starting set of the next perform_ils call.
 */
#include "ils/ils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ils/operation_log.h"
#include "ils_test_util.h"

namespace {

using ilstest::build_graph;
using ilstest::marked_set;

MISConfig config_with_seed(int seed) {
  MISConfig config;
  config.seed = seed;
  config.time_limit = 1000.0;  // the iteration count is the budget
  return config;
}

// Each call builds its own graph and search, so nothing carries over between calls. The marks are
// checked to be 0 or 1 because marked_set reads any other value as unmarked and would hide it.
std::vector<bool> run_ils(const testgraphs::AdjList& adj, int seed, unsigned int iterations) {
  graph_access g;
  build_graph(adj, g);
  MISConfig config = config_with_seed(seed);
  ils search;
  search.perform_ils(config, g, iterations);
  for (NodeID v = 0; v < g.node_count(); ++v) EXPECT_LE(g.partition_index(v), 1u);
  return marked_set(g);
}

TEST(IlsDriver, ReturnsMaximalIndependentSetsOnRandomGraphs) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // Sizes lie between 13 and 200. An edge probability of 3 / n keeps the average degree just
    // under 3 at any size, while every fourth seed gives a dense graph.
    const int n = 5 + static_cast<int>(seed * 13 % 200);
    const double p = (seed % 4 == 0) ? 0.3 : 3.0 / n;
    const testgraphs::AdjList adj = testgraphs::random_graph(n, p, seed);
    const std::vector<bool> in_set = run_ils(adj, static_cast<int>(seed), 300);
    EXPECT_TRUE(testgraphs::is_independent(adj, in_set)) << "seed " << seed;
    EXPECT_TRUE(testgraphs::is_maximal(adj, in_set)) << "seed " << seed;
  }
}

TEST(IlsDriver, StructuredGraphsReachTheirOptimum) {
  struct Case {
    const char* name;
    testgraphs::AdjList adj;
    int optimum;
  };
  // The path takes every second vertex, 16 of 31, while the odd cycle loses one where its ends
  // meet and gets 15. A clique gives one vertex, so six cliques give 6. The value -1 leaves the
  // optimum to brute force.
  const std::vector<Case> cases = {
      {"path 31", testgraphs::path(31), 16},
      {"cycle 30", testgraphs::cycle(30), 15},
      {"cycle 31", testgraphs::cycle(31), 15},
      {"grid 8x9", testgraphs::grid(8, 9), 36},
      {"complete 12", testgraphs::complete(12), 1},
      {"cliques 1..6", testgraphs::clique_union({1, 2, 3, 4, 5, 6}), 6},
      {"star 9", ilstest::star(9), 9},
      {"tree 60", testgraphs::random_tree(60, 4), -1},
  };
  for (const Case& c : cases) {
    const int optimum = c.optimum >= 0 ? c.optimum : testgraphs::brute_force_mis(c.adj);
    const std::vector<bool> in_set = run_ils(c.adj, 3, 2000);
    EXPECT_TRUE(testgraphs::is_independent(c.adj, in_set)) << c.name;
    EXPECT_EQ(testgraphs::set_size(in_set), optimum) << c.name;
  }
}

// Brute force on small random graphs of several densities: the search must
// find the optimum on the vast majority and never be more than one short.
TEST(IlsDriver, FindsTheBruteForceOptimumOnSmallGraphs) {
  int exact = 0;
  const int graphs = 60;
  for (uint32_t seed = 1; seed <= graphs; ++seed) {
    // Sizes run from 15 to 40 and densities from 0.05 to 0.35, small enough for the exact solver.
    const int n = 15 + static_cast<int>(seed % 26);
    const double p = 0.05 + 0.05 * (seed % 7);
    const testgraphs::AdjList adj = testgraphs::random_graph(n, p, 100 + seed);
    const int optimum = testgraphs::brute_force_mis(adj);
    const std::vector<bool> in_set = run_ils(adj, static_cast<int>(seed), 1500);
    ASSERT_TRUE(testgraphs::is_independent(adj, in_set));
    const int found = testgraphs::set_size(in_set);
    EXPECT_LE(found, optimum);
    EXPECT_GE(found, optimum - 1) << "seed " << seed;
    if (found == optimum) ++exact;
  }
  // With 60 graphs, at least 54 must be solved exactly.
  EXPECT_GE(exact, graphs * 9 / 10);
}

TEST(IlsDriver, SameSeedGivesTheSameSet) {
  const testgraphs::AdjList adj = testgraphs::random_graph(150, 0.04, 77);
  const std::vector<bool> first = run_ils(adj, 11, 1000);
  EXPECT_EQ(run_ils(adj, 11, 1000), first);
  // A second run in the same object restarts the random sequence too.
  graph_access g;
  build_graph(adj, g);
  MISConfig config = config_with_seed(11);
  ils search;
  search.perform_ils(config, g, 1000);
  // Without clearing the marks the second run would start from the first run's best set, not from
  // the empty set, and the comparison would say nothing about the random sequence.
  for (NodeID v = 0; v < g.node_count(); ++v) g.set_partition_index(v, 0);
  search.perform_ils(config, g, 1000);
  EXPECT_EQ(marked_set(g), first);
}

TEST(IlsDriver, NoIterationLeavesTheStepFourSolution) {
  const testgraphs::AdjList adj = testgraphs::random_graph(40, 0.1, 5);
  struct Budget {
    unsigned int iterations;
    double time_limit;
  };
  // Each budget ends the search before its first iteration, through a zero count or a time limit
  // that is already used up.
  for (const Budget& b : {Budget{0, 10.0}, Budget{100, 0.0}, Budget{100, -1.0}}) {
    graph_access g;
    build_graph(adj, g);
    MISConfig config = config_with_seed(1);
    config.time_limit = b.time_limit;
    ils search;
    search.perform_ils(config, g, b.iterations);
    // A fresh graph starts from the empty set, which the local search
    // cannot grow.
    EXPECT_EQ(testgraphs::set_size(marked_set(g)), 0) << b.iterations << " " << b.time_limit;
  }
}

TEST(IlsDriver, EdgelessGraphTakesEveryVertex) {
  testgraphs::AdjList adj(25);
  // One iteration must already take all 25 isolated vertices, and many more must not lose any. The
  // last case has no vertices at all.
  EXPECT_EQ(testgraphs::set_size(run_ils(adj, 1, 1)), 25);
  EXPECT_EQ(testgraphs::set_size(run_ils(adj, 1, 15000)), 25);
  EXPECT_EQ(testgraphs::set_size(run_ils(testgraphs::AdjList(), 1, 10)), 0);
}

TEST(IlsDriver, StartsFromTheMarkedSet) {
  const testgraphs::AdjList adj = testgraphs::random_graph(120, 0.05, 9);
  graph_access g;
  build_graph(adj, g);
  MISConfig config = config_with_seed(2);
  ils search;
  search.perform_ils(config, g, 400);
  const int first = testgraphs::set_size(marked_set(g));

  // A second search from the first one's best never ends below it.
  ils again;
  // The new object knows nothing of the first search; the earlier result reaches it only through
  // the marks in g.
  config.seed = 3;
  again.perform_ils(config, g, 50);
  EXPECT_GE(testgraphs::set_size(marked_set(g)), first);

  // A partial start is completed even without iterations.
  graph_access h;
  build_graph(adj, h);
  // One marked vertex is enough for the local search to work from, unlike the empty set.
  h.set_partition_index(0, 1);
  ils partial;
  partial.perform_ils(config, h, 0);
  const std::vector<bool> in_set = marked_set(h);
  EXPECT_TRUE(testgraphs::is_independent(adj, in_set));
  EXPECT_TRUE(testgraphs::is_maximal(adj, in_set));
}

// Minimal reader for the PACE fixtures: "p td n m", then 1-based edges.
testgraphs::AdjList read_pace(const std::string& path) {
  // A file that cannot be opened ends the loop at once and leaves n at 0, which the caller notices
  // by comparing the vertex count with its table.
  std::ifstream in(path);
  std::string line;
  std::vector<std::pair<int, int>> edges;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == 'c') continue;
    std::istringstream words(line);
    if (line[0] == 'p') {
      std::string p, td;
      words >> p >> td >> n;
      continue;
    }
    int u, v;
    // Vertices are shifted to start at 0, so the line "1 2" becomes the edge {0, 1}. A line
    // without two numbers is skipped.
    if (words >> u >> v) edges.push_back({u - 1, v - 1});
  }
  return testgraphs::from_edges(n, edges);
}

TEST(IlsDriver, PublicInstancesComeCloseToTheirOptimum) {
  std::ifstream table(std::string(TEST_DATA_DIR) + "/ils/optimum.tsv");
  ASSERT_TRUE(table.good());
  std::string line;
  std::getline(table, line);
  int instances = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string name;
    int n, m, cover;
    fields >> name >> n >> m >> cover;
    const testgraphs::AdjList adj = read_pace(std::string(TEST_DATA_DIR) + "/ils/" + name + ".gr");
    ASSERT_EQ(static_cast<int>(adj.size()), n) << name;
    const std::vector<bool> in_set = run_ils(adj, 0, 15000);
    EXPECT_TRUE(testgraphs::is_independent(adj, in_set)) << name;
    EXPECT_TRUE(testgraphs::is_maximal(adj, in_set)) << name;
    // The vertices outside a smallest vertex cover form a largest independent set, so 10 vertices
    // with a cover of 6 would give an optimum of 4.
    const int optimum = n - cover;
    EXPECT_LE(testgraphs::set_size(in_set), optimum) << name;
    EXPECT_GE(testgraphs::set_size(in_set), optimum - 1) << name;
    ++instances;
  }
  // An empty table would skip the loop and pass without testing anything, so the number of rows is
  // checked too.
  EXPECT_EQ(instances, 3);
}

}  // namespace

namespace {

// Forcing after a finished search: the forced list holds v and its whole
// neighbourhood, the set stays independent, and unwinding the log restores
// the set exactly.
TEST(IlsDriver, ForcedPerturbationsUnwindExactly) {
  const testgraphs::AdjList adj = testgraphs::random_graph(80, 0.08, 21);
  graph_access g;
  build_graph(adj, g);
  MISConfig config = config_with_seed(4);
  ils search;
  search.perform_ils(config, g, 200);
  // The graph now holds the best set, the search its last one; a run
  // without iterations makes the search start from the best set again.
  search.perform_ils(config, g, 0);
  const std::vector<bool> before = marked_set(g);

  operation_log& log = search.journal();
  candidate_list forced;
  forced.init(g.node_count());
  for (NodeID v = 0; v < g.node_count(); v += 7) {
    // Only vertices outside the set are forced, since forcing a member changes nothing.
    if (before[v]) continue;
    // The log must be empty and active before the forced moves, so that unwinding takes back
    // exactly this round and the next one starts from the same set.
    log.reset();
    log.activate();
    forced.reset();
    search.force(config, g, v, forced);
    EXPECT_EQ(g.partition_index(v), 1u);
    EXPECT_TRUE(testgraphs::is_independent(adj, marked_set(g)));
    EXPECT_TRUE(forced.contains(v));
    for (int w : adj[v]) EXPECT_TRUE(forced.contains(w));
    EXPECT_EQ(forced.size(), adj[v].size() + 1);
    // The second forced move makes the unwinding cross two moves. The remainder wraps the index,
    // so v = 77 gives w = 0. If w is a neighbour of v, v has to leave the set again.
    const NodeID w = (v + 3) % g.node_count();
    if (g.partition_index(w) == 0) search.force(g, w);
    EXPECT_TRUE(testgraphs::is_independent(adj, marked_set(g)));
    // Unwinding changes the set itself, yet the log must end empty and still active, so those
    // changes may not leave records behind.
    search.unwind(g);
    EXPECT_TRUE(log.is_empty());
    EXPECT_TRUE(log.is_active());
    EXPECT_EQ(marked_set(g), before) << "vertex " << v;
  }
}

TEST(IlsDriver, ForcingASolutionVertexWarnsAndChangesNothing) {
  const testgraphs::AdjList adj = testgraphs::path(5);
  graph_access g;
  build_graph(adj, g);
  MISConfig config = config_with_seed(1);
  ils search;
  search.perform_ils(config, g, 20);
  search.perform_ils(config, g, 0);
  const std::vector<bool> before = marked_set(g);
  NodeID inside = 0;
  while (!before[inside]) ++inside;
  candidate_list forced;
  forced.init(5);
  // Listing the vertex beforehand makes a single call meet both conditions, one warning for the
  // set and one for the list.
  forced.insert(inside);
  testing::internal::CaptureStderr();
  search.force(config, g, inside, forced);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Vertex already in the solution.\nVertex already in the forcelist.\n");
  EXPECT_EQ(marked_set(g), before);
}

}  // namespace
