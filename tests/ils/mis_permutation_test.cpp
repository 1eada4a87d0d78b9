/*
 * Tests a structure that splits the vertices into solution, free and non-free ones and keeps each
 * vertex's tightness, the number of its neighbours in the solution. construct() reads the marked
 * set from the graph and comes first. After that, add_to_solution and remove_from_solution update
 * the structure and the marks in the graph together, so moves must go through them. Effective
 * moves are also recorded in the log while it is active, which lets a sequence be undone.
 */
#include "ils/mis_permutation.h"

#include <gtest/gtest.h>

#include <random>

#include "ils/operation_log.h"
#include "ils_test_util.h"

namespace {

using ilstest::build_graph;

TEST(IlsMisPermutation, EmptyStartPutsEveryVertexIntoTheFreeBlock) {
  for (int n : {0, 1, 6}) {
    graph_access g;
    build_graph(testgraphs::path(n), g);
    mis_permutation perm;
    perm.construct(g);
    EXPECT_EQ(perm.get_solution_size(), 0u);
    EXPECT_EQ(perm.get_free_size(), static_cast<unsigned int>(n));
    // Only in the graph without vertices is the empty set already maximal.
    EXPECT_EQ(perm.is_maximal(), n == 0);
    for (int v = 0; v < n; ++v) EXPECT_EQ(perm.get_tightness(v), 0);
    EXPECT_TRUE(perm.check_consistency(g));
  }
}

TEST(IlsMisPermutation, ConstructReadsTheMarkedSet) {
  // Path 0-1-2-3-4 with {0, 2} marked: 1 has tightness 2, 3 tightness 1,
  // 4 is free.
  graph_access g;
  build_graph(testgraphs::path(5), g);
  g.set_partition_index(0, 1);
  g.set_partition_index(2, 1);
  mis_permutation perm;
  perm.construct(g);
  EXPECT_EQ(perm.get_solution_size(), 2u);
  EXPECT_EQ(perm.get_free_size(), 1u);
  EXPECT_EQ(perm.get_free_node(0), 4u);
  EXPECT_EQ(perm.get_tightness(1), 2);
  EXPECT_EQ(perm.get_tightness(3), 1);
  EXPECT_TRUE(perm.is_non_solution_node(1));
  EXPECT_TRUE(perm.get_onetight_list().contains(3));
  EXPECT_FALSE(perm.get_onetight_list().contains(1));
  EXPECT_TRUE(perm.check_consistency(g));
}

TEST(IlsMisPermutation, AddingAFreeVertexBlocksItsFreeNeighbours) {
  // Star centre 0 with leaves 1..4; leaf 4 also hangs off vertex 5, which
  // is in the set, so 4 is non-free before the move.
  graph_access g;
  build_graph(testgraphs::from_edges(6, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {4, 5}}), g);
  g.set_partition_index(5, 1);
  mis_permutation perm;
  perm.construct(g);
  ASSERT_EQ(perm.get_free_size(), 4u);  // 0, 1, 2, 3
  // Every leaf gains one in tightness. Leaves 1 to 3 go from 0 to 1 and enter the one-tight list,
  // while leaf 4 goes from 1 to 2 and drops out of it.
  perm.add_to_solution(0, g);
  EXPECT_EQ(perm.get_free_size(), 0u);  // one plus three free neighbours
  EXPECT_EQ(perm.get_tightness(4), 2);
  EXPECT_FALSE(perm.get_onetight_list().contains(4));
  EXPECT_TRUE(perm.get_onetight_list().contains(1));
  EXPECT_TRUE(perm.check_consistency(g));

  // Removing a vertex of tightness 0 makes it free again.
  perm.remove_from_solution(5, g);
  EXPECT_TRUE(perm.is_free_node(5));
  EXPECT_FALSE(perm.is_maximal());
  EXPECT_EQ(perm.get_tightness(4), 1);
  EXPECT_TRUE(perm.check_consistency(g));
}

TEST(IlsMisPermutation, MovesReportToTheLogOnlyWhenEffective) {
  graph_access g;
  build_graph(testgraphs::path(3), g);
  mis_permutation perm;
  perm.construct(g);
  operation_log& log = perm.log();
  log.reset();
  log.activate();
  perm.add_to_solution(0, g);
  // Vertex 0 is already in the set and vertex 1 is not, so this call and the next change nothing.
  // Four calls therefore leave two records.
  perm.add_to_solution(0, g);
  perm.remove_from_solution(1, g);
  perm.remove_from_solution(0, g);
  log.deactivate();
  ASSERT_EQ(log.get_size(), 2u);
  EXPECT_FALSE(log.peek(0).inserted);
  EXPECT_TRUE(log.peek(1).inserted);
  log.reset();
}

TEST(IlsMisPermutationDeathTest, AddingNextToASolutionVertexEndsTheProcess) {
  graph_access g;
  build_graph(testgraphs::path(2), g);
  mis_permutation perm;
  perm.construct(g);
  perm.add_to_solution(0, g);
  // The statement runs in a child process, so its exit does not end the test program. Vertex 1 has
  // the solution vertex 0 as neighbour and may not be added.
  EXPECT_EXIT(perm.add_to_solution(1, g), testing::ExitedWithCode(255), "Inconsistency");
}

// Random insertions (after clearing the neighbourhood, as the search does)
// and removals; every invariant is checked after every move, and undoing the
// logged moves restores the starting set.
TEST(IlsMisPermutation, InvariantsHoldThroughLongRandomMoveSequences) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    const int n = 20 + static_cast<int>(rng() % 40);
    const double p = (seed % 3 == 0) ? 0.3 : 0.08;
    const testgraphs::AdjList adj = testgraphs::random_graph(n, p, seed);
    graph_access g;
    build_graph(adj, g);
    mis_permutation perm;
    perm.construct(g);
    operation_log& log = perm.log();
    // At most a third of the vertices are added, 15 for n = 45. Stopping when no free vertex is
    // left also keeps the modulus below from being zero.
    for (int step = 0; step < n / 3 && perm.get_free_size() != 0; ++step)
      perm.add_to_solution(perm.get_free_node(rng() % perm.get_free_size()), g);
    ASSERT_TRUE(perm.check_consistency(g));
    const std::vector<bool> start = ilstest::marked_set(g);

    // Clearing the log here makes the set saved in start the point at which the undoing stops.
    log.reset();
    log.activate();
    for (int step = 0; step < 400; ++step) {
      const NodeID v = rng() % n;
      if (rng() % 3 == 0) {
        perm.remove_from_solution(v, g);
      } else {
        // Solution neighbours must leave first, because adding a vertex next to one ends the
        // process. If v is already a member, it has no such neighbour and the insertion has no
        // effect.
        for (int w : adj[v])
          if (perm.is_solution_node(w)) perm.remove_from_solution(w, g);
        perm.add_to_solution(v, g);
      }
      ASSERT_TRUE(perm.check_consistency(g)) << "seed " << seed << " step " << step;
      ASSERT_TRUE(testgraphs::is_independent(adj, ilstest::marked_set(g)));
      ASSERT_EQ(perm.is_maximal(), testgraphs::is_maximal(adj, ilstest::marked_set(g)));
    }

    // The undoing uses the same two methods, so an active log would record every undo as a new
    // move and the loop below would never empty it.
    log.deactivate();
    while (!log.is_empty()) {
      // Going from newest to oldest passes through the earlier states in reverse, so a vertex that
      // is put back finds its neighbours outside the set, as they were when it left.
      const logged_operation op = log.unwind();
      if (op.inserted)
        perm.remove_from_solution(op.node, g);
      else
        perm.add_to_solution(op.node, g);
    }
    EXPECT_EQ(ilstest::marked_set(g), start) << "seed " << seed;
    EXPECT_TRUE(perm.check_consistency(g));
  }
}

}  // namespace
