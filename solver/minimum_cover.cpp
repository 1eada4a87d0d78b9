#include "solver/minimum_cover.h"

#include "solver/combined_strategy.h"
#include "solver/interleaved_strategy.h"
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

namespace {

// The cascade as first designed, on the whole graph.
MISAnswer solve_with_cascade(const compact_graph& graph, MISConfig& config, solve_context& context) {
  if (!memory_budget::solver_fits(graph.node_count(), static_cast<long long>(graph.edge_count())))
    return MISAnswer{{}, MISAnswer::End::TooLarge};
  std::vector<std::vector<int>> lists = graph.to_lists();
  MISAnswer answer = solve_mis_combined(lists, config, default_exact_methods(), context);
  if (answer.end != MISAnswer::End::Optimal) complete_to_maximal(graph, answer.independent_set);
  return answer;
}

}  // namespace

MISAnswer solve_minimum_cover(const compact_graph& graph, MISConfig& config, solve_context& context) {
  if (config.strategy == MISConfig::Strategy::Cascade) return solve_with_cascade(graph, config, context);
  MISAnswer answer;
  const std::vector<peel_state> state = peel_low_degree(graph);
  answer.independent_set.assign(graph.node_count(), false);
  for (int v = 0; v < graph.node_count(); ++v)
    answer.independent_set[v] = state[v] == peel_state::InSet;

  const peel_remainder rest = remainder_of(graph, state);
  context.progress.line("low-degree peel: %zu vertices and %lld edges left", rest.vertices.size(), rest.edges);
  if (rest.vertices.empty()) return answer;
  if (context.stop.requested()) {  // no time left for the rest: the peel's set, made maximal
    answer.end = MISAnswer::End::Interrupted;
    complete_to_maximal(graph, answer.independent_set);
    return answer;
  }
  if (!memory_budget::solver_fits(static_cast<long long>(rest.vertices.size()), rest.edges)) {
    answer.end = MISAnswer::End::TooLarge;
    return answer;
  }

  std::vector<std::vector<int>> lists = remainder_lists(graph, rest);
  int peeled_cover = 0;
  for (peel_state s : state) peeled_cover += s == peel_state::InCover;
  const MISAnswer inner = solve_interleaved(lists, config, context, peeled_cover);
  for (size_t i = 0; i < rest.vertices.size(); ++i)
    answer.independent_set[rest.vertices[i]] = inner.independent_set[i];
  if (inner.end != MISAnswer::End::Optimal) {
    answer.end = inner.end;
    complete_to_maximal(graph, answer.independent_set);
  }
  return answer;
}
