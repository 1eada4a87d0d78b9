// The direct clique search behind the driver's answer: the set marks a
// maximum clique, proven; an interrupt leaves a clique, not proven.

#include <gtest/gtest.h>

#include <algorithm>

#include "solver/direct_clique.h"
#include "support/interrupt.h"
#include "test_graphs.h"

namespace {

bool marks_a_clique(const testgraphs::AdjList& adj, const std::vector<bool>& in) {
  for (size_t u = 0; u < adj.size(); ++u)
    for (size_t v = 0; v < u; ++v)
      if (in[u] && in[v] && !std::binary_search(adj[u].begin(), adj[u].end(), static_cast<int>(v)))
        return false;
  return true;
}

TEST(DirectCliqueAnswer, MaximumCliqueOrAValidOneWhenInterrupted) {
  // Two triangles and a K4 joined by a path; vertex 11 has no neighbour.
  const testgraphs::AdjList adj = testgraphs::from_edges(
      12, {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {3, 4}, {4, 5}, {3, 5}, {5, 6},
           {6, 7}, {6, 8}, {6, 9}, {7, 8}, {7, 9}, {8, 9}, {9, 10}});
  const compact_graph graph = compact_graph::from_lists(adj);
  const MISAnswer answer = solve_clique_directly(graph);
  EXPECT_EQ(answer.end, MISAnswer::End::Optimal);
  ASSERT_EQ(answer.independent_set.size(), adj.size());
  EXPECT_EQ(std::count(answer.independent_set.begin(), answer.independent_set.end(), true), 4);
  EXPECT_TRUE(marks_a_clique(adj, answer.independent_set));

  const testgraphs::AdjList dense = testgraphs::random_graph(120, 0.7, 3);
  const compact_graph dense_graph = compact_graph::from_lists(dense);
  request_interrupt();
  const MISAnswer stopped = solve_clique_directly(dense_graph);
  clear_interrupt();
  EXPECT_EQ(stopped.end, MISAnswer::End::Interrupted);
  EXPECT_GT(std::count(stopped.independent_set.begin(), stopped.independent_set.end(), true), 0);
  EXPECT_TRUE(marks_a_clique(dense, stopped.independent_set));
}

}  // namespace
