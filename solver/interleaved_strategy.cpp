#include "solver/interleaved_strategy.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "graph/adjacency.h"
#include "ils/ils.h"
#include "solver/bnr_method.h"
#include "solver/clique_method.h"
#include "solver/combined_strategy.h"
#include "solver/reduced_instance.h"
#include "support/interrupt.h"
#include "support/progress.h"

namespace {

// First-round budgets, in each method's units. They are chosen so that a
// first round takes a few milliseconds on typical kernels; a branching of
// the clique solver is much cheaper than a search node of branch-and-reduce.
const long long kFirstBnrEffort = 256;
const long long kFirstCliqueEffort = 4096;
// Budgets stop doubling here (they are far beyond any run by then).
const int kLastDoubling = 40;

unsigned int clamp_iterations(long long iterations) {
  return static_cast<unsigned int>(std::clamp<long long>(iterations, 2000, 200000));
}

// The local search's set on the kernel, as a kernel cover.
void start_with_local_search(const std::vector<std::vector<int>>& kernel, MISConfig config,
                             best_known& best) {
  graph_access graph;
  build_graph_access(kernel, graph);
  long long entries = 0;
  for (const auto& list : kernel) entries += static_cast<long long>(list.size());
  // Bounded by its iterations; a time bound only when the user set one.
  if (!config.time_limit_set) config.time_limit = std::numeric_limits<double>::infinity();
  ils search;
  search.perform_ils(config, graph, local_search_iterations(graph.node_count(), entries / 2));
  std::vector<int> values(graph.node_count());
  int cover = 0;
  for (NodeID v = 0; v < graph.node_count(); ++v) cover += values[v] = graph.partition_index(v) == 1 ? 0 : 1;
  best.improve_kernel(cover, std::move(values));
}

struct turn_taker {
  std::unique_ptr<exact_method> method;
  long long first_budget;
  bool active = true;
};

// Cover sizes of the whole input, for the progress lines.
struct cover_reporter {
  const reduced_instance& instance;
  int offset;  // cover decided before the reductions
  int cover(int kernel_cover) const {
    return offset + instance.graph_vertices() - instance.set_size_of_kernel_cover(kernel_cover);
  }
};

void report_turn(const turn_taker& m, int round, long long budget, const best_known& best,
                 const cover_reporter& report) {
  if (!progress::due()) return;
  progress::line("round %d: %s, %lld more units (%lld in all); best cover %d, lower bound %d", round,
                 m.method->name(), budget, m.method->effort_spent(), report.cover(best.kernel_cover),
                 report.cover(best.lower_bound));
}

// Rounds of turns until a proof, an interrupt, or no method left.
bool take_turns(std::vector<turn_taker>& methods, best_known& best, const cover_reporter& report) {
  for (int round = 0;; ++round) {
    bool any = false;
    for (turn_taker& m : methods) {
      if (!m.active) continue;
      any = true;
      const long long budget = m.first_budget << std::min(round, kLastDoubling);
      const method_state state = m.method->run(budget, best);
      report_turn(m, round, budget, best, report);
      if (state == method_state::Proven || best.proven()) {
        progress::line("%s proved the cover of %d vertices minimum after %lld units", m.method->name(),
                       report.cover(best.kernel_cover), m.method->effort_spent());
        return true;
      }
      if (interrupt_requested()) return false;
      if (state == method_state::Stopped) m.active = false;
    }
    if (!any) return false;
  }
}

}  // namespace

unsigned int local_search_iterations(long long n, long long m) {
  // About two iterations a vertex: each iteration changes the set around
  // one vertex, so this gives every part of the graph a few chances.
  (void)m;
  return clamp_iterations(2 * n);
}

MISAnswer solve_interleaved(std::vector<std::vector<int>>& adj, MISConfig& config,
                            int reported_cover_offset) {
  MISAnswer answer;
  // The clique solver on the whole graph needs it as it was.
  std::vector<std::vector<int>> whole;
  if (adj.size() < kSmallGraphLimit) whole = adj;

  reduced_instance instance(adj);
  const int k = instance.kernel_vertices();
  const cover_reporter report{instance, reported_cover_offset};
  long long kernel_edges = 0;
  for (const auto& list : instance.kernel()) kernel_edges += static_cast<long long>(list.size());
  progress::line("reductions: a kernel of %d vertices and %lld edges", k, kernel_edges / 2);
  best_known best;
  best.improve_kernel(k, std::vector<int>(k, 1));
  bool proven = k == 0;
  if (!proven && !interrupt_requested()) {
    start_with_local_search(instance.kernel(), config, best);
    progress::line("local search: a cover of %d vertices", report.cover(best.kernel_cover));
    std::vector<turn_taker> methods;
    if (static_cast<unsigned>(k) < kSmallGraphLimit)
      methods.push_back({std::make_unique<clique_method>(instance, nullptr), kFirstCliqueEffort});
    if (!whole.empty())
      methods.push_back({std::make_unique<clique_method>(instance, &whole), kFirstCliqueEffort});
    methods.push_back({std::make_unique<bnr_method>(instance.kernel()), kFirstBnrEffort});
    proven = take_turns(methods, best, report);
  }
  answer.end = proven ? MISAnswer::End::Optimal : MISAnswer::End::Interrupted;
  answer.independent_set = best.graph_set.empty() ? instance.lift(best.kernel_values) : best.graph_set;
  return answer;
}
