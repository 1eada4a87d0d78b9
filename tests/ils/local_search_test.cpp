#include "ils/local_search.h"

#include <gtest/gtest.h>

#include "ils/random_functions.h"
#include "ils_test_util.h"

namespace {

using ilstest::build_graph;

// Independent oracle: is there a solution vertex x with two one-tight,
// non-adjacent neighbours? Computed from the marked set alone.
bool has_two_improvement(const testgraphs::AdjList& adj, const std::vector<bool>& in_set) {
  const int n = static_cast<int>(adj.size());
  std::vector<int> tight(n, 0);
  for (int v = 0; v < n; ++v)
    for (int u : adj[v]) tight[v] += in_set[u] ? 1 : 0;
  for (int x = 0; x < n; ++x) {
    if (!in_set[x]) continue;
    std::vector<int> one;
    for (int u : adj[x])
      if (tight[u] == 1) one.push_back(u);
    for (size_t i = 0; i < one.size(); ++i)
      for (size_t j = i + 1; j < one.size(); ++j)
        if (!std::binary_search(adj[one[i]].begin(), adj[one[i]].end(), one[j])) return true;
  }
  return false;
}

// Every search has its own random source and journal, fresh for each test.
class IlsLocalSearch : public testing::Test {};

TEST_F(IlsLocalSearch, StarCentreIsReplacedByAllLeaves) {
  graph_access g;
  build_graph(ilstest::star(5), g);
  g.set_partition_index(0, 1);
  local_search search;
  search.preprocess_graph(g);
  search.direct_improvement(g, false, 0);
  EXPECT_EQ(search.permutation().get_solution_size(), 5u);
  EXPECT_EQ(g.partition_index(0), 0u);
  EXPECT_TRUE(search.candidate_set().is_empty());
  EXPECT_TRUE(search.permutation().check_consistency(g));
}

TEST_F(IlsLocalSearch, AdjacentOneTightNeighboursGiveNoSwap) {
  // Triangle 0-1-2 plus pendant 3 on 0: 1 and 2 are adjacent, 3 alone.
  graph_access g;
  build_graph(testgraphs::from_edges(4, {{0, 1}, {0, 2}, {1, 2}, {0, 3}}), g);
  g.set_partition_index(0, 1);
  local_search search;
  search.preprocess_graph(g);
  search.direct_improvement(g, false, 0);
  // {0} -> {3, 1} or {3, 2} is a swap (3 is not adjacent to 1 or 2).
  EXPECT_EQ(search.permutation().get_solution_size(), 2u);
  EXPECT_EQ(g.partition_index(3), 1u);

  graph_access triangle;
  build_graph(testgraphs::complete(3), triangle);
  triangle.set_partition_index(0, 1);
  local_search other;
  other.preprocess_graph(triangle);
  other.direct_improvement(triangle, false, 0);
  EXPECT_EQ(triangle.partition_index(0), 1u);
  EXPECT_EQ(other.permutation().get_solution_size(), 1u);
}

TEST_F(IlsLocalSearch, HeldVertexIsExaminedWhenTheListRunsEmpty) {
  graph_access g;
  build_graph(ilstest::star(4), g);
  g.set_partition_index(0, 1);
  local_search search;
  search.preprocess_graph(g);
  search.candidate_set().reset();
  // The list is refilled with the only solution vertex, which is the held
  // one; it must still be examined once.
  search.direct_improvement(g, true, 0);
  EXPECT_EQ(search.permutation().get_solution_size(), 4u);
  EXPECT_TRUE(search.candidate_set().is_empty());
}

TEST_F(IlsLocalSearch, HeldVertexOutsideTheSolutionIsNotSwappedOut) {
  // Path 0-1-2-3-4 with 5 hanging off 2, and {0, 4, 5} in the set. Vertex 2
  // is outside the set, yet its neighbours 1 and 3 are one-tight and not
  // adjacent; treating 2 as a swap centre would put 1 next to 0.
  const testgraphs::AdjList adj = testgraphs::from_edges(6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 5}});
  graph_access g;
  build_graph(adj, g);
  for (NodeID v : {0u, 4u, 5u}) g.set_partition_index(v, 1);
  local_search search;
  search.preprocess_graph(g);
  search.direct_improvement(g, true, 2);
  EXPECT_EQ(ilstest::marked_set(g), std::vector<bool>({true, false, false, false, true, true}));
  EXPECT_TRUE(search.permutation().check_consistency(g));
}

TEST_F(IlsLocalSearch, MakeMaximalFillsTheFreeBlock) {
  const testgraphs::AdjList adj = testgraphs::grid(5, 6);
  graph_access g;
  build_graph(adj, g);
  local_search search;
  search.preprocess_graph(g);
  search.make_maximal(g);
  EXPECT_TRUE(search.permutation().is_maximal());
  EXPECT_TRUE(testgraphs::is_maximal(adj, ilstest::marked_set(g)));
  EXPECT_EQ(search.candidate_set().size(), search.permutation().get_solution_size());
}

// From random maximal starts, the search ends in a maximal independent set
// that admits no (1,2)-swap anywhere, and it never shrinks the set.
TEST_F(IlsLocalSearch, EndsInATwoMaximalSetOnRandomGraphs) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const int n = 10 + static_cast<int>(seed * 7 % 90);
    const double p = 0.02 + 0.01 * (seed % 12);
    const testgraphs::AdjList adj = testgraphs::random_graph(n, p, seed);
    graph_access g;
    build_graph(adj, g);
    local_search search;
    search.random().m_seed = static_cast<int>(seed);
    search.random().reseed();
    search.preprocess_graph(g);
    search.make_maximal(g);
    const unsigned int start = search.permutation().get_solution_size();
    search.direct_improvement(g, false, 0);

    const std::vector<bool> in_set = ilstest::marked_set(g);
    ASSERT_TRUE(testgraphs::is_independent(adj, in_set)) << "seed " << seed;
    ASSERT_TRUE(testgraphs::is_maximal(adj, in_set)) << "seed " << seed;
    EXPECT_FALSE(has_two_improvement(adj, in_set)) << "seed " << seed;
    EXPECT_GE(search.permutation().get_solution_size(), start);
    EXPECT_EQ(static_cast<int>(search.permutation().get_solution_size()), testgraphs::set_size(in_set));
    EXPECT_TRUE(search.permutation().check_consistency(g));
    EXPECT_TRUE(search.candidate_set().is_empty());
  }
}

TEST_F(IlsLocalSearch, UpdateCandidatesListsTheOwnerOfEachOneTightNeighbour) {
  // Path 0-1-2-3-4 with {0, 2, 4}; remove 2: 1 and 3 become one-tight with
  // owners 0 and 4.
  graph_access g;
  build_graph(testgraphs::path(5), g);
  for (NodeID v : {0u, 2u, 4u}) g.set_partition_index(v, 1);
  local_search search;
  search.preprocess_graph(g);
  search.candidate_set().reset();
  search.permutation().remove_from_solution(2, g);
  search.update_candidates(2, g);
  const candidate_list& c = search.candidate_set();
  EXPECT_EQ(c.size(), 2u);
  EXPECT_TRUE(c.contains(0));
  EXPECT_TRUE(c.contains(4));
}

}  // namespace
