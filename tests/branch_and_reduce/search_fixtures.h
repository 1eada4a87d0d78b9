#pragma once

// Helpers of the search tests: running the whole engine on a graph under
// chosen settings and checking the cover it reports independently of it.

#include <string>
#include <vector>

#include "engine_fixtures.h"

namespace searchtest {

using testgraphs::AdjList;

// Engine settings of one test run.
struct Settings {
  int reduction = 3;
  int lowerBound = 4;
  int branching = 2;
  std::string name() const {
    return "R" + std::to_string(reduction + 1) + "_LB" + std::to_string(lowerBound) + "_B" +
           std::to_string(branching);
  }
  void applyTo(branch_and_reduce_algorithm& e) const {
    e.REDUCTION = reduction;
    e.LOWER_BOUND = lowerBound;
    e.BRANCHING = branching;
  }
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

inline Outcome solve_graph(const AdjList& adj, const Settings& settings = Settings(), double limit = 1e9) {
  auto e = enginetest::make_engine(adj);
  settings.applyTo(*e);
  timer t;
  const int result = e->solve(t, limit);
  return {result, e->bestCoverSize, e->bestValues};
}

inline int brute_force_cover(const AdjList& adj) {
  return static_cast<int>(adj.size()) - testgraphs::brute_force_mis(adj);
}

using testgraphs::disjoint_union;

// Completes the engine's current state optimally: a maximum independent
// set of the undecided graph (brute force) joins the decided values, and
// the result is lifted through every live record. Returns the lifted
// values; the engine is not changed.
inline std::vector<int> complete_optimally(const branch_and_reduce_algorithm& e) {
  std::vector<int> local(e.vertexCount, -1), global;
  for (int v = 0; v < e.vertexCount; ++v)
    if (e.values[v] < 0) {
      local[v] = static_cast<int>(global.size());
      global.push_back(v);
    }
  AdjList rest(global.size());
  for (size_t i = 0; i < global.size(); ++i)
    for (int u : e.adj[global[i]])
      if (e.values[u] < 0) rest[i].push_back(local[u]);
  rest = testgraphs::normalize(rest);
  const std::vector<bool> set = enginetest::brute_force_set(rest);
  std::vector<int> values(e.values);
  for (size_t i = 0; i < global.size(); ++i) values[global[i]] = set[i] ? 0 : 1;
  e.liftSolution(values);
  return values;
}

// Checks that the state reached from `adj` keeps the optimum: its optimal
// completion, lifted, is a cover of `adj` of minimum size, and the engine's
// cover size plus the cover of the undecided rest counts it right.
inline std::string optimum_error(const AdjList& adj, const branch_and_reduce_algorithm& e) {
  const std::vector<int> values = complete_optimally(e);
  int size = 0;
  for (int v = 0; v < static_cast<int>(adj.size()); ++v) size += values[v] == 1;
  const std::string err = cover_error(adj, values, size);
  if (!err.empty()) return err;
  int restCover = 0;
  for (int v = 0; v < e.vertexCount; ++v) restCover += e.values[v] < 0 && values[v] == 1;
  if (e.coverSize + restCover != size)
    return "coverSize " + std::to_string(e.coverSize) + " + rest " + std::to_string(restCover) +
           " != lifted " + std::to_string(size);
  const int optimum = brute_force_cover(adj);
  if (size != optimum)
    return "lifted cover has " + std::to_string(size) + " vertices, optimum " +
           std::to_string(optimum);
  return "";
}

}  // namespace searchtest
