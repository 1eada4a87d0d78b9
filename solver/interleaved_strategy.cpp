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
#include "solver/odd_cycle_bound_method.h"
#include "solver/partition_search_method.h"
#include "solver/partition_wager.h"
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

// A method whose proof is in sight but asks for more work than the round's
// largest budget gets what its estimate asks for, with this margin, in one
// turn, once it has had an estimate after more than one turn: the turns of
// the others then wait for the round after its proof rather than take
// their shares of the round first.
const double kProofMargin = 1.5;

// The methods on the graph before the reductions work on a copy of it,
// made only up to this many list entries (16 MiB of them).
const long long kGraphCopyEntries = 1LL << 22;

// The odd cycle packing looks at a list entry in about 11 nanoseconds (on
// random sparse kernels of 70000 vertices).
const double kOddCyclePackingUnitCost = 0.011;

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

// The partition local search's share of the later rounds. Where it runs at
// all (the partition has large cliques, see partition_search_method) and
// the best cover is near the partition's bound, it is the likeliest method
// to end the run, and its share is about three times all the others'
// together (and more in the rounds wagered on it, see partition_wager.h);
// far from the bound, the method cuts its own turns to a small fraction.
const double kPartitionSearchShare = 32;

}  // namespace

struct turn_taker {
  std::unique_ptr<exact_method> method;
  double microseconds_per_unit;
  // Shares of time after the first round. The local search gets a small
  // one: it finds most of its improvements early, and only an exact method
  // can end the run. The clique solver proves most kernels below its size
  // limit well ahead of branch-and-reduce (on the public PACE instances),
  // and gets four. Branch-and-reduce gets one. The clique cover
  // search gets half: it proves what no other method can on graphs built
  // from constraint problems, mostly in its first rounds, but elsewhere its
  // lower bound rises slowly. The clique relaxation gets one, and ends by
  // itself once its LP is solved; the odd cycle packing gets half, and ends
  // by itself once its packing is complete.
  double later_share = 1;
  bool active = true;
  double seconds = 0;  // spent in its turns, for the progress lines only
  bool local_search = false;  // see interleaved_solver's budget share
  const partition_search_method* partition = nullptr;  // this method, if it is the partition search
  proof_estimate estimate = {};
  // Turns after which it had an estimate: the first one rests on the first
  // short turns, whose pace says little.
  int estimated_turns = 0;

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
    if (estimate.remaining() >= 0) ++estimated_turns;
  }
};

namespace {

// Where the methods stand at a turn of a later round, by their estimates
// of how soon they will prove the optimum (proof_estimate).
struct standings {
  const turn_taker* leader = nullptr;  // the nearest proof, if any method has an estimate
  double runner_up = -1;               // the next estimate, if any
  double largest = 0;                  // the largest budget of the round
  double round_total = 0;              // all budgets of the round
  double work_done = 0;                // by all methods so far
};

double work_done(const std::vector<turn_taker>& methods) {
  double work = 0;
  for (const turn_taker& m : methods) work += static_cast<double>(m.method->effort_spent()) * m.microseconds_per_unit;
  return work;
}

standings standings_at(const std::vector<turn_taker>& methods, int round) {
  standings s;
  s.work_done = work_done(methods);
  for (const turn_taker& m : methods) {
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
  if (!in_sight) return own;
  const double largest = std::max(s.largest, own);
  return leading <= largest || m.estimated_turns < 2 ? largest : kProofMargin * leading;
}

// The partition search of the methods, if it is set up and still active.
const turn_taker* active_partition_search(const std::vector<turn_taker>& methods) {
  for (const turn_taker& m : methods)
    if (m.partition && m.active) return &m;
  return nullptr;
}

// Whether a later round is wagered on the partition search (see
// partition_wager.h), judged as the round starts.
bool wagers_on_partition(const std::vector<turn_taker>& methods, const best_known& best) {
  const turn_taker* partition = active_partition_search(methods);
  if (!partition) return false;
  std::vector<const proof_estimate*> others;
  for (const turn_taker& m : methods)
    if (m.active && &m != partition) others.push_back(&m.estimate);
  return partition_wager_holds(partition->partition->near_bound(best), others, work_done(methods));
}

// The budget of a turn of a round wagered on the partition search: its
// own share for it, a fraction of one for the others.
double wagered_microseconds(const turn_taker& m, int round) {
  if (m.partition) return m.round_microseconds(round);
  return kFirstRoundMicroseconds * std::ldexp(1.0, std::min(round, kLastDoubling)) * share_beside_wager(m.later_share);
}

struct turn {
  turn_taker* method;
  long long budget;
};

// The turns of a round in the methods' order, except that from the second
// round on the method nearest to its proof (by the estimates, or the
// partition search in a round wagered on it) goes first: a round that ends
// in its proof then ends before the others' turns rather than after them,
// while every round still gives every method its turn.
std::vector<turn_taker*> turn_order(std::vector<turn_taker>& methods, int round, bool wager) {
  std::vector<turn_taker*> order;
  const turn_taker* leader = round == 0 ? nullptr
                             : wager    ? active_partition_search(methods)
                                        : standings_at(methods, round).leader;
  for (turn_taker& m : methods)
    if (&m == leader) order.insert(order.begin(), &m);
    else order.push_back(&m);
  return order;
}

// Where the time of the methods went, one line at the end of the turns.
std::string seconds_by_method(const std::vector<turn_taker>& methods) {
  std::string shares;
  char part[128];
  for (const turn_taker& m : methods) {
    std::snprintf(part, sizeof part, "%s%s %.2f s", shares.empty() ? "" : ", ", m.method->name(), m.seconds);
    shares += part;
  }
  return shares;
}

// The methods that apply, in the order of their turns: the local search
// first, so that the exact methods start from its cover.
std::vector<turn_taker> methods_for(const reduced_instance& instance,
                                    const std::vector<std::vector<int>>& whole, const MISConfig& config,
                                    const stop_token& stop) {
  const unit_costs cost = estimate_unit_costs(instance.kernel());
  std::vector<turn_taker> methods;
  methods.push_back({std::make_unique<local_search_method>(instance.kernel(), config), cost.local_search, 0.25});
  methods.back().local_search = true;
  // Setting up a method on a large kernel takes a while; a stop leaves the
  // methods set up so far (the turns end at once anyway).
  if (stop.requested()) {
    methods.back().method->watch(stop);
    return methods;
  }
  methods.push_back({std::make_unique<edge_weighting_method>(instance.kernel(), config),
                     edge_weighting_search::microseconds_per_step(instance.kernel()),
                     edge_weighting_share(instance.kernel())});
  methods.back().local_search = true;
  if (auto partition = partition_search_method::where_worthwhile(instance.kernel(),
                                                                 static_cast<uint32_t>(config.seed), stop)) {
    methods.push_back({std::move(partition), partition_search::microseconds_per_step(instance.kernel()),
                       kPartitionSearchShare});
    methods.back().local_search = true;
    methods.back().partition = static_cast<const partition_search_method*>(methods.back().method.get());
  }
  auto cover = std::make_unique<clique_cover_method>(instance, whole.empty() ? nullptr : &whole);
  // Estimated on the graph before the reductions, which it searches when
  // it can (and whose partition it makes first).
  const double cover_cost =
      clique_cover_unit_cost(whole.empty() ? instance.kernel_vertices() : static_cast<int>(whole.size()));
  methods.push_back({std::move(cover), cover_cost, 0.5});
  methods.push_back({std::make_unique<clique_lp_method>(instance.kernel()), cost.clique_lp});
  methods.push_back({std::make_unique<odd_cycle_bound_method>(instance.kernel()), kOddCyclePackingUnitCost, 0.5});
  // The clique solver runs on the kernel only. On the graph before the
  // reductions it searches a larger complement for the same sets, and on
  // the public PACE instances it never found a cover or a bound before its
  // run on the kernel did, while taking a third of the clique solvers' time.
  if (static_cast<unsigned>(instance.kernel_vertices()) < kSmallGraphLimit)
    methods.push_back({std::make_unique<clique_method>(instance), cost.clique, 4});
  methods.push_back({std::make_unique<bnr_method>(instance.kernel()), cost.bnr});
  for (turn_taker& m : methods) m.method->watch(stop);
  return methods;
}

}  // namespace

bool keeps_graph_for_methods(long long vertices, long long entries) {
  return vertices < kSmallGraphLimit || entries <= kGraphCopyEntries;
}

bool keeps_graph_for_methods(const std::vector<std::vector<int>>& graph) {
  return keeps_graph_for_methods(static_cast<long long>(graph.size()), list_entries(graph));
}

interleaved_solver::interleaved_solver(reduced_instance& instance, std::vector<std::vector<int>> whole,
                                       const MISConfig& config, const stop_token& stop, double budget_share)
    : instance_(instance), whole_(std::move(whole)), config_(config), stop_(stop), budget_share_(budget_share) {
  const int k = instance_.kernel_vertices();
  best_.improve_kernel(k, std::vector<int>(k, 1));
  proven_ = k == 0;
}

interleaved_solver::~interleaved_solver() = default;

interleaved_solver::outcome interleaved_solver::take_round(int round, const turn_listener& after_turn) {
  if (proven_) return outcome::Proven;
  if (stop_.requested()) return outcome::Stopped;
  if (!methods_started_) {
    methods_ = std::make_unique<std::vector<turn_taker>>(methods_for(instance_, whole_, config_, stop_));
    methods_started_ = true;
  }
  // The round's budgets are planned from the estimates as the round starts,
  // so that the order of its turns does not change them.
  const bool wager = round >= kFirstWageredRound && wagers_on_partition(*methods_, best_);
  std::vector<turn> turns;
  for (turn_taker* m : turn_order(*methods_, round, wager)) {
    if (!m->active) continue;
    const double share = m->local_search ? budget_share_ : 1;
    const double microseconds = wager ? wagered_microseconds(*m, round) : steered_microseconds(*methods_, *m, round);
    turns.push_back({m, m->budget(microseconds * share)});
  }
  for (const auto& [taker, budget] : turns) {
    turn_taker& m = *taker;
    if (stop_.requested()) return outcome::Stopped;
    const int cover_before = best_.kernel_cover, bound_before = best_.lower_bound;
    const double started = timer::now();
    const method_state state = m.method->run(budget, best_);
    m.seconds += timer::now() - started;
    proven_ = best_.proven();
    after_turn({round, m.method->name(), budget, m.method->effort_spent(), proven_,
                best_.kernel_cover < cover_before, best_.lower_bound > bound_before});
    m.record_progress(best_);
    if (proven_) {
      release_methods();  // their memory is not needed any more
      return outcome::Proven;
    }
    if (stop_.requested()) return outcome::Stopped;
    if (state != method_state::Running) m.active = false;
  }
  return turns.empty() ? outcome::Stopped : outcome::Running;
}

void interleaved_solver::release_methods() {
  if (!methods_) return;
  seconds_by_method_ = ::seconds_by_method(*methods_);
  methods_.reset();
}

int interleaved_solver::graph_cover(int kernel_cover) const {
  return instance_.graph_vertices() - instance_.set_size_of_kernel_cover(kernel_cover);
}

std::vector<bool> interleaved_solver::best_set() {
  release_methods();
  return best_.graph_set.empty() ? instance_.lift(best_.kernel_values) : best_.graph_set;
}

MISAnswer solve_interleaved(std::vector<std::vector<int>>& adj, MISConfig& config, solve_context& context,
                            int reported_cover_offset) {
  // The methods on the whole graph need it as it was.
  std::vector<std::vector<int>> whole;
  if (keeps_graph_for_methods(adj)) whole = adj;

  reduced_instance instance(adj, context.stop);
  progress_log& progress = context.progress;
  progress.line("reductions: a kernel of %d vertices and %lld edges", instance.kernel_vertices(),
                list_entries(instance.kernel()) / 2);
  interleaved_solver solver(instance, std::move(whole), config, context.stop);
  const auto cover = [&](int kernel_cover) { return reported_cover_offset + solver.graph_cover(kernel_cover); };
  const auto report = [&](const turn_report& turn) {
    if (turn.new_cover) progress.line("best cover %d by %s", cover(solver.best().kernel_cover), turn.method);
    if (turn.new_bound) progress.line("lower bound %d by %s", cover(solver.best().lower_bound), turn.method);
    if (turn.proved) {
      progress.line("%s proved the cover of %d vertices minimum after %lld units", turn.method,
                    cover(solver.best().kernel_cover), turn.spent);
    } else if (progress.due()) {
      progress.line("round %d: %s, %lld more units (%lld in all); best cover %d, lower bound %d", turn.round,
                    turn.method, turn.budget, turn.spent, cover(solver.best().kernel_cover),
                    cover(solver.best().lower_bound));
    }
  };
  interleaved_solver::outcome state = interleaved_solver::outcome::Running;
  for (int round = 0; state == interleaved_solver::outcome::Running; ++round)
    state = solver.take_round(round, report);
  if (!solver.seconds_by_method().empty()) progress.line("seconds by method: %s", solver.seconds_by_method().c_str());
  MISAnswer answer;
  answer.end = state == interleaved_solver::outcome::Proven ? MISAnswer::End::Optimal
                                                            : MISAnswer::End::Interrupted;
  answer.independent_set = solver.best_set();
  return answer;
}
