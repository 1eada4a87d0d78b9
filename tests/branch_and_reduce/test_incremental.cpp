// The incremental bookkeeping of the reductions against full sweeps.
//
// Long random chains of decisions, single rules, whole reduction loops,
// packing constraints and undos, both kinds of restore included. After
// every restore the state's kept values are recomputed from scratch
// (degrees, lifted values, unconfined tags, the constraint index), and the
// reduction loop is run twice from that state: once on the rules' own sets
// and once after marking everything for examination, which is the full
// sweep. Both must end in the same state, records, constraints and LP pairing
// included. The cycle bound after each loop must not depend on what it
// remembered from earlier calls.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "engine_fixtures.h"

using namespace enginetest;

namespace {

// Everything a reduction loop changes, records by content.
struct Reduced {
  bool infeasible;
  std::vector<int> values;
  int coverSize, undecidedCount;
  AdjList adj;
  std::vector<std::vector<int>> records;  // removed then rewritten, per record
  std::vector<std::vector<int>> constraints;
  std::vector<int> in, out;
  bool operator==(const Reduced& o) const {
    return infeasible == o.infeasible && values == o.values && coverSize == o.coverSize &&
           undecidedCount == o.undecidedCount && adj == o.adj && records == o.records &&
           constraints == o.constraints && in == o.in && out == o.out;
  }
};

// Which parts of two outcomes differ.
std::string difference(const Reduced& a, const Reduced& b) {
  std::string d;
  if (a.infeasible != b.infeasible) d += "infeasible ";
  if (a.values != b.values) d += "values ";
  if (a.coverSize != b.coverSize || a.undecidedCount != b.undecidedCount) d += "counts ";
  if (a.adj != b.adj) d += "lists ";
  if (a.records != b.records) d += "records ";
  if (a.constraints != b.constraints) d += "constraints ";
  if (a.in != b.in || a.out != b.out) d += "pairing ";
  return d;
}

Reduced reduced(branch_and_reduce_algorithm& e, bool infeasible) {
  Reduced r{infeasible, e.values, e.coverSize, e.undecidedCount, e.adj, {}, e.packingConstraints,
            e.in, e.out};
  for (int i = 0; i < e.modCount; ++i) {
    std::vector<int> record = e.modStack[i]->removed;
    record.push_back(-1);
    record.insert(record.end(), e.modStack[i]->rewritten.begin(), e.modStack[i]->rewritten.end());
    r.records.push_back(record);
  }
  return r;
}

// The kept values recomputed from the state; empty when they all agree.
std::string bookkeepingError(const branch_and_reduce_algorithm& e) {
  std::ostringstream err;
  std::vector<int> lifted(e.values);
  e.liftSolution(lifted);
  for (int v = 0; v < e.N; ++v)
    if (e.liftedValue(v) != lifted[v]) err << "lifted value of " << v << "; ";
  for (int v = 0; v < e.vertexCount; ++v) {
    if (e.values[v] < 0 && e.deg(v) != e.countUndecided(v)) err << "degree of " << v << "; ";
    const bool decidedTag = e.unconfinedTags[v] == std::numeric_limits<int>::max();
    if (decidedTag != (e.values[v] >= 0)) err << "unconfined tag of " << v << "; ";
  }
  std::vector<std::vector<int>> listed(e.N);
  for (size_t c = 0; c < e.indexedConstraints; ++c)
    for (size_t i = 1; i < e.packingConstraints[c].size(); ++i)
      listed[e.packingConstraints[c][i]].push_back(static_cast<int>(c));
  for (int v = 0; v < e.N; ++v)
    if (listed[v] != e.constraintsOf[v]) err << "constraints of " << v << "; ";
  return err.str();
}

// Reduces with the rules' own sets, then again from the same state with
// everything to examine, and returns both outcomes. Leaves the state as
// it found it.
std::pair<Reduced, Reduced> reduceBothWays(branch_and_reduce_algorithm& e) {
  const int k = e.undecidedCount;
  const size_t constraints = e.packingConstraints.size();
  const std::vector<int> in = e.in, out = e.out;
  const Reduced incremental = reduced(e, e.reduce());
  e.restore(k);
  e.truncatePackingConstraints(constraints);
  e.in = in;
  e.out = out;
  e.markAllDirty();
  const Reduced full = reduced(e, e.reduce());
  e.restore(k);
  e.truncatePackingConstraints(constraints);
  return {incremental, full};
}

// Graphs on which every rule fires now and then: sparse random graphs,
// chains of four-cycles (desks), degree-three copies (twins) and paths
// hanging off them (degree one, folds).
AdjList testGraph(uint32_t seed) {
  std::mt19937 rng(seed);
  const int n = 24 + static_cast<int>(rng() % 24);
  AdjList adj = testgraphs::random_graph(n, (2.2 + rng() % 3) / n, seed);
  const int extra = static_cast<int>(rng() % 4);
  for (int d = 0; d < extra; ++d) {  // a desk a-b-c-e with two outside neighbours
    const int base = static_cast<int>(adj.size());
    adj.resize(base + 4);
    for (int i = 0; i < 4; ++i) {
      adj[base + i].push_back(base + (i + 1) % 4);
      adj[base + (i + 1) % 4].push_back(base + i);
    }
    for (int i : {0, 2}) {
      const int x = static_cast<int>(rng() % base);
      adj[base + i].push_back(x);
      adj[x].push_back(base + i);
    }
  }
  const int base = static_cast<int>(adj.size());
  for (int v = 0; v < base; ++v)
    if (adj[v].size() == 3 && rng() % 3 == 0) {
      adj.push_back(adj[v]);
      for (int u : adj.back()) adj[u].push_back(static_cast<int>(adj.size()) - 1);
    }
  return testgraphs::normalize(adj);
}

struct SavedPoint {
  int undecided;
  size_t constraints;
  bool reducedNode;  // saved right after a reduction loop reached its fixed point
};

}  // namespace

// The ordered set behind the rules' sets against std::set, with members
// around word (64) and summary (4096) boundaries, sweeps that add members
// ahead of and behind their position, and cut-backs.
TEST(Incremental, DirtySetVisitsMembersInOrder) {
  std::mt19937 rng(3);
  for (int universe : {1, 63, 64, 65, 4095, 4097, 9000}) {
    DirtySet set;
    set.grow(universe);
    std::set<int> model;
    for (int round = 0; round < 200; ++round) {
      const int i = static_cast<int>(rng() % universe);
      switch (rng() % 4) {
        case 0:
        case 1:
          set.insert(i);
          model.insert(i);
          break;
        case 2:
          set.erase(i);
          model.erase(i);
          break;
        default:
          set.eraseFrom(i);
          model.erase(model.lower_bound(i), model.end());
      }
      ASSERT_EQ(set.count(), static_cast<int>(model.size()));
      const int from = static_cast<int>(rng() % (universe + 1));
      const auto expected = model.lower_bound(from);
      ASSERT_EQ(set.next(from), expected == model.end() ? -1 : *expected) << universe << " " << from;
    }
    // A sweep that adds members on both sides of its position.
    std::vector<int> visited;
    for (int v = set.next(0); v >= 0; v = set.next(v + 1)) {
      set.erase(v);
      visited.push_back(v);
      if (v + 7 < universe) set.insert(v + 7);
      if (v >= 3) set.insert(v - 3);
    }
    ASSERT_TRUE(std::is_sorted(visited.begin(), visited.end()));
    set.fill(universe / 2);
    ASSERT_EQ(set.count(), universe / 2);
    set.clear();
    ASSERT_TRUE(set.empty());
    ASSERT_EQ(set.next(0), -1);
  }
}

TEST(Incremental, RestoredStatesReduceLikeFullSweeps) {
  using Rule = bool (branch_and_reduce_algorithm::*)();
  const Rule rules[] = {&branch_and_reduce_algorithm::deg1Reduction,
                        &branch_and_reduce_algorithm::unconfinedReduction,
                        &branch_and_reduce_algorithm::lpReduction,
                        &branch_and_reduce_algorithm::fold2Reduction,
                        &branch_and_reduce_algorithm::twinReduction,
                        &branch_and_reduce_algorithm::funnelReduction,
                        &branch_and_reduce_algorithm::deskReduction};
  int restores = 0, recordsSeen = 0, toReducedNodes = 0;
  long long boundsReused = 0;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    const AdjList g = testGraph(seed);
    const int n = static_cast<int>(g.size());
    auto e = make_engine(g);
    std::mt19937 rng(seed * 7 + 1);
    std::vector<SavedPoint> saved;
    for (int step = 0; step < 80; ++step) {
      const int action = static_cast<int>(rng() % 10);
      if (action <= 1 && e->undecidedCount > 0) {  // a decision, as a branch makes it
        int v = static_cast<int>(rng() % n);
        while (e->values[v] >= 0) v = (v + 1) % n;
        saved.push_back({e->undecidedCount, e->packingConstraints.size(), false});
        e->set(v, static_cast<int>(rng() % 2));
      } else if (action == 2) {  // one rule on its own
        (e.get()->*rules[rng() % 7])();
      } else if (action == 3 && e->undecidedCount > 1) {  // a constraint on a few vertices
        std::vector<int> constraint{1 + static_cast<int>(rng() % 2)};
        for (int i = 0; i < 3; ++i) {
          const int v = static_cast<int>(rng() % n);
          if (std::find(constraint.begin() + 1, constraint.end(), v) == constraint.end())
            constraint.push_back(v);
        }
        saved.push_back({e->undecidedCount, e->packingConstraints.size(), false});
        e->addPackingConstraint(std::move(constraint));
      } else if (action <= 6) {  // the whole loop, as a search node runs it
        if (e->reduce()) continue;
        saved.push_back({e->undecidedCount, e->packingConstraints.size(), e->atFixedPoint()});
        // The cycle bound reuses what it found for unchanged cycles; a
        // fresh memo must give the same.
        const int memoized = e->cycleLowerBound();
        const CycleBoundMemo kept = e->cycleMemo;
        e->cycleMemo = CycleBoundMemo();
        ASSERT_EQ(e->cycleLowerBound(), memoized) << "seed " << seed << " step " << step;
        e->cycleMemo = kept;
        boundsReused = std::max(boundsReused, kept.reused());
      } else if (!saved.empty()) {  // back to a saved point
        const size_t at = rng() % saved.size();
        const SavedPoint point = saved[at];
        saved.resize(at);
        e->truncatePackingConstraints(point.constraints);
        // A point saved at a fixed point is returned to as the search
        // returns from a branch: without spreading the undone changes.
        if (point.reducedNode) {
          e->restoreToReducedNode(point.undecided);
          toReducedNodes++;
        } else {
          e->restore(point.undecided);
        }
        restores++;
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
        ASSERT_EQ(bookkeepingError(*e), "");
        const auto [incremental, full] = reduceBothWays(*e);
        ASSERT_EQ(difference(incremental, full), "");
        ASSERT_EQ(bookkeepingError(*e), "");
      }
      recordsSeen = std::max(recordsSeen, e->modCount);
    }
  }
  EXPECT_GT(restores, 500);
  EXPECT_GT(toReducedNodes, 100);
  EXPECT_GT(recordsSeen, 0);
  EXPECT_GT(boundsReused, 0);
}
