#pragma once

// Helpers of the search tests: running the whole engine on a graph under
// chosen settings and checking the cover it reports independently of it.

#include <string>
#include <vector>

#include "engine_fixtures.h"

namespace searchtest {

using testgraphs::AdjList;

// Engine settings of one test run; restored when the guard goes.
struct Settings {
  int reduction = 3;
  int lowerBound = 4;
  int branching = 2;
  std::string name() const {
    return "R" + std::to_string(reduction + 1) + "_LB" + std::to_string(lowerBound) + "_B" +
           std::to_string(branching);
  }
};

class SettingsGuard {
 public:
  explicit SettingsGuard(const Settings& s)
      : r_(branch_and_reduce_algorithm::REDUCTION, s.reduction),
        lb_(branch_and_reduce_algorithm::LOWER_BOUND, s.lowerBound),
        b_(branch_and_reduce_algorithm::BRANCHING, s.branching) {}

 private:
  enginetest::SettingGuard r_, lb_, b_;
};

// Empty string when `values` (one per vertex, possibly more slots) is a
// vertex cover of `adj` of exactly `size` vertices with every vertex
// decided; otherwise what is wrong.
inline std::string cover_error(const AdjList& adj, const std::vector<int>& values, int size) {
  const int n = static_cast<int>(adj.size());
  if (static_cast<int>(values.size()) < n) return "values too short";
  int count = 0;
  for (int v = 0; v < n; ++v) {
    if (values[v] != 0 && values[v] != 1)
      return "vertex " + std::to_string(v) + " has value " + std::to_string(values[v]);
    count += values[v];
    for (int u : adj[v])
      if (values[v] == 0 && values[u] == 0)
        return "edge " + std::to_string(v) + "-" + std::to_string(u) + " uncovered";
  }
  if (count != size) return "cover has " + std::to_string(count) + " vertices, reported " +
                            std::to_string(size);
  return "";
}

struct Outcome {
  int result;                     // what solve returned
  int bestCoverSize;
  std::vector<int> bestValues;
};

inline Outcome solve_graph(const AdjList& adj, double limit = 1e9) {
  auto e = enginetest::make_engine(adj);
  timer t;
  const int result = e->solve(t, limit);
  return {result, e->bestCoverSize, e->bestValues};
}

inline int brute_force_cover(const AdjList& adj) {
  return static_cast<int>(adj.size()) - testgraphs::brute_force_mis(adj);
}

// Disjoint union of graphs, numbered one after the other.
inline AdjList disjoint_union(const std::vector<AdjList>& parts) {
  AdjList all;
  for (const AdjList& part : parts) {
    const int base = static_cast<int>(all.size());
    for (const auto& list : part) {
      all.emplace_back();
      for (int u : list) all.back().push_back(base + u);
    }
  }
  return all;
}

}  // namespace searchtest
