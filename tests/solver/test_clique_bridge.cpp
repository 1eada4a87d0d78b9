// The clique bridge: answers marked in the caller's vector, failure on an
// empty graph, and the defects of the caller that end the program.

#include <gtest/gtest.h>

#include "graph/adjacency.h"
#include "solver/clique_bridge.h"
#include "test_graphs.h"

namespace {

using testgraphs::AdjList;

TEST(CliqueBridge, MarksAMaximumSet) {
  // Six isolated vertices have optimum 6 and the 11-cycle has 5; the random graph has no optimum
  // known beforehand, so brute force supplies it below.
  const AdjList graphs[] = {AdjList(6), testgraphs::cycle(11), testgraphs::random_graph(30, 0.2, 8)};
  for (const AdjList& adj : graphs) {
    graph_access graph;
    build_graph_access(adj, graph);
    // Both vectors need one entry per vertex, all false: an entry already true ends the program,
    // as the death test below shows.
    std::vector<bool> kernel_set(adj.size(), false), whole_set(adj.size(), false);
    AdjList copy = adj;
    ASSERT_TRUE(getMISClique(graph, kernel_set, true, nullptr));
    ASSERT_TRUE(getMISCliqueInitial(copy, whole_set, true, nullptr));
    EXPECT_EQ(copy, adj) << "the lists are not changed";
    for (const std::vector<bool>& set : {kernel_set, whole_set}) {
      EXPECT_TRUE(testgraphs::is_independent(adj, set));
      EXPECT_EQ(testgraphs::set_size(set), testgraphs::brute_force_mis(adj));
    }
  }
}

TEST(CliqueBridge, EmptyGraphIsAFailure) {
  AdjList none;
  std::vector<bool> result;
  EXPECT_FALSE(getMISCliqueInitial(none, result, false, nullptr));
}

TEST(CliqueBridge, SizeLimit) {
  // These graphs have no edges, so the vertex count alone decides: 2999 is accepted, 3000 is not.
  for (unsigned int n : {2999u, 3000u}) {
    graph_access graph;
    build_graph_access(AdjList(n), graph);
    EXPECT_EQ(canSolveClique(graph), n < 3000);
  }
}

TEST(CliqueBridgeDeathTest, CallerDefectsEndTheProgram) {
  // The threadsafe style re-executes the test binary for each death check, so the exit happens in
  // a child process and the second check still runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each vertex lists the other twice; the lists stay symmetric, leaving repetition as the only
  // defect.
  AdjList repeated = {{1, 1}, {0, 0}};
  std::vector<bool> result(2, false);
  EXPECT_EXIT(getMISCliqueInitial(repeated, result, false, nullptr), ::testing::ExitedWithCode(1),
              "Wrong number of edges!!");
  AdjList edge = {{1}, {0}};
  std::vector<bool> already_set(2, true);
  EXPECT_EXIT(getMISCliqueInitial(edge, already_set, false, nullptr), ::testing::ExitedWithCode(1),
              "ERROR! solution vector was not false!");
}

}  // namespace
