#include "branch_and_reduce/clique_lp.h"

#include <algorithm>
#include <cmath>

#include "ClpEventHandler.hpp"
#include "ClpSimplex.hpp"
#include "CoinPackedMatrix.hpp"

namespace {

// Ends a simplex call at the next iteration once the stop token is set:
// one call on a large LP can take seconds.
class interrupt_handler : public ClpEventHandler {
 public:
  explicit interrupt_handler(const stop_token* stop) : stop_(stop) {}
  int event(Event which) override { return which == endOfIteration && stop_requested(stop_) ? 0 : -1; }
  ClpEventHandler* clone() const override { return new interrupt_handler(*this); }

 private:
  const stop_token* stop_;
};

// The sums of B add up tens of thousands of terms of size at most one; their
// rounding error stays many orders of magnitude below this.
const double kRoundingMargin = 1e-6;

// A row whose value lies this far below its limit is slack.
const double kSlack = 1e-6;

}  // namespace

clique_lp::clique_lp(int vertices, std::vector<std::vector<int>> cliques, const stop_token* stop)
    : stop_(stop),
      vertices_(vertices),
      state_(vertices, column::Free),
      simplex_(std::make_unique<ClpSimplex>()),
      reduced_(vertices, 1.0),
      bound_(vertices) {
  CoinPackedMatrix rows(false, 0, 0);
  rows.setDimensions(0, vertices);
  const std::vector<double> lower(vertices, 0.0), upper(vertices, 1.0), objective(vertices, 1.0);
  simplex_->setLogLevel(0);
  const interrupt_handler handler(stop);
  simplex_->passInEventHandler(&handler);
  simplex_->loadProblem(rows, lower.data(), upper.data(), objective.data(), nullptr, nullptr);
  simplex_->setOptimizationDirection(-1);
  add_cliques(std::move(cliques));
}

clique_lp::~clique_lp() = default;

bool clique_lp::solve(int iterations) {
  if (solved_ || iterations <= 0 || stop_requested(stop_)) return solved_;
  simplex_->setMaximumIterations(iterations);
  // The dual simplex method, from the start: with every column at its
  // upper bound the slack basis is dual feasible, and the method keeps its
  // duals so, so a budget that runs out leaves multipliers whose bound is
  // already near the LP's value (the primal method's duals mean little
  // before its optimum). On the relaxations of community graphs it also
  // reaches the optimum in about half the primal method's time. A call that
  // goes on where the last one stopped, on the same rows and bounds, keeps
  // its factorization and work areas (options 1, 2 and 4): on a large LP,
  // setting them up again costs more than a few iterations.
  simplex_->dual(0, warm_ ? 7 : 1);
  iterations_spent_ += simplex_->numberIterations();
  warm_ = true;
  solved_ = simplex_->status() == 0;
  read_multipliers();
  return solved_;
}

void clique_lp::stop_once_at_most(double set_bound) {
  // The library minimises the negated objective of a maximisation, and its
  // limit is on that dual objective, which rises as the bound falls.
  simplex_->setDualObjectiveLimit(-set_bound);
}

void clique_lp::read_multipliers() {
  const double* duals = simplex_->dualRowSolution();
  double sum = 0;
  std::fill(reduced_.begin(), reduced_.end(), 1.0);
  for (size_t c = 0; c < rows_.size(); ++c) {
    const double y = std::max(0.0, duals[c]);
    if (y == 0) continue;
    sum += limits_[c] * y;
    for (int v : rows_[c]) reduced_[v] -= y;
  }
  for (int v = 0; v < vertices_; ++v) {
    if (state_[v] == column::Free) sum += std::max(0.0, reduced_[v]);
    if (state_[v] == column::In) sum += reduced_[v];
  }
  bound_ = sum;
}

int clique_lp::floor_with_margin(double x) { return static_cast<int>(std::floor(x + kRoundingMargin)); }

int clique_lp::set_bound() const { return std::min(vertices_, floor_with_margin(bound_)); }

std::vector<int> clique_lp::fixings(int set_size) const {
  std::vector<int> fixed(vertices_, -1);
  for (int v = 0; v < vertices_; ++v) {
    const double r = reduced_[v];
    if (state_[v] != column::Free || r == 0 || floor_with_margin(bound_ - std::fabs(r)) > set_size) continue;
    fixed[v] = r < 0 ? 1 : 0;
  }
  return fixed;
}

std::vector<double> clique_lp::primal() const {
  const double* x = simplex_->primalColumnSolution();
  return std::vector<double>(x, x + vertices_);
}

double clique_lp::feasible_value() const {
  const double* x = simplex_->primalColumnSolution();
  const double tolerance = 1e-7;
  double sum = 0;
  for (int v = 0; v < vertices_; ++v) {
    if (x[v] < -tolerance || x[v] > 1 + tolerance) return -1;
    sum += x[v];
  }
  for (size_t c = 0; c < rows_.size(); ++c) {
    double row = 0;
    for (int v : rows_[c]) row += x[v];
    if (row > limits_[c] + tolerance) return -1;
  }
  return sum;
}

void clique_lp::fix(int v, bool in_set) {
  state_[v] = in_set ? column::In : column::Out;
  simplex_->setColumnBounds(v, in_set ? 1.0 : 0.0, in_set ? 1.0 : 0.0);
  solved_ = false;
  warm_ = false;
}

void clique_lp::release(int v) {
  state_[v] = column::Free;
  simplex_->setColumnBounds(v, 0.0, 1.0);
  solved_ = false;
  warm_ = false;
}

void clique_lp::add_cliques(std::vector<std::vector<int>> cliques) {
  const std::vector<double> limits(cliques.size(), 1.0);
  add_rows(std::move(cliques), limits);
}

void clique_lp::add_odd_cycles(std::vector<std::vector<int>> cycles) {
  std::vector<double> limits;
  for (std::vector<int>& cycle : cycles) {
    limits.push_back(static_cast<double>((cycle.size() - 1) / 2));
    std::sort(cycle.begin(), cycle.end());
  }
  add_rows(std::move(cycles), limits);
}

int clique_lp::drop_slack_rows(int first, int rounds) {
  const double* duals = simplex_->dualRowSolution();
  const double* activity = simplex_->primalRowSolution();
  std::vector<int> dropped;
  size_t kept = static_cast<size_t>(std::max(0, first));
  for (size_t c = kept; c < rows_.size(); ++c) {
    const bool slack = duals[c] <= 0 && activity[c] < limits_[c] - kSlack;
    slack_rounds_[c] = slack ? slack_rounds_[c] + 1 : 0;
    if (slack_rounds_[c] >= rounds) {
      dropped.push_back(static_cast<int>(c));
      continue;
    }
    if (kept != c) {
      rows_[kept] = std::move(rows_[c]);
      limits_[kept] = limits_[c];
      slack_rounds_[kept] = slack_rounds_[c];
    }
    ++kept;
  }
  if (dropped.empty()) return 0;
  simplex_->deleteRows(static_cast<int>(dropped.size()), dropped.data());
  rows_.resize(kept);
  limits_.resize(kept);
  slack_rounds_.resize(kept);
  solved_ = false;
  warm_ = false;
  return static_cast<int>(dropped.size());
}

void clique_lp::add_rows(std::vector<std::vector<int>> rows, const std::vector<double>& limits) {
  if (rows.empty()) return;
  std::vector<int> starts{0};
  std::vector<int> columns;
  for (const std::vector<int>& row : rows) {
    columns.insert(columns.end(), row.begin(), row.end());
    starts.push_back(static_cast<int>(columns.size()));
  }
  const std::vector<double> ones(columns.size(), 1.0);
  const std::vector<double> lower(rows.size(), -COIN_DBL_MAX);
  simplex_->addRows(static_cast<int>(rows.size()), lower.data(), limits.data(), starts.data(), columns.data(),
                    ones.data());
  for (auto& row : rows) rows_.push_back(std::move(row));
  limits_.insert(limits_.end(), limits.begin(), limits.end());
  slack_rounds_.resize(rows_.size(), 0);
  solved_ = false;
  warm_ = false;
}
