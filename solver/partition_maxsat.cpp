#include "solver/partition_maxsat.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Conflicts a single call may take while a core is minimised or exhausted,
// and the least budget of either step for one core, in units of work;
// beyond that, each step may take as much work as the search took to find
// the core, so that neither costs more than a small factor over the search
// itself.
const long long kConflictsPerCall = 1000;
const long long kLeastStepBudget = 10000;

}  // namespace

partition_maxsat::partition_maxsat(const std::vector<std::vector<int>>& adj,
                                   const std::vector<std::vector<int>>& cliques, maxsat_listener& listener)
    : adj_(adj), cliques_(cliques), listener_(listener) {}

partition_maxsat::~partition_maxsat() = default;

long long partition_maxsat::conflicts() const {
  return earlier_conflicts_ + (oracle_ ? oracle_->conflicts() : 0);
}

long long partition_maxsat::work() const {
  const long long literals = earlier_literals_ + (oracle_ ? oracle_->literals() : 0);
  return conflicts() + call_work_ + literals / kVariablesPerUnit;
}

bool partition_maxsat::stopped() {
  if (!stopped_ && !listener_.keep_going(work())) stopped_ = true;
  return stopped_;
}

sat_oracle& partition_maxsat::new_oracle() {
  if (oracle_) {
    earlier_conflicts_ += oracle_->conflicts();
    earlier_literals_ += oracle_->literals();
  }
  oracle_.reset();  // before the next one, so that two never take memory at once
  oracle_ = std::make_unique<sat_oracle>();
  oracle_->set_stop_check([this] { return stopped(); });
  for (size_t v = 0; v < adj_.size(); ++v) oracle_->new_variable();
  add_edge_clauses(*oracle_);
  return *oracle_;
}

void partition_maxsat::add_edge_clauses(sat_oracle& oracle) const {
  for (size_t v = 0; v < adj_.size(); ++v)
    for (int u : adj_[v])
      if (u > static_cast<int>(v)) oracle.add_clause({-vertex_literal(static_cast<int>(v)), -vertex_literal(u)});
}

bool partition_maxsat::run() {
  if (cliques_.empty()) {  // the empty graph
    best_unmet_ = 0;
    return true;
  }
  bool found = false;
  if (!decide_transversal(found)) return false;
  if (found) return true;
  return search_with_cores();
}

bool partition_maxsat::decide_transversal(bool& found) {
  sat_oracle& oracle = new_oracle();
  for (const std::vector<int>& clique : cliques_) {
    std::vector<int> some;
    for (int v : clique) some.push_back(vertex_literal(v));
    oracle.add_clause(some);
  }
  switch (solve({})) {
    case sat_oracle::answer::satisfiable:
      take_model();
      found = true;
      return true;
    case sat_oracle::answer::unsatisfiable:
      raise_bound_to(1);
      return true;
    case sat_oracle::answer::unknown:
      break;
  }
  return false;
}

void partition_maxsat::raise_bound_to(int unmet) {
  if (unmet <= lower_bound_) return;
  lower_bound_ = unmet;
  listener_.raised_lower_bound(lower_bound_);
}

// The first core proves again what the first question did.
void partition_maxsat::count_core() {
  cores_++;
  raise_bound_to(cores_);
}

// The model's vertices in the set form an independent set; it misses the
// cliques with none of them.
void partition_maxsat::take_model() {
  std::vector<int> set;
  for (size_t v = 0; v < adj_.size(); ++v)
    if (oracle_->value(vertex_literal(static_cast<int>(v)))) set.push_back(static_cast<int>(v));
  const int unmet = static_cast<int>(cliques_.size() - set.size());
  if (unmet >= best_unmet_) return;
  best_unmet_ = unmet;
  best_set_ = std::move(set);
  listener_.found_set(best_set_);
}

std::vector<int> partition_maxsat::assumptions_of(const std::vector<int>& softs) const {
  std::vector<int> assumptions;
  assumptions.reserve(softs.size());
  for (int s : softs) assumptions.push_back(-softs_[s].violated);
  return assumptions;
}

std::vector<int> partition_maxsat::failed_among(const std::vector<int>& softs) const {
  std::vector<int> core;
  for (int s : softs)
    if (oracle_->failed(-softs_[s].violated)) core.push_back(s);
  return core;
}

sat_oracle::answer partition_maxsat::solve(const std::vector<int>& assumptions, long long budget) {
  call_work_ += oracle_->variables() / kVariablesPerUnit;
  return oracle_->solve(assumptions, budget);
}

sat_oracle::answer partition_maxsat::budgeted_solve(const std::vector<int>& assumptions, long long& left) {
  const long long before = work();
  const sat_oracle::answer answer = solve(assumptions, std::min(left, kConflictsPerCall));
  left -= work() - before;
  return answer;
}

bool partition_maxsat::search_with_cores() {
  sat_oracle& oracle = new_oracle();
  for (const std::vector<int>& clique : cliques_) {
    const int missed = oracle.new_variable();
    std::vector<int> some{missed};
    for (int v : clique) some.push_back(vertex_literal(v));
    oracle.add_clause(some);
    active_.push_back(static_cast<int>(softs_.size()));
    softs_.push_back({missed});
  }
  while (lower_bound_ < best_unmet_) {
    const long long before = work();
    const sat_oracle::answer answer = solve(assumptions_of(active_));
    if (answer == sat_oracle::answer::unknown) return false;
    if (answer == sat_oracle::answer::satisfiable) {
      take_model();
      break;
    }
    std::vector<int> core = failed_among(active_);
    // Without assumptions the clauses have models (the empty set, with
    // every clique missed), so every refutation rests on some of them.
    if (core.empty()) throw std::logic_error("partition_maxsat: the hard clauses are unsatisfiable");
    const long long step_budget = std::max(kLeastStepBudget, work() - before);
    minimise(core, step_budget);
    if (stopped()) return false;
    count_core();
    if (lower_bound_ >= best_unmet_) break;
    relax(core, step_budget);
    if (stopped()) return false;
  }
  return true;
}

// Leaves out one member at a time, from the last assumed: a call still
// refuted without it gives a smaller core (its failed members), one that
// finds a model, or runs out of its budget, keeps it.
void partition_maxsat::minimise(std::vector<int>& core, long long budget) {
  for (size_t i = core.size(); i-- > 0 && core.size() > 1 && budget > 0;) {
    if (i >= core.size()) continue;
    std::vector<int> without = core;
    without.erase(without.begin() + static_cast<long>(i));
    const sat_oracle::answer answer = budgeted_solve(assumptions_of(without), budget);
    if (stopped()) return;
    if (answer == sat_oracle::answer::unsatisfiable) {
      core = failed_among(without);
      i = std::min(i, core.size());
    } else if (answer == sat_oracle::answer::satisfiable) {
      take_model();
    }
  }
}

// The members of the core leave the assumptions; "at most one of them" (and
// the next output of every totalizer among them) takes their place.
void partition_maxsat::relax(const std::vector<int>& core, long long budget) {
  std::vector<char> in_core(softs_.size(), 0);
  for (int s : core) in_core[s] = 1;
  active_.erase(std::remove_if(active_.begin(), active_.end(), [&](int s) { return in_core[s]; }), active_.end());
  std::vector<int> inputs;
  for (int s : core) {
    inputs.push_back(softs_[s].violated);
    const soft member = softs_[s];
    if (member.counter >= 0 && member.at_least < counters_[member.counter].inputs()) {
      active_.push_back(static_cast<int>(softs_.size()));
      softs_.push_back({counters_[member.counter].at_least(member.at_least + 1), member.counter,
                        member.at_least + 1});
    }
  }
  if (inputs.size() == 1) {  // it is true in every model
    oracle_->add_clause({inputs[0]});
    return;
  }
  const int counter = static_cast<int>(counters_.size());
  counters_.emplace_back(*oracle_, inputs);
  int at_least = 2;
  exhaust(counter, at_least, budget);
  if (stopped() || at_least > counters_[counter].inputs()) return;
  active_.push_back(static_cast<int>(softs_.size()));
  softs_.push_back({counters_[counter].at_least(at_least), counter, at_least});
}

// While no model has fewer than `at_least` of the core's members true, that
// is a core of one: it becomes a hard clause and the bound rises.
void partition_maxsat::exhaust(int counter, int& at_least, long long budget) {
  while (at_least <= counters_[counter].inputs() && budget > 0 && lower_bound_ < best_unmet_) {
    const int output = counters_[counter].at_least(at_least);
    const sat_oracle::answer answer = budgeted_solve({-output}, budget);
    if (stopped()) return;
    if (answer == sat_oracle::answer::satisfiable) take_model();
    if (answer != sat_oracle::answer::unsatisfiable) return;
    oracle_->add_clause({output});
    count_core();
    at_least++;
  }
}
