#pragma once

// A SAT solver behind the few calls the clique cover search makes of it:
// add clauses, solve under assumptions within a budget of conflicts, read
// the model or the failed assumptions, and stop when asked. It runs on the
// packaged library libcadical (solver/sat_oracle.cpp), whose search is
// deterministic: the same calls in the same order give the same answers.
//
// Variables are numbered from 1; a literal is a variable (true) or its
// negation (false), as in the DIMACS format. A decision tries false first:
// in the clique cover search that puts a vertex out of the set, keeps a
// clique met and a count within its bound, the choices that constrain the
// rest least.

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class sat_oracle {
 public:
  sat_oracle();
  ~sat_oracle();
  sat_oracle(const sat_oracle&) = delete;
  sat_oracle& operator=(const sat_oracle&) = delete;

  // A variable no clause has used yet.
  int new_variable() { return ++variables_; }
  int variables() const { return variables_; }
  // `literals` are over variables already handed out.
  void add_clause(const std::vector<int>& literals);
  void add_clause(std::initializer_list<int> literals);

  enum class answer { satisfiable, unsatisfiable, unknown };
  static constexpr long long kNoBudget = -1;
  // Decides the clauses with `assumptions` taken as true for this call
  // only. `unknown`: the budget of conflicts ran out, or the stop check said
  // so; the clauses learnt so far are kept for later calls.
  answer solve(const std::vector<int>& assumptions, long long conflict_budget = kNoBudget);

  // After `satisfiable`: the literal's value in the model.
  bool value(int literal) const;
  // After `unsatisfiable`: whether the assumption is among those the proof
  // used (a core, not always a minimal one).
  bool failed(int assumption) const;

  // Asked regularly while solving; a true answer ends the call with
  // `unknown`. The check may block (to pause the search between turns):
  // the solver's state is left as it was and the call goes on afterwards.
  void set_stop_check(std::function<bool()> stop) { stop_ = std::move(stop); }
  // Conflicts of every call so far, and literals of every clause added:
  // the measures of the oracle's work.
  long long conflicts() const { return conflicts_; }
  long long literals() const { return literals_; }

 private:
  struct library;
  std::unique_ptr<library> library_;
  std::function<bool()> stop_;
  long long conflicts_ = 0;
  long long literals_ = 0;
  int variables_ = 0;
};
