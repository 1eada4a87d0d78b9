/*
 * Solves the graph in stages that write into one shared independent set: the peel decides what it
 * can, the easy parts follow, and the general parts come last, with the size of the cover decided
 * so far passed along. The answer counts as proven only if both kinds of parts are; otherwise the
 * set is completed greedily and marked Interrupted. The cascade strategy bypasses these stages and
 * works on the whole graph as lists.
 */
#include "solver/minimum_cover.h"

#include "solver/combined_strategy.h"
#include "solver/easy_parts.h"
#include "solver/general_parts.h"
#include "solver/graph_parts.h"
#include "solver/low_degree_peel.h"
#include "support/memory_budget.h"

// An addition takes effect at once, so later vertices see it and a set that was independent stays
// so. On the path 0-1-2 with an empty set, 0 goes in, 1 is blocked by it and 2 goes in.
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
  // The check has to come before the lists are built; a refused answer carries an empty set.
  if (!memory_budget::solver_fits(graph.node_count(), static_cast<long long>(graph.edge_count())))
    return MISAnswer{{}, MISAnswer::End::TooLarge};
  std::vector<std::vector<int>> lists = graph.to_lists();
  MISAnswer answer = solve_mis_combined(lists, config, default_exact_methods(), context);
  if (answer.end != MISAnswer::End::Optimal) complete_to_maximal(graph, answer.independent_set);
  return answer;
}


// Progress lines: what the peel left, and in which parts.
void report_parts(const graph_parts& parts, progress_log& progress) {
  if (!progress.enabled()) return;
  long long entries = 0;
  long long vertices_of[4] = {}, parts_of[4] = {};
  for (int p = 0; p < parts.count(); ++p) {
    entries += parts.entries[p];
    const int kind = static_cast<int>(parts.kind[p]);
    vertices_of[kind] += static_cast<long long>(parts.size(p));
    parts_of[kind]++;
  }
  // Each edge is entered at both of its ends, hence the half.
  progress.line("low-degree peel: %zu vertices and %lld edges left", parts.vertices.size(), entries / 2);
  if (parts.count() == 0) return;
  const auto at = [](part_kind kind) { return static_cast<int>(kind); };
  progress.line("parts: %lld cycles (%lld vertices), %lld small (%lld), %lld bipartite (%lld), %lld general (%lld)",
                parts_of[at(part_kind::Cycle)], vertices_of[at(part_kind::Cycle)], parts_of[at(part_kind::Small)],
                vertices_of[at(part_kind::Small)], parts_of[at(part_kind::Bipartite)],
                vertices_of[at(part_kind::Bipartite)], parts_of[at(part_kind::General)],
                vertices_of[at(part_kind::General)]);
}

// The progress line of the parts solved at once: the cover they add, and
// whether it is proven (by the closed forms, the exhaustive search and
// König's theorem).
void report_easy_parts(const graph_parts& parts, const std::vector<bool>& independent_set, bool proven,
                       progress_log& progress) {
  if (!progress.enabled()) return;
  long long vertices = 0, cover = 0;
  for (int p = 0; p < parts.count(); ++p) {
    // General parts are still unsolved when this line is written, so their vertices outside the
    // set say nothing about a cover yet.
    if (parts.kind[p] == part_kind::General) continue;
    vertices += static_cast<long long>(parts.size(p));
    for (const int* v = parts.begin(p); v != parts.end(p); ++v) cover += !independent_set[*v];
  }
  if (vertices == 0) return;
  progress.line("cycles, small and bipartite parts: a cover of %lld of their %lld vertices, %s", cover, vertices,
                proven ? "proven minimum" : "not proven minimum");
}

}  // namespace

// Cycles, small and bipartite parts of what the peel left are solved at
// once; the rest, the general parts, by the reductions and the methods.
MISAnswer solve_minimum_cover(const compact_graph& graph, MISConfig& config, solve_context& context) {
  if (config.strategy == MISConfig::Strategy::Cascade) return solve_with_cascade(graph, config, context);
  MISAnswer answer;
  answer.independent_set.assign(graph.node_count(), false);
  long long decided_cover = 0;
  graph_parts parts;
  {
    const std::vector<peel_state> state = peel_low_degree(graph);
    for (int v = 0; v < graph.node_count(); ++v) {
      // Undecided vertices start as false too, but only InCover ones count as cover here; the
      // later stages settle the rest.
      answer.independent_set[v] = state[v] == peel_state::InSet;
      decided_cover += state[v] == peel_state::InCover;
    }
    // The predicate reads `state`, so the parts are found inside this block, which then frees the
    // array before the solving starts.
    parts = find_parts(graph, [&state](int v) { return state[v] == peel_state::Undecided; });
  }
  report_parts(parts, context.progress);
  if (parts.count() == 0) return answer;
  if (context.stop.requested()) {  // no time left for the rest: the peel's set, made maximal
    answer.end = MISAnswer::End::Interrupted;
    complete_to_maximal(graph, answer.independent_set);
    return answer;
  }

  std::vector<int> general;
  bool proven = solve_easy_parts(graph, parts, answer.independent_set, general, &context.stop);
  report_easy_parts(parts, answer.independent_set, proven, context.progress);
  if (!general.empty()) {
    long long vertices = 0, entries = 0;
    for (int p : general) {
      vertices += static_cast<long long>(parts.size(p));
      entries += parts.entries[p];
    }
    // The general parts are weighed by their total, not one by one, since they are solved side by
    // side.
    if (!memory_budget::solver_fits(vertices, entries / 2)) {
      answer.end = MISAnswer::End::TooLarge;
      return answer;
    }
    // Counted only after the easy parts are solved, when their vertices outside the set are the
    // cover. A peel cover of 10 and one 5-cycle with 2 vertices in the set give 10 + 3 = 13.
    long long part_cover = decided_cover;
    for (int p = 0; p < parts.count(); ++p)
      if (parts.kind[p] != part_kind::General)
        for (const int* v = parts.begin(p); v != parts.end(p); ++v) part_cover += !answer.independent_set[*v];
    // The call stands to the left of && so that the general parts are solved even when an easy
    // part was left unproven.
    proven = solve_general_parts(graph, parts, general, config, context, answer.independent_set, part_cover) && proven;
  }
  // A proven set is maximum and therefore already maximal, so only an unproven one needs
  // completing.
  if (!proven) {
    answer.end = MISAnswer::End::Interrupted;
    complete_to_maximal(graph, answer.independent_set);
  }
  return answer;
}
