// Lower bounds: pinned small cases and soundness against brute force.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "search_fixtures.h"

using namespace searchtest;
using enginetest::make_engine;
using testgraphs::from_edges;

namespace {

// Installs the LP pairing v -> order[(i + 1) % L] along `order`.
void set_pairing(branch_and_reduce_algorithm& e, const std::vector<int>& order) {
  const size_t L = order.size();
  for (size_t i = 0; i < L; ++i) {
    e.out[order[i]] = order[(i + 1) % L];
    e.in[order[(i + 1) % L]] = order[i];
  }
}

}  // namespace

TEST(LowerBound, NothingUndecidedGivesThePartialCover) {
  auto e = make_engine(testgraphs::path(3));
  e->set(1, 0);
  EXPECT_EQ(e->cliqueLowerBound(), 2);
  EXPECT_EQ(e->cycleLowerBound(), 2);
  EXPECT_EQ(e->lpLowerBound(), 2);
  EXPECT_EQ(e->lowerBound(), 2);
}

TEST(LowerBound, TriangleNeedsTwoByEveryBound) {
  auto e = make_engine(testgraphs::complete(3));
  e->lpReduction();
  EXPECT_EQ(e->cliqueLowerBound(), 2);
  EXPECT_EQ(e->lpLowerBound(), 2);
  EXPECT_EQ(e->cycleLowerBound(), 2);
}

TEST(LowerBound, FiveCycleAlongTheLpPairing) {
  auto e = make_engine(testgraphs::cycle(5));
  set_pairing(*e, {0, 1, 2, 3, 4});
  EXPECT_EQ(e->cycleLowerBound(), 3);
  // The LP reduction finds such a pairing itself.
  auto f = make_engine(testgraphs::cycle(5));
  f->lpReduction();
  EXPECT_EQ(f->cycleLowerBound(), 3);
}

TEST(LowerBound, ChordedSixCycleSplitsIntoTwoTriangles) {
  // a..f = 0..5: the cycle plus chords a-c and d-f.
  auto e = make_engine(from_edges(6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {0, 2}, {3, 5}}));
  set_pairing(*e, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(e->cycleLowerBound(), 4);
  // Without chords the six-cycle is worth 3.
  auto plain = make_engine(testgraphs::cycle(6));
  set_pairing(*plain, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(plain->cycleLowerBound(), 3);
}

TEST(LowerBound, CliqueCoverOfDisjointCliques) {
  auto e = make_engine(testgraphs::clique_union({3, 4, 5, 1}));
  EXPECT_EQ(e->cliqueLowerBound(), 2 + 3 + 4);
  e->set(0, 1);
  EXPECT_EQ(e->cliqueLowerBound(), 1 + 1 + 3 + 4);
}

// The clique cover {0}, {1, 2}, {3, 4} of the five-cycle allows three set
// vertices; forcing 0 leaves 2 and 3, which are adjacent. The eight-vertex
// graph's cover has no clique of one vertex: only trying both vertices of a
// clique of two shows the conflict.
TEST(LowerBound, PropagationLiftsTheCliqueBoundToTheOptimum) {
  const struct {
    const char* name;
    AdjList adj;
    int cliqueBound;
  } cases[] = {
      {"five-cycle", testgraphs::cycle(5), 2},
      {"no single-vertex clique",
       from_edges(8, {{0, 2}, {0, 3}, {0, 5}, {1, 2}, {1, 3}, {1, 7}, {2, 5}, {2, 6}, {3, 4},
                      {4, 6}, {4, 7}, {5, 6}, {5, 7}}),
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = make_engine(c.adj);
    ASSERT_EQ(e->cliqueLowerBound(), c.cliqueBound);
    const int optimum = brute_force_cover(c.adj);
    EXPECT_EQ(optimum, c.cliqueBound + 1);
    EXPECT_EQ(e->cliquePropagationBound(c.cliqueBound, std::numeric_limits<int>::max()), optimum);
  }
}

TEST(LowerBound, CarriedBoundIsKeptWhenLarger) {
  auto e = make_engine(testgraphs::cycle(5));
  e->lpReduction();
  e->currentLowerBound = 40;
  EXPECT_EQ(e->lowerBound(), 40);
  e->currentLowerBound = -1;
  EXPECT_EQ(e->lowerBound(), 3);
}

TEST(LowerBound, DebugLineNamesTheWinningBound) {
  auto e = make_engine(testgraphs::complete(4));
  e->debug = 2;
  e->lpReduction();
  const enginetest::Output o = enginetest::capture_output([&] { e->lowerBound(); });
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "lb: 3 (4), 4\n");  // clique first; LP and cycle only tie
}

// Every bound stays at or below the optimum, after the full reduction loop
// and on graphs that only the LP reduction has seen.
TEST(LowerBound, NeverExceedsTheOptimum) {
  for (int n : {8, 14, 20, 26})
    for (double p : {0.1, 0.2, 0.35, 0.6})
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        const AdjList adj = testgraphs::random_graph(n, p, seed * 31 + n);
        const int optimum = brute_force_cover(adj);
        SCOPED_TRACE("n=" + std::to_string(n) + " p=" + std::to_string(p) +
                     " seed=" + std::to_string(seed));
        auto lpOnly = make_engine(adj);
        lpOnly->lpReduction();
        EXPECT_LE(lpOnly->cliqueLowerBound(), optimum);
        EXPECT_LE(lpOnly->cycleLowerBound(), optimum);
        EXPECT_LE(lpOnly->lpLowerBound(), optimum);
        const int cliqueBound = lpOnly->cliqueLowerBound();
        EXPECT_LE(lpOnly->cliquePropagationBound(cliqueBound, std::numeric_limits<int>::max()),
                  optimum);
        auto reduced = make_engine(adj);
        ASSERT_FALSE(reduced->reduce());
        EXPECT_LE(reduced->lowerBound(), optimum);
      }
}

namespace {

// The cliques the propagation bound took out of the graph, as vertices:
// every vertex of a clique marked removed in its last call.
std::vector<int> cliquesTakenOut(const branch_and_reduce_algorithm& e) {
  std::vector<int> vertices;
  const auto& p = e.cliquePropagation;
  for (int v = 0; v < e.vertexCount; ++v)
    if (e.values[v] < 0 && p.removedIn[e.cliquePartition.cliqueOf[v]] == p.callStamp)
      vertices.push_back(v);
  return vertices;
}

int cliquesAmong(const branch_and_reduce_algorithm& e, const std::vector<int>& vertices) {
  int count = 0;
  for (int v : vertices) count += e.cliquePartition.cliqueOf[v] == v;
  return count;
}

// What every set found must give: the cliques taken out, k of them, hold
// no independent set of more than k minus the number of sets.
void expectSetsAreSound(const branch_and_reduce_algorithm& e, int cliqueBound, int bound) {
  const std::vector<int> vertices = cliquesTakenOut(e);
  std::vector<int> local(e.vertexCount, -1);
  for (size_t i = 0; i < vertices.size(); ++i) local[vertices[i]] = static_cast<int>(i);
  AdjList induced(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i)
    for (int u : e.adj[vertices[i]])
      if (local[u] >= 0) induced[i].push_back(local[u]);
  const int sets = bound - cliqueBound;
  const int independent = static_cast<int>(vertices.size()) - brute_force_cover(induced);
  EXPECT_LE(independent, cliquesAmong(e, vertices) - sets);
}

}  // namespace

// A clique tried a vertex at a time must also answer for its members
// excluded before the trial: here y, excluded by the single-vertex clique
// {s}. Choosing x1 empties the clique A, choosing x2 empties B (both too
// large to be tried themselves), yet y, a vertex of A and one of B are
// independent, so the set found has to include {s}.
TEST(LowerBound, PropagationTrialKeepsTheReasonsOfExcludedMembers) {
  const int s = 0, y = 1, x1 = 2, x2 = 3;
  const std::vector<int> A = {4, 5, 6, 7}, B = {8, 9, 10, 11};
  std::vector<std::pair<int, int>> edges = {{s, y}, {x1, x2}, {x1, y}, {x2, y}};
  for (const auto& [clique, x] : {std::make_pair(A, x1), std::make_pair(B, x2)})
    for (size_t i = 0; i < clique.size(); ++i) {
      edges.emplace_back(x, clique[i]);
      for (size_t j = i + 1; j < clique.size(); ++j) edges.emplace_back(clique[i], clique[j]);
    }
  auto e = make_engine(from_edges(12, edges));
  // The cover by hand: {s}, {y, x1, x2}, A, B.
  e->cliquePartition.cliqueOf = {s, y, y, y, 4, 4, 4, 4, 8, 8, 8, 8};
  e->cliquePartition.size = {1, 3, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0};
  const int cliqueBound = 12 - 4;
  const int bound = e->cliquePropagationBound(cliqueBound, std::numeric_limits<int>::max());
  EXPECT_EQ(bound, 9);
  expectSetsAreSound(*e, cliqueBound, bound);
}

// Graphs made of small cliques joined by sparse edges, where the clique
// cover is tight and the propagation runs long chains through it; also
// with a few vertices decided first.
TEST(LowerBound, PropagationBoundNeverExceedsTheOptimumOnCliqueChains) {
  std::mt19937 rng(11);
  for (int round = 0; round < 120; ++round) {
    std::uniform_int_distribution<int> cliqueSize(1, 4);
    std::vector<int> sizes;
    int n = 0;
    while (n < 22) {
      sizes.push_back(cliqueSize(rng));
      n += sizes.back();
    }
    AdjList adj = testgraphs::clique_union(sizes);
    n = static_cast<int>(adj.size());
    std::bernoulli_distribution cross(0.06 + 0.02 * (round % 5));
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (std::find(adj[a].begin(), adj[a].end(), b) == adj[a].end() && cross(rng)) {
          adj[a].push_back(b);
          adj[b].push_back(a);
        }
    for (auto& list : adj) std::sort(list.begin(), list.end());
    SCOPED_TRACE("round " + std::to_string(round));
    auto e = make_engine(adj);
    // Some rounds put a few vertices into the cover first; the bound counts
    // them and the optimum of the rest.
    int decided = 0;
    std::vector<bool> removed(n, false);
    for (int v = 0; v < n && round % 3 == 0 && decided < 3; v += 5) {
      e->set(v, 1);
      removed[v] = true;
      ++decided;
    }
    AdjList rest(n);
    for (int a = 0; a < n; ++a)
      for (int b : adj[a])
        if (!removed[a] && !removed[b]) rest[a].push_back(b);
    const int optimum = decided + brute_force_cover(rest);
    const int cliqueBound = e->cliqueLowerBound();
    const int bound = e->cliquePropagationBound(cliqueBound, std::numeric_limits<int>::max());
    EXPECT_LE(bound, optimum);
    expectSetsAreSound(*e, cliqueBound, bound);
  }
}

namespace {

// The cycle bound computed the plain way: every split scans every position
// of the remaining cycle. All vertices are undecided and `order` lists the
// cycles of the pairing one after another, each from its smallest vertex.
// Each split appends its (w, u) to `trace`.
int plainCycleBound(const AdjList& adj, const std::vector<std::vector<int>>& cycles,
                    std::vector<std::pair<int, int>>* trace) {
  const int n = static_cast<int>(adj.size());
  std::vector<int> identity(n, -1), position(n, 0);
  int lb = 0;
  for (const std::vector<int>& start : cycles) {
    std::vector<int> cycle = start;
    const int s = cycle.back();
    for (size_t p = 0; p < cycle.size(); ++p) {
      identity[cycle[p]] = s;
      position[cycle[p]] = static_cast<int>(p);
    }
    int L = static_cast<int>(cycle.size());
    bool clique = true;
    for (int v : cycle) {
      int inside = 0;
      for (int u : adj[v]) inside += identity[u] == s;
      clique = clique && inside == L - 1;
    }
    if (clique) {
      lb += L - 1;
      continue;
    }
    while (L >= 6) {
      int bestD = L, bestJ = -1, bestK1 = -1;
      for (int i = 0; i < L; ++i) {
        const int j = (i + 1) % L;
        std::vector<bool> nearI(n, false);
        for (int u : adj[cycle[i]]) nearI[u] = identity[u] == s;
        for (int u : adj[cycle[j]]) {
          if (identity[u] != s) continue;
          const int k = position[u], k1 = (k + 1) % L;
          const int d = (k - i + L) % L;
          if (nearI[cycle[k1]] && d % 2 == 1 && d < bestD) {
            bestD = d;
            bestJ = j;
            bestK1 = k1;
          }
        }
      }
      if (bestJ < 0) break;
      trace->emplace_back(cycle[bestJ], cycle[(bestK1 + L - 1) % L]);
      lb += (bestD + 1) / 2;
      for (int p = 0; p < bestD; ++p) identity[cycle[(bestJ + p) % L]] = n;
      std::vector<int> rest;
      for (int p = 0; p < L - bestD; ++p) {
        rest.push_back(cycle[(bestK1 + p) % L]);
        position[rest.back()] = p;
      }
      cycle.swap(rest);
      L = static_cast<int>(cycle.size());
    }
    lb += (L + 1) / 2;
  }
  return lb;
}

}  // namespace

// Long pairing cycles with random chords, split many times: the engine's
// split search must choose exactly the splits of the plain scan. Small
// windows send most candidates through the long-piece path.
TEST(LowerBound, CycleSplitsAgreeWithThePlainScan) {
  std::mt19937 rng(7);
  for (int round = 0; round < 460; ++round) {
    const int n = round < 400 ? 12 + static_cast<int>(rng() % 80) : 200 + static_cast<int>(rng() % 200);
    std::vector<int> perm(n);
    for (int i = 0; i < n; ++i) perm[i] = i;
    std::shuffle(perm.begin(), perm.end(), rng);
    // One or two cycles of the pairing, each listed as the bound walks it.
    const int cut = round % 2 ? n / 2 : n;
    std::vector<std::vector<int>> pieces{{perm.begin(), perm.begin() + cut}};
    if (cut < n) pieces.push_back({perm.begin() + cut, perm.end()});
    std::vector<std::pair<int, int>> edges;
    for (const auto& piece : pieces)
      for (size_t i = 0; i < piece.size(); ++i) edges.push_back({piece[i], piece[(i + 1) % piece.size()]});
    // Mostly short chords, which give many short odd pieces and ties
    // between them, and a few long ones; every third round also ladders of
    // parallel chords around a few places, whose nested pieces shrink as
    // the inner ones are split off.
    for (const auto& piece : pieces) {
      const int L = static_cast<int>(piece.size());
      for (int i = 0; i < L; ++i) {
        if (rng() % (2 + round % 5) == 0) edges.push_back({piece[i], piece[(i + 2 + rng() % 5) % L]});
        if (rng() % (4 + round % 13) == 0) edges.push_back({piece[i], piece[rng() % L]});
      }
      if (round % 3 == 0)
        for (int ladder = 0; ladder < 1 + L / 20; ++ladder) {
          const int at = static_cast<int>(rng() % L), gap = 2 + static_cast<int>(rng() % 4);
          for (int r = 0; r < 2 + static_cast<int>(rng() % 8); ++r)
            edges.push_back({piece[((at - r) % L + L) % L], piece[(at + gap + r) % L]});
        }
    }
    const AdjList adj = from_edges(n, edges);
    // The bound starts each cycle at its smallest vertex and lists it from
    // the vertex after it.
    std::vector<std::vector<int>> walks;
    for (auto piece : pieces) {
      const size_t lo = std::min_element(piece.begin(), piece.end()) - piece.begin();
      std::rotate(piece.begin(), piece.begin() + (lo + 1) % piece.size(), piece.end());
      walks.push_back(piece);
    }
    std::sort(walks.begin(), walks.end(), [](const auto& x, const auto& y) { return x.back() < y.back(); });
    auto e = make_engine(adj);
    for (const auto& piece : pieces) set_pairing(*e, piece);
    std::vector<std::pair<int, int>> expectedSplits, splits;
    const int expected = plainCycleBound(adj, walks, &expectedSplits);
    e->cycleSplit.trace = &splits;
    for (int window : {64, 9, 5, 3, 2}) {
      e->cycleSplit.window = window;
      splits.clear();
      EXPECT_EQ(e->cycleLowerBound(), expected) << "round " << round << " window " << window;
      EXPECT_EQ(splits, expectedSplits) << "round " << round << " window " << window;
    }
  }
}

// The cycle bound reuses the bounds of cycles unchanged since its last
// call. Random changes between calls (a cycle re-paired in another order, a
// chord added to or taken from a list) must give what a fresh call gives.
TEST(LowerBound, CycleBoundReusesOnlyUnchangedCycles) {
  std::mt19937 rng(11);
  const int pieces = 4, length = 30, n = pieces * length;
  std::vector<std::pair<int, int>> edges;
  for (int v = 0; v < n; ++v) {
    const int base = v / length * length;
    edges.push_back({v, base + (v - base + 1) % length});
    if (rng() % 2 == 0) edges.push_back({v, base + static_cast<int>(rng() % length)});
  }
  AdjList adj = from_edges(n, edges);
  auto e = make_engine(adj);
  std::vector<std::vector<int>> orders(pieces);
  for (int p = 0; p < pieces; ++p) {
    for (int i = 0; i < length; ++i) orders[p].push_back(p * length + i);
    set_pairing(*e, orders[p]);
  }
  e->cycleLowerBound();
  auto toggleChord = [&](int a, int b) {
    for (auto [x, y] : {std::pair<int, int>{a, b}, {b, a}}) {
      std::vector<int>& list = e->adj[x];
      const auto at = std::lower_bound(list.begin(), list.end(), y);
      if (at != list.end() && *at == y)
        list.erase(at);
      else
        list.insert(at, y);
      e->noteListChange(x);
    }
  };
  for (int round = 0; round < 300; ++round) {
    const int p = static_cast<int>(rng() % pieces);
    const int a = p * length + static_cast<int>(rng() % length);
    const int b = p * length + static_cast<int>(rng() % length);
    if (round % 3 == 0) {  // the piece walked in another order
      std::shuffle(orders[p].begin(), orders[p].end(), rng);
      set_pairing(*e, orders[p]);
    } else if (a != b && e->out[a] != b && e->out[b] != a) {
      toggleChord(a, b);
    }
    const int reused = e->cycleLowerBound();
    const CycleBoundMemo kept = e->cycleMemo;
    e->cycleMemo = CycleBoundMemo();
    ASSERT_EQ(reused, e->cycleLowerBound()) << "round " << round;
    e->cycleMemo = kept;
  }
  EXPECT_GT(e->cycleMemo.reused(), 300);
}
