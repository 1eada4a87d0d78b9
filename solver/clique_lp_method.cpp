#include "solver/clique_lp_method.h"

#include <algorithm>
#include <cmath>

#include "branch_and_reduce/clique_separation.h"
#include "branch_and_reduce/edge_clique_cover.h"
#include "branch_and_reduce/odd_cycle_separation.h"

namespace {

// The simplex method runs in steps of a fixed number of iterations,
// whatever the budgets: a turn takes steps while its budget lasts (the last
// one may overrun it, and the next turn pays for that), so the LP goes
// through the same steps and reaches the same bound however its turns are
// cut. A step makes kStepEntries / (rows + columns) iterations, between
// kFewestPerStep and kMostPerStep: an iteration costs about the size of the
// LP, and so does a step on every graph.
const long long kStepEntries = 1 << 21;
const int kFewestPerStep = 8;
const int kMostPerStep = 256;

// Rounds of separation, and the cliques and the odd cycles each may add (a
// quarter of the vertices, at least a hundred, of each): the first few
// rounds raise the bound most, later ones add rows that slow every
// iteration.
const int kSeparationRounds = 20;
// Rounds also end once the last kStallRounds of them lowered the LP's value
// by less than kLeastDrop in all: on many kernels the odd cycles go on being
// violated by point after point of the same value, and every round costs
// about as much as the first solve.
const int kStallRounds = 2;
const double kLeastDrop = 0.5;

// Once the LP's value is known to lie this far above the best set, the
// relaxation will not prove that set maximum (separation lowers it by a
// little), and it goes on at a quarter of its pace, for the bound alone.
const int kHopelessMargin = 2;
const int kHopelessSlowdown = 4;

// A row added by separation goes again once kSlackRoundsToDrop solves in a
// row left it slack: on large kernels most of them soon are, and they would
// slow every later iteration. The rows of the first cover stay.
const int kSlackRoundsToDrop = 2;

int cuts_per_round(int vertices) { return std::max(100, vertices / 4); }

// The value of the point that gives each vertex one over the size of the
// largest clique it lies in, which meets every clique's row.
double spread_value(int vertices, const std::vector<std::vector<int>>& cliques) {
  std::vector<size_t> largest(vertices, 1);
  for (const std::vector<int>& clique : cliques)
    for (int v : clique) largest[v] = std::max(largest[v], clique.size());
  double sum = 0;
  for (size_t size : largest) sum += 1.0 / static_cast<double>(size);
  return sum;
}

}  // namespace

clique_lp_method::clique_lp_method(const std::vector<std::vector<int>>& kernel, int odd_cycle_min_vertices)
    : kernel_(kernel), odd_cycle_min_vertices_(odd_cycle_min_vertices) {}

method_state clique_lp_method::run(long long effort, best_known& best) {
  if (!lp_ && !set_up(best)) return method_state::Stopped;
  credit_ += effort;
  while (credit_ > 0 && !stop_requested()) {
    const long long before = lp_->iterations_spent();
    const bool solved = lp_->solve(iterations_per_step_);
    charge(static_cast<double>(std::max(1LL, lp_->iterations_spent() - before)) * static_cast<double>(lp_size()) /
           static_cast<double>(first_size_));
    if (take_bound(best) == method_state::Proven) return method_state::Proven;
    hopeless_ = hopeless_ || cannot_prove(best);
    if (solved && !separate()) return method_state::Stopped;
  }
  return method_state::Running;
}

// False when the relaxation cannot prove the best cover minimum: when it
// is the edge relaxation (no clique has three vertices), whose bound
// branch-and-reduce has already, or when the point that gives each vertex
// one over the size of its largest clique, feasible for the LP, is already
// worth kHopelessMargin more than the best set (sparse graphs).
bool clique_lp_method::set_up(const best_known& best) {
  std::vector<std::vector<int>> cliques = edge_clique_cover(kernel_);
  if (std::none_of(cliques.begin(), cliques.end(), [](const std::vector<int>& c) { return c.size() >= 3; }))
    return false;
  const int n = static_cast<int>(kernel_.size());
  if (spread_value(n, cliques) >= best_set(best) + kHopelessMargin) return false;
  const long long size = static_cast<long long>(n) + static_cast<long long>(cliques.size());
  first_size_ = size;
  iterations_per_step_ = static_cast<int>(std::clamp<long long>(kStepEntries / size, kFewestPerStep, kMostPerStep));
  first_rows_ = static_cast<int>(cliques.size());
  lp_ = std::make_unique<clique_lp>(n, std::move(cliques), stop_);
  return true;
}

bool clique_lp_method::separate() {
  if (separation_rounds_ == kSeparationRounds || stalled()) return false;
  ++separation_rounds_;
  const std::vector<double> x = lp_->primal();
  const int limit = cuts_per_round(static_cast<int>(kernel_.size()));
  std::vector<std::vector<int>> cliques = violated_cliques(kernel_, x, limit);
  std::vector<std::vector<int>> cycles;
  if (separates_odd_cycles()) {
    long long entries = 0;
    cycles = violated_odd_cycles(kernel_, x, limit, &entries);
    charge(static_cast<double>(entries) / static_cast<double>(first_size_));
  }
  if (cliques.empty() && cycles.empty()) return false;
  lp_->drop_slack_rows(first_rows_, kSlackRoundsToDrop);
  lp_->add_cliques(std::move(cliques));
  lp_->add_odd_cycles(std::move(cycles));
  return true;
}

long long clique_lp_method::lp_size() const { return static_cast<long long>(lp_->vertices()) + lp_->rows(); }

void clique_lp_method::charge(double iterations) {
  const double cost = hopeless_ ? kHopelessSlowdown * iterations : iterations;
  effort_spent_ += iterations;
  credit_ -= static_cast<long long>(std::ceil(cost));
}

bool clique_lp_method::stalled() {
  round_values_.push_back(lp_->bound());
  const size_t rounds = round_values_.size();
  return rounds > kStallRounds && round_values_[rounds - 1 - kStallRounds] - round_values_.back() < kLeastDrop;
}

// Only where it separates odd cycles: with cliques alone the bound rises in
// a few large steps of the first rounds and then stops, short of the best
// cover on most kernels, so the pace of those steps promises nothing.
double clique_lp_method::distance_to_proof(const best_known& best) const {
  if (!lp_ || hopeless_ || !separates_odd_cycles()) return -1;
  return std::max(0, lp_->set_bound() - best_set(best));
}

int clique_lp_method::best_set(const best_known& best) const {
  return static_cast<int>(kernel_.size()) - best.kernel_cover;
}

bool clique_lp_method::separates_odd_cycles() const {
  return static_cast<int>(kernel_.size()) >= odd_cycle_min_vertices_;
}

// The odd cycles may lower the LP's value by far more than kHopelessMargin
// (by 9 on a kernel of 1641 vertices whose first LP lies 9.7 above the best
// set): with them, the margin also grants the rounds left what the latest
// one lowered it by, and the first solve's point proves nothing.
bool clique_lp_method::cannot_prove(const best_known& best) const {
  const double value = lp_->feasible_value();
  if (value < 0) return false;
  double margin = kHopelessMargin;
  if (separates_odd_cycles()) {
    if (round_values_.empty()) return false;
    margin += std::max(0.0, round_values_.back() - value) * (kSeparationRounds - separation_rounds_);
  }
  return value >= best_set(best) + margin;
}

method_state clique_lp_method::take_bound(best_known& best) const {
  const int bound = static_cast<int>(kernel_.size()) - lp_->set_bound();
  best.raise_lower_bound(bound);
  return best.proven() ? method_state::Proven : method_state::Running;
}
