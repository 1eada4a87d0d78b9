// Engine state, the trail, modification records and their lifting.

#include <gtest/gtest.h>

#include "engine_fixtures.h"

using namespace enginetest;
using testgraphs::from_edges;

// Drives the engine by hand and checks its whole state after each step. In the values, 0 is in the
// set, 1 in the cover, -1 undecided and 2 a slot outside the current graph, such as one taken out
// by a record. Decisions made by set and records pushed by compute_fold or pushRecord both lower
// undecidedCount, so a count saved earlier is what restore needs to walk back to that point.
// Lifting goes the other way: each record's reverse fills in the slots it removed from the values
// of the vertices it rewrote.
TEST(EngineState, ExtraSlotsAreNotVertices) {
  auto e = make_engine(testgraphs::path(3), 2);
  EXPECT_EQ(e->N, 5);
  EXPECT_EQ(e->vertexCount, 3);
  EXPECT_EQ(e->values, (std::vector<int>{-1, -1, -1, 2, 2}));
  EXPECT_EQ(e->bestValues, (std::vector<int>{1, 1, 1, 2, 2}));
  EXPECT_EQ(e->bestCoverSize, 3);
  EXPECT_EQ(e->number_of_nodes_remaining(), 3);
  // Vertices 0 and 2 follow into the cover, so the size is 3 - 2 = 1; the two extra slots add
  // nothing here.
  e->set(1, 0);
  EXPECT_EQ(e->get_current_is_size(), 1);
}

TEST(EngineState, ConstructorTakesListsOver) {
  AdjList adj = testgraphs::cycle(4);
  branch_and_reduce_algorithm e(adj, 4);
  EXPECT_TRUE(adj.empty());
  EXPECT_EQ(e.adj, testgraphs::cycle(4));
}

TEST(EngineState, SetInTheSetDecidesUndecidedNeighboursOnly) {
  auto e = make_engine(testgraphs::path(4));  // 0-1-2-3
  e->set(2, 1);
  EXPECT_EQ(e->values, (std::vector<int>{-1, -1, 1, -1}));
  EXPECT_EQ(e->coverSize, 1);
  e->set(1, 0);  // 2 is decided already, only 0 follows into the cover
  EXPECT_EQ(e->values, (std::vector<int>{1, 0, 1, -1}));
  EXPECT_EQ(e->coverSize, 2);
  EXPECT_EQ(e->undecidedCount, 1);
  // The trail is indexed by the undecided count left after each decision: 2 was decided first and
  // left 3 open, then 1 left 2 and its neighbour 0 left 1.
  EXPECT_EQ(e->trail[3], 2);
  EXPECT_EQ(e->trail[2], 1);
  EXPECT_EQ(e->trail[1], 0);
  // Going back to three undecided vertices takes back 1 together with 0, which it forced, but
  // keeps the earlier decision on 2.
  e->restore(3);
  EXPECT_EQ(e->values, (std::vector<int>{-1, -1, 1, -1}));
  EXPECT_EQ(e->coverSize, 1);
  e->restore(4);
  EXPECT_EQ(e->values, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(e->coverSize, 0);
}

TEST(EngineState, FoldRewritesRepresentativeAndItsNeighbours) {
  // 0 has the non-adjacent neighbours 1 and 2; 6 is decided beforehand.
  const AdjList g = from_edges(7, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {3, 5}, {5, 6}});
  auto e = make_engine(g);
  e->set(6, 1);
  const State before = snapshot(*e);
  // Vertex 1 stays as the representative and takes over the other neighbours of 1 and 2, that is
  // 3, 4 and 5. The cover grows from 1 to 2, and the undecided count falls from 6 to 4 as 0 and 2
  // leave.
  e->compute_fold({0}, {1, 2});
  ASSERT_EQ(e->modCount, 1);
  const modified& rec = *e->modStack[0];
  EXPECT_EQ(rec.removed, (std::vector<int>{0, 2}));
  EXPECT_EQ(rec.rewritten, (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(rec.coverDelta, 1);
  EXPECT_EQ(e->values[0], 2);
  EXPECT_EQ(e->values[2], 2);
  EXPECT_EQ(e->coverSize, 2);
  EXPECT_EQ(e->undecidedCount, 4);
  EXPECT_EQ(e->adj[1], (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(e->adj[3], (std::vector<int>{1, 5}));
  EXPECT_EQ(e->adj[4], (std::vector<int>{1}));
  EXPECT_EQ(e->adj[5], (std::vector<int>{1, 3}));  // decided 6 and folded 2 dropped
  // The saved count is 6, not 7, so the fold is undone while the decision on 6 stays.
  e->restore(before.undecidedCount);
  EXPECT_EQ(snapshot(*e), before);
}

// Folds an 8-cycle twice, decides the rest and checks every intermediate
// state comes back on restore, and that lifting yields a maximum set.
TEST(EngineState, RestoreWalksBackThroughChainsOfFolds) {
  auto e = make_engine(testgraphs::cycle(8));
  std::vector<State> states{snapshot(*e)};
  e->compute_fold({0}, {1, 7});
  EXPECT_EQ(e->adj[1], (std::vector<int>{2, 6}));
  states.push_back(snapshot(*e));
  // Vertex 1 is the representative of both folds, so its list is rewritten twice and the undo has
  // to bring back {2, 6} before the original list. What remains is the 4-cycle 1-4-5-6.
  e->compute_fold({2}, {1, 3});
  EXPECT_EQ(e->adj[1], (std::vector<int>{4, 6}));
  states.push_back(snapshot(*e));
  EXPECT_TRUE(e->folded_vertices_exist());  // the representative is still open
  e->set(5, 0);
  states.push_back(snapshot(*e));
  e->set(1, 0);
  EXPECT_EQ(e->undecidedCount, 0);
  // Two from the folds, plus 4 and 6, which went into the cover with 5.
  EXPECT_EQ(e->coverSize, 4);
  EXPECT_EQ(e->get_current_is_size(), 4);
  EXPECT_FALSE(e->folded_vertices_exist());

  std::vector<int> lifted(e->values);
  // Representative 1 is in the set, so each fold puts its other neighbour (3, then 7) into the set
  // and its centre (2, then 0) into the cover.
  e->liftSolution(lifted);
  EXPECT_EQ(lifted, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));

  // The states have 8, 6, 4 and 1 undecided vertices. They must be visited from last to first,
  // because restore only takes steps back.
  for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
    e->restore(states[i].undecidedCount);
    EXPECT_EQ(snapshot(*e), states[i]) << "state " << i;
  }
  EXPECT_EQ(e->modStack[0], nullptr);
}

TEST(EngineState, RecordUndoDropsLpPairsThatAreNoLongerEdges) {
  auto e = make_engine(testgraphs::path(4));  // 0-1-2-3
  const State before = snapshot(*e);
  e->compute_fold({1}, {0, 2});  // 0 becomes adjacent to 3
  ASSERT_EQ(e->adj[0], (std::vector<int>{3}));
  // The only edge left is 0-3, so the matching uses it in both directions.
  e->updateLP();
  EXPECT_EQ(e->out[0], 3);
  EXPECT_EQ(e->out[3], 0);
  e->restore(before.undecidedCount);
  EXPECT_EQ(snapshot(*e), before);
  // 0-3 is gone, so both pairs along it are dropped on both sides.
  EXPECT_NE(e->out[0], 3);
  EXPECT_NE(e->in[3], 0);
  EXPECT_NE(e->out[3], 0);
  EXPECT_NE(e->in[0], 3);
  bool consistent;
  engine_matching_size(*e, &consistent);
  EXPECT_TRUE(consistent);
}

TEST(EngineState, RecordUndoKeepsLpPairsThatAreStillEdges) {
  // Fold 1 (neighbours 0, 2) into 0; vertex 4 hangs at 3, 3-4 survives.
  auto e = make_engine(from_edges(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}));
  const int saved = e->undecidedCount;
  e->compute_fold({1}, {0, 2});
  // The pairs are set by hand along 3-4. The fold rewrites the list of 3 from {2, 4} to {0, 4}, so
  // the undo touches 3, yet its edge to 4 exists before and after.
  e->out[3] = 4, e->in[4] = 3;
  e->out[4] = 3, e->in[3] = 4;
  e->restore(saved);
  EXPECT_EQ(e->out[3], 4);
  EXPECT_EQ(e->in[4], 3);
  EXPECT_EQ(e->out[4], 3);
  EXPECT_EQ(e->in[3], 4);
}

TEST(EngineRecords, FoldReverseFollowsRepresentative) {
  struct Case {
    int representative;
    std::vector<int> expected;  // values of removed [S..., NS\r...]
  };
  // Here S = {1, 2} and the representative is 0, the first rewritten vertex. With it in the set, S
  // goes into the cover and 3 and 4 join the set; with it in the cover, the reverse; undecided,
  // the removed slots keep their 2.
  for (const Case& c : {Case{0, {1, 1, 0, 0}}, Case{1, {0, 0, 1, 1}}, Case{-1, {2, 2, 2, 2}}}) {
    auto e = make_engine(AdjList(6));
    std::vector<int> removed{1, 2, 3, 4}, rewritten{0};
    fold f(removed, rewritten, e.get());
    std::vector<int> sol{c.representative, 2, 2, 2, 2, 2};
    f.reverse(sol);
    EXPECT_EQ(std::vector<int>(sol.begin() + 1, sol.begin() + 5), c.expected)
        << "representative " << c.representative;
  }
}

TEST(EngineRecords, AlternativeReverseRules) {
  // removed = A (slots 0,1) then B (2,3); NA = {4, 5}, NB = {6}.
  struct Case {
    std::vector<int> na, nb;
    int firstHalf;  // -1: unchanged
  };
  const Case cases[] = {
      {{1, 1}, {-1}, 0},   // all of NA in the cover: A in the set
      {{-1, -1}, {0}, 0},  // some NB free: A in the set
      {{0, -1}, {-1}, 1},  // some NA free: B in the set
      {{-1, -1}, {1}, 1},  // all NB in the cover: B in the set
      {{-1, 1}, {-1}, -1}, // undetermined
  };
  for (const Case& c : cases) {
    auto e = make_engine(AdjList(7));
    std::vector<int> removed{0, 1, 2, 3}, rewritten{4, 5, 6};
    // The last argument is the number of leading rewritten vertices that form NA; the rest form
    // NB.
    alternative a(removed, rewritten, e.get(), 2);
    std::vector<int> sol{2, 2, 2, 2, c.na[0], c.na[1], c.nb[0]};
    a.reverse(sol);
    if (c.firstHalf < 0) {
      EXPECT_EQ(sol[0], 2);
      EXPECT_EQ(sol[3], 2);
    } else {
      EXPECT_EQ(sol[0], c.firstHalf);
      EXPECT_EQ(sol[1], c.firstHalf);
      EXPECT_EQ(sol[2], 1 - c.firstHalf);
      EXPECT_EQ(sol[3], 1 - c.firstHalf);
    }
  }
}

TEST(EngineRecords, AlternativeWithEmptyFirstGroupTakesRuleOne) {
  // With NA empty, "all of NA in the cover" holds trivially, so A joins the set whatever value NB
  // has.
  for (int nbValue : {0, 1, -1}) {
    auto e = make_engine(AdjList(3));
    std::vector<int> removed{0, 1}, rewritten{2};
    alternative a(removed, rewritten, e.get(), 0);
    std::vector<int> sol{2, 2, nbValue};
    a.reverse(sol);
    EXPECT_EQ(sol[0], 0);
    EXPECT_EQ(sol[1], 1);
  }
}

TEST(EngineRecords, AlternativeAppliesAndRestores) {
  // A = {0}, B = {1}; NA = {2}, NB = {3}; the rewrite joins 2 and 3.
  auto e = make_engine(from_edges(4, {{0, 2}, {1, 3}}));
  const State before = snapshot(*e);
  std::vector<int> removed{0, 1}, rewritten{2, 3};
  std::vector<std::vector<int>> newAdj{{3}, {2}};
  // The record adds 1 to the cover and gives 2 and 3 the lists in newAdj, matched by position with
  // rewritten.
  e->pushRecord(std::make_shared<alternative>(1, removed, rewritten, newAdj, e.get(), 1));
  EXPECT_EQ(e->values, (std::vector<int>{2, 2, -1, -1}));
  EXPECT_EQ(e->coverSize, 1);
  EXPECT_EQ(e->adj[2], (std::vector<int>{3}));
  e->set(2, 0);
  std::vector<int> lifted(e->values);
  // Vertex 2 is in the set, so its neighbour 0 must be in the cover, and 1 can join the set
  // because 3 is in the cover.
  e->liftSolution(lifted);
  EXPECT_EQ(lifted, (std::vector<int>{1, 0, 0, 1}));
  e->restore(before.undecidedCount);
  EXPECT_EQ(snapshot(*e), before);
}

TEST(EngineState, SizeWithFoldsCountsHalfTheRemovedSlots) {
  auto e = make_engine(AdjList(3), 2);
  for (int v = 0; v < 3; ++v) e->set(v, 0);
  // Three isolated vertices in the set plus 2 / 2 for the extra slots gives 4.
  EXPECT_EQ(e->get_current_is_size_with_folds(), 4);
}

TEST(EngineState, RestoreToSnapshotUndoesLaterRecords) {
  auto e = make_engine(testgraphs::cycle(8));
  e->compute_fold({0}, {1, 7});
  // The values and the record count are saved together, since restore_to_snapshot has to bring
  // back both; the second fold is the one it must undo.
  e->snapshotValues = e->values;
  e->snapshotModCount = e->modCount;
  const AdjList adjAtSnapshot = e->adj;
  e->compute_fold({2}, {1, 3});
  e->restore_to_snapshot();
  EXPECT_EQ(e->modCount, 1);
  EXPECT_EQ(e->values, e->snapshotValues);
  EXPECT_EQ(e->adj, adjAtSnapshot);
}

TEST(EngineState, StampSetClearsByIncrementAndSurvivesOverflow) {
  auto e = make_engine(AdjList(3));
  e->mark(2);
  EXPECT_TRUE(e->isMarked(2));
  e->newStamp();
  EXPECT_FALSE(e->isMarked(2));
  // One more increment would overflow, so the stamp restarts at 1. Neither vertex 1, marked under
  // the largest stamp, nor vertex 0, never marked, may then read as marked.
  e->markStamp = INT32_MAX;
  e->mark(1);
  e->newStamp();
  EXPECT_EQ(e->markStamp, 1);
  EXPECT_FALSE(e->isMarked(1));
  EXPECT_FALSE(e->isMarked(0));
}

TEST(EngineState, DebugStringIndentsUpToTheDepthCap) {
  auto e = make_engine(AdjList(1));
  const Output o = capture_output([&] {
    e->searchDepth = 25;
    // Depth 25 is cut to 10 spaces, while depth 3 is below the cap and gives 3.
    EXPECT_EQ(e->debugString(), std::string(10, ' '));
    e->searchDepth = 3;
    EXPECT_EQ(e->debugString(), std::string(3, ' '));
  });
  EXPECT_EQ(o.out, "");  // the clock lines go to standard error
}

TEST(EngineState, PrintStateListsTheGraph) {
  auto e = make_engine(testgraphs::path(2));
  const Output o = capture_output([&] { e->PrintState(); });
  EXPECT_EQ(o.out, "");
  const std::string& text = o.err;
  // The match is exact, including the space after each number; in and out are still -1 because no
  // matching has been computed.
  EXPECT_NE(text.find("adj=\n0 : 1 \n1 : 0 \nN  =2\nin =-1 -1 \nout=-1 -1 \n"), std::string::npos)
      << text;
}
