#include "solver/minimum_cover.h"

#include "solver/combined_strategy.h"
#include "solver/low_degree_peel.h"
#include "support/memory_budget.h"

void complete_to_maximal(const compact_graph& graph, std::vector<bool>& independent_set) {
  for (int v = 0; v < graph.node_count(); ++v) {
    if (independent_set[v]) continue;
    bool free = true;
    for (const int* u = graph.begin(v); u != graph.end(v) && free; ++u) free = !independent_set[*u];
    if (free) independent_set[v] = true;
  }
}

MISAnswer solve_minimum_cover(const compact_graph& graph, MISConfig& config) {
  MISAnswer answer;
  const std::vector<peel_state> state = peel_low_degree(graph);
  answer.independent_set.assign(graph.node_count(), false);
  for (int v = 0; v < graph.node_count(); ++v)
    answer.independent_set[v] = state[v] == peel_state::InSet;

  const peel_remainder rest = remainder_of(graph, state);
  if (rest.vertices.empty()) return answer;
  if (!memory_budget::solver_fits(static_cast<long long>(rest.vertices.size()), rest.edges)) {
    answer.end = MISAnswer::End::TooLarge;
    return answer;
  }

  std::vector<std::vector<int>> lists = remainder_lists(graph, rest);
  const MISAnswer inner = solve_mis_combined(lists, config, default_exact_methods());
  for (size_t i = 0; i < rest.vertices.size(); ++i)
    answer.independent_set[rest.vertices[i]] = inner.independent_set[i];
  if (inner.end != MISAnswer::End::Optimal) {
    answer.end = inner.end;
    complete_to_maximal(graph, answer.independent_set);
  }
  return answer;
}
