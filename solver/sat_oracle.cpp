#include "solver/sat_oracle.h"

#include <cadical.hpp>

#include <algorithm>
#include <climits>

// The library's solver with the two callbacks the oracle needs: one that
// counts learnt clauses (one per conflict) and one that asks the stop check.
struct sat_oracle::library : CaDiCaL::Learner, CaDiCaL::Terminator {
  explicit library(sat_oracle& owner) : owner_(owner) {
    solver.set("quiet", 1);  // standard output carries the answer
    solver.set("phase", 0);  // decisions try false first
    solver.connect_learner(this);
    solver.connect_terminator(this);
  }
  ~library() override {
    solver.disconnect_terminator();
    solver.disconnect_learner();
  }

  // Only counted: the clause itself is not wanted.
  bool learning(int) override {
    owner_.conflicts_++;
    return false;
  }
  void learn(int) override {}
  bool terminate() override { return owner_.stop_ && owner_.stop_(); }

  CaDiCaL::Solver solver;
  sat_oracle& owner_;
};

sat_oracle::sat_oracle() : library_(std::make_unique<library>(*this)) {}

sat_oracle::~sat_oracle() = default;

void sat_oracle::add_clause(const std::vector<int>& literals) {
  literals_ += static_cast<long long>(literals.size());
  for (int literal : literals) library_->solver.add(literal);
  library_->solver.add(0);
}

void sat_oracle::add_clause(std::initializer_list<int> literals) {
  literals_ += static_cast<long long>(literals.size());
  for (int literal : literals) library_->solver.add(literal);
  library_->solver.add(0);
}

sat_oracle::answer sat_oracle::solve(const std::vector<int>& assumptions, long long conflict_budget) {
  CaDiCaL::Solver& solver = library_->solver;
  // Variables handed out but in no clause yet still get a value.
  solver.reserve(variables_);
  for (int literal : assumptions) solver.assume(literal);
  if (conflict_budget >= 0) solver.limit("conflicts", static_cast<int>(std::min<long long>(conflict_budget, INT_MAX)));
  switch (solver.solve()) {
    case 10: return answer::satisfiable;
    case 20: return answer::unsatisfiable;
    default: return answer::unknown;
  }
}

bool sat_oracle::value(int literal) const { return library_->solver.val(literal) > 0; }

bool sat_oracle::failed(int assumption) const { return library_->solver.failed(assumption); }
