#pragma once

// Branch-and-reduce on the kernel as a method of the interleaved strategy:
// one search for the whole run, paused at the end of every turn and resumed
// with the best cover known then, so no turn repeats another's work.

#include <memory>
#include <vector>

#include "solver/exact_method.h"
#include "solver/resumable_method.h"

class branch_and_reduce_algorithm;

class bnr_method : public exact_method {
 public:
  explicit bnr_method(const std::vector<std::vector<int>>& kernel);
  ~bnr_method() override;
  const char* name() const override { return "branch-and-reduce"; }
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return spent_; }
  // The nodes of the search's first path still open (SearchBudget).
  double distance_to_proof(const best_known&) const override { return first_path_open_; }

 private:
  void search(resumable_method& self);
  // Between turns, on the search's side.
  void take_bound(branch_and_reduce_algorithm& engine);
  void give_results(const branch_and_reduce_algorithm& engine);

  const std::vector<std::vector<int>>& kernel_;
  // Exchanged at every hand-over; the two sides never run at once.
  best_known* best_ = nullptr;
  long long allotment_ = 0;
  long long spent_ = 0;
  int first_path_open_ = -1;  // before the search has started
  int bound_given_ = 0;  // the engine's best cover size as last set from outside
  bool proven_ = false;
  bool cancelled_ = false;
  // Last, so that it is destroyed first: a paused search is cancelled and
  // ends while the members it reads still exist.
  resumable_method runner_;
};
