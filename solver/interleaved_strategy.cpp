#include "solver/interleaved_strategy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "solver/bnr_method.h"
#include "solver/clique_cover_method.h"
#include "solver/clique_lp_method.h"
#include "solver/clique_method.h"
#include "solver/combined_strategy.h"
#include "solver/edge_weighting_method.h"
#include "solver/local_search_method.h"
#include "solver/proof_estimate.h"
#include "solver/reduced_instance.h"
#include "support/solve_context.h"
#include "support/timer.h"

namespace {

// Budgets are planned in estimated microseconds and handed to each method
// in its own units through a fixed estimate of what one unit costs on the
// kernel at hand. The estimates (measured on the public PACE instances with
// bench/strategy) only need to keep the methods' shares of time within a
// small factor of each other. Those of the local search and of
// branch-and-reduce grow with the mean degree; the clique solver's effort
// unit already counts the entries its cuts scan, and costs 2 to 9
// microseconds on small and large, sparse and dense kernels alike. The
// clique cover search counts the conflicts of its SAT solver (and its
// calls and clauses), whose cost grows with the size of the graph: about
// 15 microseconds at 5000 vertices, 20 to 40 at 10000 to 30000, 60 at
// 70000. A first round takes about kFirstRoundMicroseconds per method, and
// every round doubles it.
const double kFirstRoundMicroseconds = 4000;
const int kLastDoubling = 40;

// A lead is clear when the next method's estimate is this many times the
// leader's.
const double kClearLead = 2;

// The methods on the graph before the reductions work on a copy of it,
// made only up to this many list entries (16 MiB of them).
const long long kGraphCopyEntries = 1LL << 22;

double clique_cover_unit_cost(int vertices) {
  return 15 * std::sqrt(std::max(1.0, vertices / 5000.0));
}

long long list_entries(const std::vector<std::vector<int>>& lists) {
  long long entries = 0;
  for (const auto& list : lists) entries += static_cast<long long>(list.size());
  return entries;
}

struct unit_costs {
  double local_search, bnr, clique, clique_lp;
};

unit_costs estimate_unit_costs(const std::vector<std::vector<int>>& kernel) {
  const long long entries = list_entries(kernel);
  const double mean_degree = kernel.empty() ? 0 : static_cast<double>(entries) / static_cast<double>(kernel.size());
  const double density = std::max(1.0, mean_degree / 10);
  // A simplex iteration of the clique LP costs about 25 nanoseconds per row
  // and column, and the LP has about a clique for every four edges.
  const double lp_size = static_cast<double>(kernel.size()) + static_cast<double>(entries) / 8;
  // A node of branch-and-reduce costs more on denser kernels, but less than
  // in proportion: about 25 microseconds at a mean degree of 10 and below,
  // 45 at 75, 110 at 140.
  return {2 * density, 25 * std::sqrt(density), 5, 0.025 * lp_size};
}

// The edge-weighting local search's share of the later rounds (see
// turn_taker) grows with the mean degree of the kernel. On dense graphs
// (those built from constraint problems, say) it finds the covers that
// meet a clique partition's bound, which the iterated search misses and no
// exact method proves sooner, and it gets the largest share; on sparse ones
// the iterated search finds better covers sooner.
double edge_weighting_share(const std::vector<std::vector<int>>& kernel) {
  const double mean_degree =
      kernel.empty() ? 0 : static_cast<double>(list_entries(kernel)) / static_cast<double>(kernel.size());
  return std::min(8.0, std::max(0.1, mean_degree / 40));
}

struct turn_taker {
  std::unique_ptr<exact_method> method;
  double microseconds_per_unit;
  // Shares of time after the first round. The local search gets a small
  // one: it finds most of its improvements early, and only an exact method
  // can end the run. The clique solver proves most kernels below its size
  // limit well ahead of branch-and-reduce (on the public PACE instances),
  // and gets four; on the whole graph it rarely beats itself on the kernel,
  // and gets half of that. Branch-and-reduce gets one. The clique cover
  // search gets half: it proves what no other method can on graphs built
  // from constraint problems, mostly in its first rounds, but elsewhere its
  // lower bound rises slowly. The clique relaxation gets one, and ends by
  // itself once its LP is solved.
  double later_share = 1;
  bool active = true;
  double seconds = 0;  // spent in its turns, for the progress lines only
  proof_estimate estimate = {};

  double round_microseconds(int round) const {
    double microseconds = kFirstRoundMicroseconds * std::ldexp(1.0, std::min(round, kLastDoubling));
    if (round > 0) microseconds *= later_share;
    return microseconds;
  }
  long long budget(double microseconds) const {
    return std::max<long long>(1, static_cast<long long>(microseconds / microseconds_per_unit));
  }
  void record_progress(const best_known& best) {
    estimate.record(static_cast<double>(method->effort_spent()) * microseconds_per_unit,
                    method->distance_to_proof(best));
  }
};

// Where the methods stand at a turn of a later round, by their estimates
// of how soon they will prove the optimum (proof_estimate).
struct standings {
  const turn_taker* leader = nullptr;  // the nearest proof, if any method has an estimate
  double runner_up = -1;               // the next estimate, if any
  double largest = 0;                  // the largest budget of the round
  double round_total = 0;              // all budgets of the round
  double work_done = 0;                // by all methods so far
};

standings standings_at(const std::vector<turn_taker>& methods, int round) {
  standings s;
  for (const turn_taker& m : methods) {
    s.work_done += static_cast<double>(m.method->effort_spent()) * m.microseconds_per_unit;
    if (!m.active) continue;
    s.largest = std::max(s.largest, m.round_microseconds(round));
    s.round_total += m.round_microseconds(round);
    const double r = m.estimate.remaining();
    if (r < 0) continue;
    if (!s.leader || r < s.leader->estimate.remaining()) {
      if (s.leader) s.runner_up = s.leader->estimate.remaining();
      s.leader = &m;
    } else if (s.runner_up < 0 || r < s.runner_up) {
      s.runner_up = r;
    }
  }
  return s;
}

// The budget of a turn of a later round, steered by the estimates. A share
// above one is a wager that the method proves first; an estimate beyond
// all the work of the run so far calls it off, and the method gets a share
// of one. The method whose proof is clearly in sight gets the largest
// budget of the round (the clique solver's, say, though it is
// branch-and-reduce); those with estimates further off than the leader's
// get less (trailing_budget_factor), those without an estimate their
// shares. So a method that would prove alone in a few seconds does not
// wait for the others' shares to pass, while none is shut out on a rough
// estimate.
double steered_microseconds(const std::vector<turn_taker>& methods, const turn_taker& m, int round) {
  double own = m.round_microseconds(round);
  const double remaining = m.estimate.remaining();
  if (round == 0 || remaining < 0) return own;
  const standings s = standings_at(methods, round);
  if (remaining > s.work_done && m.later_share > 1) own /= m.later_share;
  const double leading = s.leader->estimate.remaining();
  if (s.leader != &m) return own * trailing_budget_factor(remaining, leading);
  // In sight: within what the round takes anyway, and clearly nearer than
  // any other method's proof.
  const bool in_sight = leading <= s.round_total && (s.runner_up < 0 || kClearLead * leading <= s.runner_up);
  return in_sight ? std::max(s.largest, own) : own;
}

// Cover sizes of the whole input, for the progress lines.
struct cover_reporter {
  const reduced_instance& instance;
  int offset;  // cover decided before the reductions
  int cover(int kernel_cover) const {
    return offset + instance.graph_vertices() - instance.set_size_of_kernel_cover(kernel_cover);
  }
};

void report_turn(const turn_taker& m, int round, long long budget, const best_known& best,
                 const cover_reporter& report, progress_log& progress) {
  if (!progress.due()) return;
  progress.line("round %d: %s, %lld more units (%lld in all); best cover %d, lower bound %d", round,
                 m.method->name(), budget, m.method->effort_spent(), report.cover(best.kernel_cover),
                 report.cover(best.lower_bound));
}

// Every new best cover and every new lower bound, with the method that
// found it.
void report_new_bounds(const turn_taker& m, int cover_before, int bound_before, const best_known& best,
                       const cover_reporter& report, progress_log& progress) {
  if (best.kernel_cover < cover_before)
    progress.line("best cover %d by %s", report.cover(best.kernel_cover), m.method->name());
  if (best.lower_bound > bound_before)
    progress.line("lower bound %d by %s", report.cover(best.lower_bound), m.method->name());
}

// Where the time went, one line at the end of the turns.
void report_seconds(const std::vector<turn_taker>& methods, progress_log& progress) {
  if (!progress.enabled()) return;
  std::string shares;
  char part[128];
  for (const turn_taker& m : methods) {
    std::snprintf(part, sizeof part, "%s%s %.2f s", shares.empty() ? "" : ", ", m.method->name(), m.seconds);
    shares += part;
  }
  progress.line("seconds by method: %s", shares.c_str());
}

// Rounds of turns until a proof (the bounds meet), a stop, or no method left.
bool take_turns(std::vector<turn_taker>& methods, best_known& best, const cover_reporter& report,
                solve_context& context) {
  for (int round = 0;; ++round) {
    bool any = false;
    for (turn_taker& m : methods) {
      if (!m.active) continue;
      if (context.stop.requested()) return false;
      any = true;
      const long long budget = m.budget(steered_microseconds(methods, m, round));
      const int cover_before = best.kernel_cover, bound_before = best.lower_bound;
      const double started = timer::now();
      const method_state state = m.method->run(budget, best);
      m.seconds += timer::now() - started;
      report_new_bounds(m, cover_before, bound_before, best, report, context.progress);
      report_turn(m, round, budget, best, report, context.progress);
      m.record_progress(best);
      if (best.proven()) {
        context.progress.line("%s proved the cover of %d vertices minimum after %lld units", m.method->name(),
                       report.cover(best.kernel_cover), m.method->effort_spent());
        return true;
      }
      if (context.stop.requested()) return false;
      if (state != method_state::Running) m.active = false;
    }
    if (!any) return false;
  }
}

// Every reduction removes vertices, so a kernel as large as the graph is
// the graph itself, and the clique solver on the graph would only repeat
// its work on the kernel.
bool reductions_changed_graph(const reduced_instance& instance, const std::vector<std::vector<int>>& whole) {
  return static_cast<size_t>(instance.kernel_vertices()) != whole.size();
}

// The methods that apply, in the order of their turns: the local search
// first, so that the exact methods start from its cover.
std::vector<turn_taker> methods_for(const reduced_instance& instance,
                                    const std::vector<std::vector<int>>& whole, const MISConfig& config,
                                    const stop_token& stop) {
  const unit_costs cost = estimate_unit_costs(instance.kernel());
  std::vector<turn_taker> methods;
  methods.push_back({std::make_unique<local_search_method>(instance.kernel(), config), cost.local_search, 0.25});
  methods.push_back({std::make_unique<edge_weighting_method>(instance.kernel(), config),
                     edge_weighting_search::microseconds_per_step(instance.kernel()),
                     edge_weighting_share(instance.kernel())});
  auto cover = std::make_unique<clique_cover_method>(instance, whole.empty() ? nullptr : &whole);
  // Estimated on the graph before the reductions, which it searches when
  // it can (and whose partition it makes first).
  const double cover_cost =
      clique_cover_unit_cost(whole.empty() ? instance.kernel_vertices() : static_cast<int>(whole.size()));
  methods.push_back({std::move(cover), cover_cost, 0.5});
  methods.push_back({std::make_unique<clique_lp_method>(instance.kernel()), cost.clique_lp});
  if (static_cast<unsigned>(instance.kernel_vertices()) < kSmallGraphLimit)
    methods.push_back({std::make_unique<clique_method>(instance, nullptr), cost.clique, 4});
  if (!whole.empty() && whole.size() < kSmallGraphLimit && reductions_changed_graph(instance, whole))
    methods.push_back({std::make_unique<clique_method>(instance, &whole), cost.clique, 2});
  methods.push_back({std::make_unique<bnr_method>(instance.kernel()), cost.bnr});
  for (turn_taker& m : methods) m.method->watch(stop);
  return methods;
}

}  // namespace

MISAnswer solve_interleaved(std::vector<std::vector<int>>& adj, MISConfig& config, solve_context& context,
                            int reported_cover_offset) {
  // The methods on the whole graph need it as it was.
  std::vector<std::vector<int>> whole;
  if (adj.size() < kSmallGraphLimit || list_entries(adj) <= kGraphCopyEntries) whole = adj;

  reduced_instance instance(adj, context.stop);
  const int k = instance.kernel_vertices();
  const cover_reporter report{instance, reported_cover_offset};
  context.progress.line("reductions: a kernel of %d vertices and %lld edges", k, list_entries(instance.kernel()) / 2);

  best_known best;
  best.improve_kernel(k, std::vector<int>(k, 1));
  bool proven = k == 0;
  if (!proven && !context.stop.requested()) {
    std::vector<turn_taker> methods = methods_for(instance, whole, config, context.stop);
    proven = take_turns(methods, best, report, context);
    report_seconds(methods, context.progress);
  }
  MISAnswer answer;
  answer.end = proven ? MISAnswer::End::Optimal : MISAnswer::End::Interrupted;
  answer.independent_set = best.graph_set.empty() ? instance.lift(best.kernel_values) : best.graph_set;
  return answer;
}
