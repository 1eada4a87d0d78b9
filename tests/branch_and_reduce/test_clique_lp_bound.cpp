// The clique relaxation as a bound of the search roots, with its
// reduced-cost fixings: on community graphs large enough for it to run, the
// search finds the same minimum cover with it as without it, proves a
// handed optimum without finding a smaller cover, and finds the optimum
// when handed a cover one larger, the case in which the relaxation lies
// closest to the cut and fixes most.

#include <gtest/gtest.h>

#include "graph/community_graph.h"
#include "search_fixtures.h"

using searchtest::AdjList;

namespace {

struct SearchRun {
  int cover;
  bool optimal;
  branch_and_reduce_algorithm::CliqueLpRecord record;
};

// The search with the relaxation on, starting from a known cover size
// (the engine's own start, all vertices, when it is larger).
SearchRun search(const AdjList& adj, int knownCover) {
  auto e = enginetest::make_engine(adj);
  e->CLIQUE_LP = true;
  e->bestCoverSize = std::min(e->bestCoverSize, knownCover);
  const int start = e->bestCoverSize;
  timer t;
  e->solve(t, 1e9);
  const int cover = e->bestCoverSize;
  if (cover < start) {
    EXPECT_EQ(searchtest::cover_error(adj, e->bestValues, cover), "");
  }
  return {cover, e->terminationCause == TerminationCause::Optimal, *e->cliqueLpRecord};
}

int cover_without_clique_lp(const AdjList& adj) {
  const searchtest::Outcome o = searchtest::solve_graph(adj);
  EXPECT_EQ(searchtest::cover_error(adj, o.bestValues, o.bestCoverSize), "");
  return o.bestCoverSize;
}

// Many overlapping communities of up to 30 vertices: the kernels keep
// well over a hundred vertices, for the relaxation to be tried.
AdjList communities(int n, double outside, uint64_t seed) {
  community_graph_options options;
  options.vertices = n;
  options.communities = n / 2;
  options.largest = 30;
  options.skew = 0.4;
  options.inside = 0.85;
  options.outside_degree = outside;
  options.seed = seed;
  return community_graph(options);
}

TEST(CliqueLpBound, SearchesFindTheSameMinimumCovers) {
  branch_and_reduce_algorithm::CliqueLpRecord all;
  uint64_t seed = 1;
  for (int n : {150, 200})
    for (double outside : {1.0, 3.0}) {
      const AdjList adj = communities(n, outside, seed++);
      SCOPED_TRACE("n=" + std::to_string(n) + " seed=" + std::to_string(seed - 1));
      const int optimum = cover_without_clique_lp(adj);
      for (int known : {n, optimum + 1, optimum}) {
        const SearchRun run = search(adj, known);
        EXPECT_TRUE(run.optimal);
        EXPECT_EQ(run.cover, std::min(known, optimum)) << "handed " << known;
        all.tries += run.record.tries;
        all.cuts += run.record.cuts;
        all.fixed += run.record.fixed;
      }
    }
  // The cases reach every part of the bound.
  EXPECT_GT(all.tries, 0);
  EXPECT_GT(all.cuts, 0);
  EXPECT_GT(all.fixed, 0);
}

}  // namespace
