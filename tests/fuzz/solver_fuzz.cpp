// Differential fuzz target of the solver: the bytes describe a tiny graph
// (first byte: vertex count up to 18; then one byte pair per edge), which is
// solved by the default solver and by the exact cascade on the whole graph.
// Both answers must be independent sets of the brute-force maximum size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graph/compact_graph.h"
#include "solver/combined_strategy.h"
#include "solver/minimum_cover.h"

namespace {

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "solver fault: %s\n", what);
  std::abort();
}

// Maximum independent set within `candidates` (a bit per vertex) by plain
// branching: a vertex without candidate neighbours is taken, any other is
// either left out or taken with its neighbours removed.
int brute_force_mis(uint32_t candidates, const std::vector<uint32_t>& nbr) {
  if (candidates == 0) return 0;
  const int v = __builtin_ctz(candidates);
  const uint32_t rest = candidates & ~(1u << v);
  const int with_v = 1 + brute_force_mis(rest & ~nbr[v], nbr);
  if ((nbr[v] & rest) == 0) return with_v;
  return std::max(with_v, brute_force_mis(rest, nbr));
}

int brute_force_mis(const compact_graph& g) {
  std::vector<uint32_t> nbr(g.node_count(), 0);
  for (int v = 0; v < g.node_count(); ++v)
    for (const int* u = g.begin(v); u != g.end(v); ++u) nbr[v] |= 1u << *u;
  return brute_force_mis(g.node_count() == 0 ? 0 : (1u << g.node_count()) - 1, nbr);
}

int checked_size(const compact_graph& g, const std::vector<bool>& set) {
  if (set.size() != static_cast<size_t>(g.node_count())) fault("answer of the wrong length");
  int size = 0;
  for (int v = 0; v < g.node_count(); ++v) {
    if (!set[v]) continue;
    ++size;
    for (const int* u = g.begin(v); u != g.end(v); ++u)
      if (set[*u]) fault("answer is not independent");
  }
  return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int n = data[0] % 19;
  std::vector<std::pair<int, int>> edges;
  for (size_t i = 1; n > 0 && i + 1 < size; i += 2) {
    const int a = data[i] % n, b = data[i + 1] % n;
    if (a != b) edges.emplace_back(a, b);
  }
  const compact_graph g = compact_graph::from_edges(n, edges);
  const int optimum = brute_force_mis(g);

  MISConfig config;
  config.time_limit = 10.0;
  config.ils_iterations = 100;  // the start solution only speeds the search up
  solve_context context;
  const MISAnswer answer = solve_minimum_cover(g, config, context);
  if (answer.end != MISAnswer::End::Optimal) fault("not proven optimal");
  if (checked_size(g, answer.independent_set) != optimum) fault("default solver missed the optimum");

  std::vector<std::vector<int>> lists = g.to_lists();
  const std::vector<bool> cascade = getExactMISCombined(lists, config);
  if (checked_size(g, cascade) != optimum) fault("cascade missed the optimum");
  return 0;
}
