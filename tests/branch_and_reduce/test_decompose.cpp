// Component decomposition called directly on a node: when it splits or
// shrinks, what the component engines look like (through the debug lines),
// the combined cover, and that the node's own state stays untouched.

#include <gtest/gtest.h>

#include "search_fixtures.h"

using namespace searchtest;
using enginetest::make_engine;
using testgraphs::from_edges;

namespace {

struct DecomposeRun {
  bool result;
  std::string debugLines;
};

// Runs decompose with the debug lines of depth 0 captured.
DecomposeRun run_decompose(branch_and_reduce_algorithm& e) {
  e.debug = 2;
  e.maxDebugDepth = 0;  // only the node's own lines
  bool result = false;
  const enginetest::Output o = enginetest::capture_output([&] {
    timer t;
    result = e.decompose(t, 1e9);
  });
  EXPECT_EQ(o.out, "");
  e.maxDebugDepth = 10;
  e.debug = 0;
  return {result, o.err};
}

std::string lines_with(const std::string& text, const std::string& word) {
  std::string out, line;
  for (char ch : text) {
    if (ch != '\n') {
      line += ch;
      continue;
    }
    if (line.find(word) != std::string::npos) out += line + "\n";
    line.clear();
  }
  return out;
}

// 200 vertices: a connected part on 0..size-1, the rest decided.
std::unique_ptr<branch_and_reduce_algorithm> half_decided(int undecided) {
  AdjList adj = testgraphs::cycle(200);
  auto e = make_engine(adj);
  for (int v = undecided; v < 200; ++v) e->set(v, 1);
  return e;
}

}  // namespace

TEST(Decompose, SingleSmallComponentIsNotSplit) {
  auto e = make_engine(testgraphs::cycle(100));
  EXPECT_FALSE(run_decompose(*e).result);
  EXPECT_EQ(e->bestCoverSize, 100);
}

TEST(Decompose, HalfDecidedLargeEngineShrinks) {
  auto e = half_decided(100);  // path 0..99 left
  const auto before = enginetest::snapshot(*e);
  const DecomposeRun run = run_decompose(*e);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(lines_with(run.debugLines, "shrink"), "shrink: 200 -> 100 (102)\n");
  EXPECT_EQ(e->bestCoverSize, 100 + 50);
  EXPECT_EQ(cover_error(testgraphs::cycle(200), e->bestValues, e->bestCoverSize), "");
  EXPECT_EQ(enginetest::snapshot(*e), before);

  auto f = half_decided(101);
  EXPECT_FALSE(run_decompose(*f).result);
}

TEST(Decompose, TwoEdgesGiveTwoSmallEngines) {
  auto e = make_engine(from_edges(4, {{0, 1}, {2, 3}}));
  const DecomposeRun run = run_decompose(*e);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(lines_with(run.debugLines, "decompose"), "decompose: 2 (4)\ndecompose: 2 (4)\n");
  EXPECT_EQ(e->bestCoverSize, 2);
  EXPECT_EQ(cover_error(from_edges(4, {{0, 1}, {2, 3}}), e->bestValues, 2), "");
}

TEST(Decompose, CombinedCoverIsOptimalForSeveralComponents) {
  const AdjList adj = disjoint_union({testgraphs::random_graph(12, 0.3, 1), testgraphs::cycle(7),
                                      testgraphs::complete(5), testgraphs::random_graph(9, 0.4, 2)});
  auto e = make_engine(adj);
  EXPECT_TRUE(run_decompose(*e).result);
  EXPECT_EQ(e->bestCoverSize, brute_force_cover(adj));
  EXPECT_EQ(cover_error(adj, e->bestValues, e->bestCoverSize), "");
}

TEST(Decompose, StopsOnceTheComponentsReachTheBestCover) {
  // Triangle 0-2, four-clique 3-6 and three isolated vertices that this
  // node has put into the cover; the start cover (size 5) leaves them out.
  AdjList adj = disjoint_union({testgraphs::complete(3), testgraphs::complete(4)});
  adj.resize(10);
  auto e = make_engine(adj);
  std::vector<int> start(10, 1);
  start[0] = start[3] = start[7] = start[8] = start[9] = 0;
  e->addStartingSolution(start, 5);
  for (int v : {7, 8, 9}) e->set(v, 1);
  const DecomposeRun run = run_decompose(*e);
  EXPECT_TRUE(run.result);
  // The triangle alone brings the sum to 5; the four-clique is not solved.
  EXPECT_EQ(lines_with(run.debugLines, "decompose"), "decompose: 3 (5)\n");
  EXPECT_EQ(e->bestCoverSize, 5);
  EXPECT_EQ(e->bestValues, start);
}

TEST(Decompose, ViolatedConstraintMakesTheNodeInfeasible) {
  auto e = make_engine(from_edges(5, {{0, 1}, {2, 3}}));
  e->set(4, 1);
  e->packingConstraints = {{1, 4}};
  const DecomposeRun run = run_decompose(*e);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(lines_with(run.debugLines, "decompose"), "");
  EXPECT_EQ(e->bestCoverSize, 5);
}

TEST(Decompose, ConstraintOnAFoldedVertexTakesTheFoldAlong) {
  // Fold 0 (neighbours 1, 2) into 1, which then sees 3 and 4. An open
  // constraint on the removed vertex 2 brings 0 and 2 into 1's component
  // as two extra slots; the triangle 5, 6, 7 is the other component.
  const AdjList adj = from_edges(8, {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 4}, {5, 6}, {6, 7}, {5, 7}});
  auto e = make_engine(adj);
  e->compute_fold({0}, {1, 2});
  e->packingConstraints = {{1, 2, 3}};
  const auto before = enginetest::snapshot(*e);
  const DecomposeRun run = run_decompose(*e);
  EXPECT_TRUE(run.result);
  EXPECT_EQ(lines_with(run.debugLines, "decompose"), "decompose: 3 (7)\ndecompose: 3 (5)\n");
  EXPECT_EQ(cover_error(adj, e->bestValues, e->bestCoverSize), "");
  EXPECT_LT(e->bestCoverSize, 8);
  EXPECT_EQ(enginetest::snapshot(*e), before);
  EXPECT_EQ(e->packingConstraints, (std::vector<std::vector<int>>{{1, 2, 3}}));
}

TEST(Decompose, MemberOutsideTheCoverLowersK) {
  // [2, 4, 1]: 4 is already in the set, so the path 0-1-2 only has to take
  // 1. Without the lowering the constraint could not be met at all and
  // nothing would be recorded.
  const AdjList adj = from_edges(7, {{0, 1}, {1, 2}, {5, 6}});
  auto e = make_engine(adj);
  e->set(4, 0);
  e->set(3, 0);
  e->packingConstraints = {{2, 4, 1}};
  EXPECT_TRUE(run_decompose(*e).result);
  EXPECT_LT(e->bestCoverSize, 7);
  EXPECT_EQ(cover_error(adj, e->bestValues, e->bestCoverSize), "");
}

namespace {

// Whether the undecided graph is connected, by a plain search.
bool undecidedConnected(const branch_and_reduce_algorithm& e) {
  std::vector<int> stack;
  std::vector<bool> seen(e.vertexCount, false);
  int start = -1, undecided = 0;
  for (int v = 0; v < e.vertexCount; ++v)
    if (e.values[v] < 0) {
      undecided++;
      if (start < 0) start = v;
    }
  if (undecided == 0) return true;
  stack.push_back(start);
  seen[start] = true;
  int reached = 1;
  while (!stack.empty()) {
    const int v = stack.back();
    stack.pop_back();
    for (int u : e.adj[v])
      if (e.values[u] < 0 && !seen[u]) {
        seen[u] = true;
        reached++;
        stack.push_back(u);
      }
  }
  return reached == undecided;
}

}  // namespace

// Below a node whose graph was connected, the test that looks only around
// the changes (decisions and records) must agree with a plain search.
TEST(Decompose, ConnectivityBelowAConnectedNodeAgreesWithASearch) {
  int disconnected = 0, checks = 0;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    const AdjList g = testgraphs::random_graph(40, 4.0 / 40, seed);
    auto e = make_engine(g);
    if (!undecidedConnected(*e)) continue;
    e->connectedNodes.push_back({e->undecidedCount, e->modCount});
    std::mt19937 rng(seed);
    for (int step = 0; step < 12 && e->undecidedCount > 0; ++step) {
      if (rng() % 3 == 0) {
        e->fold2Reduction();
      } else {
        int v = static_cast<int>(rng() % 40);
        while (e->values[v] >= 0) v = (v + 1) % 40;
        e->set(v, static_cast<int>(rng() % 2));
      }
      const bool connected = undecidedConnected(*e);
      EXPECT_EQ(e->stillConnected(), connected) << "seed " << seed << " step " << step;
      disconnected += !connected;
      checks++;
    }
  }
  EXPECT_GT(checks, 200);
  EXPECT_GT(disconnected, 20);
}
