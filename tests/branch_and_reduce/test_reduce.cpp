// The reduction loop, kernel extraction and lifting, end to end against a
// brute-force optimum on seeded graph families.

#include <gtest/gtest.h>

#include "engine_fixtures.h"

using namespace enginetest;
using testgraphs::from_edges;

namespace {

// One input graph; the name is used only in failure messages, so a failing random case can be
// traced to its kind and seed.
struct Family {
  std::string name;
  AdjList graph;
};

// Builds 108 graphs: four random kinds for each of 25 seeds, plus eight fixed ones. The seed
// offsets keep the ranges apart (1..25, 101..125, 201..225, 301..325). Sizes stay at 25 vertices
// or fewer because each graph is also solved by brute force.
std::vector<Family> families() {
  std::vector<Family> f;
  for (uint32_t s = 1; s <= 25; ++s) {
    f.push_back({"sparse" + std::to_string(s), testgraphs::random_graph(22, 0.1, s)});
    f.push_back({"medium" + std::to_string(s), testgraphs::random_graph(20, 0.25, 100 + s)});
    f.push_back({"dense" + std::to_string(s), testgraphs::random_graph(18, 0.6, 200 + s)});
    f.push_back({"tree" + std::to_string(s), testgraphs::random_tree(25, 300 + s)});
  }
  f.push_back({"grid3x7", testgraphs::grid(3, 7)});
  f.push_back({"grid5x5", testgraphs::grid(5, 5)});
  f.push_back({"cycle9", testgraphs::cycle(9)});
  f.push_back({"cycle12", testgraphs::cycle(12)});
  f.push_back({"cliques", testgraphs::clique_union({3, 4, 5, 2, 1})});
  f.push_back({"complete6", testgraphs::complete(6)});
  // Five isolated vertices, while the next entry has no vertices at all, so the pipeline also runs
  // with n and k equal to 0.
  f.push_back({"empty", AdjList(5)});
  f.push_back({"nothing", AdjList()});
  return f;
}

// Reduces, extracts the kernel, solves it by brute force, lifts, and checks
// the answer is a maximum independent set of the input.
void check_pipeline(const Family& fam, int level = 3) {
  const AdjList& g = fam.graph;
  const int n = static_cast<int>(g.size());
  auto e = make_engine(g);
  e->REDUCTION = level;
  // Taken before any reduction, so the restore at the end can be compared with the untouched
  // engine.
  const State start = snapshot(*e);
  ASSERT_FALSE(e->reduce()) << fam.name;

  // A vertex in the set (0) or still undecided (-1) must have no neighbour in the set. The
  // engine's current lists are read rather than g, because folds rewrite them. Cover (1) and
  // folded (2) vertices are skipped.
  for (int v = 0; v < n; ++v) {
    if (e->values[v] < 0) {
      for (int u : e->adj[v]) ASSERT_NE(e->values[u], 0) << fam.name;
    } else if (e->values[v] == 0) {
      for (int u : e->adj[v]) ASSERT_NE(e->values[u], 0) << fam.name;
    }
  }

  const int k = e->number_of_nodes_remaining();
  // Sized by the caller to the undecided count; entry j receives the engine vertex that became
  // kernel node j.
  std::vector<unsigned int> mapping(k, 0);
  graph_access kernel;
  e->convert_adj_lists(kernel, mapping);
  ASSERT_EQ(static_cast<int>(kernel.node_count()), k) << fam.name;
  AdjList kernelAdj(k);
  for (int j = 0; j < k; ++j) {
    for (EdgeID x = kernel.first_edge(j); x < kernel.edge_end(j); ++x)
      kernelAdj[j].push_back(static_cast<int>(kernel.edge_target(x)));
    // Sorted lists are also a precondition of the binary searches in the symmetry check below.
    ASSERT_TRUE(std::is_sorted(kernelAdj[j].begin(), kernelAdj[j].end())) << fam.name;
    EXPECT_EQ(e->values[mapping[j]], -1);
  }
  ASSERT_EQ(testgraphs::normalize(kernelAdj), kernelAdj) << fam.name;
  for (int j = 0; j < k; ++j)
    for (int t : kernelAdj[j])
      ASSERT_TRUE(std::binary_search(kernelAdj[t].begin(), kernelAdj[t].end(), j)) << fam.name;

  ASSERT_LE(k, 64) << fam.name;
  const std::vector<bool> kernelSet = brute_force_set(kernelAdj);
  const int opt = testgraphs::brute_force_mis(g);
  // Cover committed so far plus the cover of the kernel must equal the optimal cover of the input.
  // For cycle9 the optimum set has 4 vertices, so both sides are 5, however the reductions split
  // that between coverSize and the kernel.
  EXPECT_EQ(e->coverSize + k - testgraphs::set_size(kernelSet), n - opt) << fam.name;

  std::vector<bool> is(n, false);
  // Only kernel vertices are seeded, translated back through mapping. Decided and folded ones stay
  // false, and extend_finer_is fills them in from the engine's own records.
  for (int j = 0; j < k; ++j) is[mapping[j]] = kernelSet[j];
  e->extend_finer_is(is);
  EXPECT_TRUE(testgraphs::is_independent(g, is)) << fam.name;
  EXPECT_TRUE(testgraphs::is_maximal(g, is)) << fam.name;
  EXPECT_EQ(testgraphs::set_size(is), opt) << fam.name;

  // Must come after lifting, which needs the decisions and folds still in place. Going back to the
  // starting undecided count has to undo all of them.
  e->restore(start.undecidedCount);
  EXPECT_EQ(snapshot(*e), start) << fam.name;
}

}  // namespace

// The parameter is the REDUCTION level handed to the engine.
class EngineReduceLevels : public testing::TestWithParam<int> {};

TEST_P(EngineReduceLevels, LiftedKernelSolutionIsMaximum) {
  // A failed ASSERT returns from check_pipeline only, so the remaining families still run.
  for (const Family& fam : families()) check_pipeline(fam, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, EngineReduceLevels, testing::Values(0, 1, 2, 3));

TEST(EngineReduce, NegativeLevelChangesNothing) {
  auto e = make_engine(testgraphs::path(5));
  e->REDUCTION = -1;
  const State start = snapshot(*e);
  EXPECT_FALSE(e->reduce());
  EXPECT_EQ(snapshot(*e), start);
}

TEST(EngineReduce, SolvedGraphGivesEmptyKernelAndLiftsAlone) {
  const AdjList g = testgraphs::random_tree(40, 5);
  auto e = make_engine(g);
  e->reduce();
  ASSERT_EQ(e->number_of_nodes_remaining(), 0);
  std::vector<unsigned int> mapping;
  graph_access kernel;
  e->convert_adj_lists(kernel, mapping);
  EXPECT_EQ(kernel.node_count(), 0u);
  EXPECT_EQ(kernel.edge_count(), 0u);
  // All false on entry: with an empty kernel, the whole set has to come from the engine's
  // decisions.
  std::vector<bool> is(40, false);
  e->extend_finer_is(is);
  EXPECT_TRUE(testgraphs::is_independent(g, is));
  EXPECT_EQ(testgraphs::set_size(is), testgraphs::brute_force_mis(g));
}

TEST(EngineReduce, KernelListsAreSortedWhateverTheEngineOrder) {
  // A hand-made engine list out of order: the kernel still sorts it.
  AdjList g = testgraphs::cycle(5);
  auto e = make_engine(g);
  // Same neighbours as before, merely swapped, so the graph stays symmetric. Nothing is decided,
  // so kernel and engine numbers coincide.
  e->adj[0] = {4, 1};
  std::vector<unsigned int> mapping(5, 0);
  graph_access kernel;
  e->convert_adj_lists(kernel, mapping);
  EXPECT_EQ(kernel.edge_target(kernel.first_edge(0)), 1u);
  EXPECT_EQ(kernel.edge_target(kernel.first_edge(0) + 1), 4u);
}

TEST(EngineReduce, KernelRenumbersInEngineOrder) {
  auto e = make_engine(testgraphs::cycle(6));
  e->set(0, 1);  // 1..5 remain, a path 1-2-3-4-5
  std::vector<unsigned int> mapping(5, 0);
  graph_access kernel;
  e->convert_adj_lists(kernel, mapping);
  EXPECT_EQ(mapping, (std::vector<unsigned int>{1, 2, 3, 4, 5}));
  // The path has 4 edges and each is stored in both directions, giving 8.
  EXPECT_EQ(kernel.edge_count(), 8u);
  EXPECT_EQ(kernel.degree(0), 1u);
  // Kernel node 0 is engine vertex 1; its one remaining neighbour, engine vertex 2, is kernel node
  // 1.
  EXPECT_EQ(kernel.edge_target(kernel.first_edge(0)), 1u);
}

TEST(EngineReduce, DecidedVertexSelectedForTheSetIsReported) {
  auto e = make_engine(testgraphs::path(3));
  e->set(1, 1);
  std::vector<bool> is{false, true, false};
  const Output o = capture_output([&] { e->extend_finer_is(is); });
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "ERROR: invalid vertex selected for independent set!\n");
  // The engine's decision for 1 stands; the result is still independent.
  EXPECT_FALSE(is[1]);
  EXPECT_TRUE(testgraphs::is_independent(testgraphs::path(3), is));
}

TEST(EngineReduce, GetSolvedIsReadsBestValuesOnly) {
  auto e = make_engine(testgraphs::path(4), 1);
  std::vector<bool> is(5, false);
  e->get_solved_is(is);  // trivial best solution: everything in the cover
  EXPECT_EQ(is, std::vector<bool>(5, false));
  e->bestValues = {0, 1, 0, 1, 2};
  // Shows that entries are set but not cleared: bestValues[3] is 1, yet is[3] remains true after
  // the call, while indexes 0 and 2 turn true because their best value is 0.
  is[3] = true;
  e->get_solved_is(is);
  EXPECT_EQ(is, (std::vector<bool>{true, false, true, true, false}));
}

TEST(EngineReduce, GreedyCompletionsGiveMaximalSets) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    const AdjList g = testgraphs::random_graph(24, 0.2, seed);
    auto e = make_engine(g);
    std::vector<int> lifted;
    EXPECT_EQ(capture_output([&] { lifted = e->compute_maximal_is(); }).out, "");
    std::vector<bool> is(24);
    for (int v = 0; v < 24; ++v) is[v] = lifted[v] == 0;
    EXPECT_TRUE(testgraphs::is_independent(g, is));
    EXPECT_TRUE(testgraphs::is_maximal(g, is));

    // A fresh engine, so the size is computed from the unreduced graph and not from whatever state
    // the first call left. Both greedy methods must reach the same size.
    auto f = make_engine(g);
    int size = -1;
    EXPECT_EQ(capture_output([&] { size = f->compute_alternative_maximal_is_size(); }).out, "");
    EXPECT_EQ(size, testgraphs::set_size(is));
  }
}

TEST(EngineReduce, ReduceGraphReportsLowDegreeVertices) {
  auto e = make_engine(from_edges(4, {{0, 1}, {1, 2}, {1, 3}}));
  // Switches the reductions off; otherwise the leaves could be removed before they are counted.
  // Leaves 0, 2 and 3 have degree 1 and the centre has degree 3, hence the 3 in the message.
  e->REDUCTION = -1;
  const Output o = capture_output([&] { e->initial_reduce_graph(); });
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "There are 3 degree 0 and 1 vertices left!\n");
  EXPECT_EQ(e->snapshotValues, e->values);
  EXPECT_EQ(e->snapshotModCount, 0);
}

TEST(EngineReduce, ForceIntoIndependentSetSkipsDecidedVertices) {
  auto e = make_engine(testgraphs::path(3));
  // Taking 0 puts its neighbour 1 into the cover, so 1 is already decided when its turn comes and
  // gives the single error line. Vertex 2 is still undecided and joins the set.
  const Output o = capture_output([&] { e->force_into_independent_set({0, 1, 2}); });
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "ERROR: invalid vertex selected for independent set!\n");
  EXPECT_EQ(e->values, (std::vector<int>{0, 1, 0}));
}

// Applies the rules one call at a time, saving the state after each, then
// restores every saved count from the newest back to the start.
TEST(EngineReduce, RestoreReturnsToEveryStateOfAChainOfReductions) {
  using Rule = bool (branch_and_reduce_algorithm::*)();
  const Rule rules[] = {&branch_and_reduce_algorithm::deg1Reduction,
                        &branch_and_reduce_algorithm::lpReduction,
                        &branch_and_reduce_algorithm::fold2Reduction,
                        &branch_and_reduce_algorithm::twinReduction,
                        &branch_and_reduce_algorithm::dominateReduction};
  int recordsSeen = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    // Edge probability cycles through 0.06 to 0.10; seed 7 gives 0.06 + 0.01 * 2 = 0.08.
    auto e = make_engine(testgraphs::random_graph(40, 0.06 + 0.01 * (seed % 5), seed));
    // Index 0 holds the untouched engine, so the backward walk ends at the initial state.
    std::vector<State> states{snapshot(*e)};
    for (int round = 0; round < 6; ++round) {
      for (Rule r : rules) {
        // A state is saved only when the rule reports a change, giving at most 30 besides the
        // initial one.
        if ((e.get()->*r)()) states.push_back(snapshot(*e));
      }
    }
    // Read before the restore loop, which undoes the folds being counted.
    recordsSeen += e->modCount;
    // Newest first, because restore only goes back. The first step targets the count the engine
    // already has and must change nothing. The signed index lets the loop stop below 0.
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
      e->restore(states[i].undecidedCount);
      ASSERT_EQ(snapshot(*e), states[i]) << "seed " << seed << " state " << i;
    }
  }
  EXPECT_GT(recordsSeen, 0);  // the chains did include folds
}

// Graphs rich in degree-3 twins: a random base plus copies of its
// degree-3 vertices with the same neighbourhood.
TEST(EngineReduce, TwinRichGraphsKeepTheOptimum) {
  int twinFolds = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    AdjList g = testgraphs::random_graph(14, 0.22, 500 + seed);
    const int base = static_cast<int>(g.size());
    // base is fixed beforehand, so copies are not copied again, and the size test caps the graph
    // at 24 vertices for brute force.
    for (int v = 0; v < base && g.size() < 24; ++v) {
      // Tests the current degree, which earlier copies may have raised: a vertex that began with 2
      // neighbours can qualify, and one that began with 3 can drop out.
      if (g[v].size() != 3) continue;
      const int copy = static_cast<int>(g.size());
      g.push_back(g[v]);
      // Adds the reverse edges. The copy is not its own neighbour, so the list being iterated does
      // not change.
      for (int u : g[copy]) g[u].push_back(copy);
    }
    g = testgraphs::normalize(g);
    // A separate engine, used just to count folds; check_pipeline builds its own. Twins with an
    // edge among their neighbours are decided without a fold and add nothing to modCount.
    auto probe = make_engine(g);
    probe->twinReduction();
    twinFolds += probe->modCount;
    check_pipeline({"twins" + std::to_string(seed), g});
  }
  // Guards against the test passing without a single twin fold having occurred.
  EXPECT_GT(twinFolds, 0);
}

TEST(EngineReduce, DebugLinesNameTheRuleAndTheCounts) {
  auto e = make_engine(testgraphs::path(3));
  e->debug = 3;
  const Output o = capture_output([&] { e->reduce(); });
  EXPECT_EQ(o.out, "");
  // Degree-one reduction alone settles the path, so its line and the summary for the whole loop
  // show the same undecided counts, before and after.
  EXPECT_EQ(o.err, "deg1: 3 -> 0\nreduce: 3 -> 0\n");
}
