#include "solver/weighted_strategy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "solver/combined_strategy.h"
#include "solver/minimum_cover.h"
#include "solver/weighted_methods.h"
#include "support/memory_budget.h"
#include "support/solve_context.h"

namespace {

// Budgets are planned in estimated microseconds and handed to each method
// in its own units, as in the unweighted strategy; every round doubles
// them. The unit costs were measured on weighted public PACE instances.
const double kFirstRoundMicroseconds = 4000;
const int kLastDoubling = 40;

struct weighted_turn_taker {
  std::unique_ptr<weighted_method> method;
  double microseconds_per_unit;
  double later_share = 1;  // of the rounds after the first
  bool active = true;

  long long budget(int round) const {
    double microseconds = kFirstRoundMicroseconds * std::ldexp(1.0, std::min(round, kLastDoubling));
    if (round > 0) microseconds *= later_share;
    return std::max<long long>(1, static_cast<long long>(microseconds / microseconds_per_unit));
  }
};

// Cover weights of the whole input, for the progress lines.
struct weight_reporter {
  int64_t total;   // of the graph
  int64_t offset;  // of the reductions
  long long cover(int64_t kernel_set_weight) const {
    return static_cast<long long>(total - offset - kernel_set_weight);
  }
};

// Rounds of turns until a proof, a stop, or no method left.
bool take_weighted_turns(std::vector<weighted_turn_taker>& methods, weighted_best& best,
                         const weight_reporter& report, solve_context& context) {
  progress_log& progress = context.progress;
  for (int round = 0;; ++round) {
    bool any = false;
    for (weighted_turn_taker& m : methods) {
      if (!m.active) continue;
      if (context.stop.requested()) return false;
      any = true;
      const long long budget = m.budget(round);
      const method_state state = m.method->run(budget, best);
      if (progress.due())
        progress.line("round %d: %s, %lld more units (%lld in all); best cover weight %lld, lower bound %lld",
                      round, m.method->name(), budget, m.method->effort_spent(), report.cover(best.kernel_weight),
                      best.upper_bound == INT64_MAX ? 0LL : report.cover(best.upper_bound));
      if (state == method_state::Proven || best.proven()) {
        progress.line("%s proved the cover of weight %lld minimum after %lld units", m.method->name(),
                      report.cover(best.kernel_weight), m.method->effort_spent());
        return true;
      }
      if (context.stop.requested()) return false;
      if (state == method_state::Stopped) m.active = false;
    }
    if (!any) return false;
  }
}

std::vector<weighted_turn_taker> weighted_methods_for(const weighted_instance& instance,
                                                      const std::vector<std::vector<int>>& whole,
                                                      const vertex_weights& weights, const MISConfig& config,
                                                      const stop_token& stop) {
  long long entries = 0;
  for (const auto& list : instance.kernel()) entries += static_cast<long long>(list.size());
  const double mean_degree = instance.kernel_vertices() ? double(entries) / instance.kernel_vertices() : 0;
  const double density = std::max(1.0, mean_degree / 10);

  std::vector<weighted_turn_taker> methods;
  methods.push_back({std::make_unique<weighted_local_search_method>(instance, config), 0.25 * std::max(1.0, mean_degree), 0.25});
  // The clique cover search counts the conflicts of its SAT solver, as the
  // unweighted one does, at the same cost.
  methods.push_back({std::make_unique<weighted_clique_cover_method>(instance),
                     15 * std::sqrt(std::max(1.0, instance.kernel_vertices() / 5000.0)), 0.5});
  if (static_cast<unsigned>(instance.kernel_vertices()) < kSmallGraphLimit)
    methods.push_back({std::make_unique<weighted_clique_method>(instance, nullptr, nullptr), 0.014, 0.5});
  if (!whole.empty() && static_cast<int>(whole.size()) != instance.kernel_vertices())
    methods.push_back({std::make_unique<weighted_clique_method>(instance, &whole, &weights), 0.014, 0.25});
  methods.push_back({std::make_unique<weighted_bnr_method>(instance), 2.5 * density});
  for (weighted_turn_taker& m : methods) m.method->watch(stop);
  return methods;
}

}  // namespace

MISAnswer solve_minimum_weight_cover(const compact_graph& graph, const vertex_weights& weights,
                                     MISConfig& config, solve_context& context) {
  // Weights all equal and positive ask for a minimum cover of the graph:
  // the unweighted methods, with all their reductions, find it, and it is
  // the very cover an unweighted run prints.
  if (!weights.empty() && weights[0] > 0 &&
      std::all_of(weights.begin(), weights.end(), [&](int64_t w) { return w == weights[0]; })) {
    context.progress.line("weights all equal: solved as an unweighted graph");
    MISAnswer answer = solve_minimum_cover(graph, config, context);
    int64_t cover = 0;
    for (bool in_set : answer.independent_set) cover += !in_set;
    answer.cover_weight = cover * weights[0];
    return answer;
  }
  MISAnswer answer;
  if (!memory_budget::solver_fits(graph.node_count(), static_cast<long long>(graph.edge_count()))) {
    answer.end = MISAnswer::End::TooLarge;
    return answer;
  }
  const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t(0));
  std::vector<std::vector<int>> lists = graph.to_lists();
  // The clique solver on the graph before the reductions needs it as it was.
  std::vector<std::vector<int>> whole;
  if (lists.size() < kSmallGraphLimit) whole = lists;

  weighted_instance instance(lists, weights, context.stop);
  const int k = instance.kernel_vertices();
  const weight_reporter report{total, instance.offset()};
  context.progress.line("weighted reductions: a kernel of %d vertices, cover weight %lld decided", k,
                        static_cast<long long>(total - instance.offset() -
                                               std::accumulate(instance.kernel_weights().begin(),
                                                               instance.kernel_weights().end(), int64_t(0))));

  weighted_best best;
  best.improve_kernel(0, std::vector<bool>(k, false));
  bool proven = k == 0;
  if (!proven && !context.stop.requested()) {
    std::vector<weighted_turn_taker> methods = weighted_methods_for(instance, whole, weights, config, context.stop);
    proven = take_weighted_turns(methods, best, report, context);
  }
  answer.end = proven ? MISAnswer::End::Optimal : MISAnswer::End::Interrupted;
  answer.independent_set = best.graph_set.empty() ? instance.lift(best.kernel_set) : best.graph_set;
  // The weight as the methods counted it; the driver checks it against the
  // set itself.
  int64_t set_weight = instance.offset() + best.kernel_weight;
  if (!proven) {
    const std::vector<bool> found = answer.independent_set;
    complete_to_maximal(graph, answer.independent_set);
    for (int v = 0; v < graph.node_count(); ++v)
      if (answer.independent_set[v] && !found[v]) set_weight += weights[v];
  }
  answer.cover_weight = total - set_weight;
  return answer;
}
