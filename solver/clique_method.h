#pragma once

// The maximum-clique solver (on the complement) as a method of the
// interleaved strategy, either on the kernel or on the whole graph. Each
// turn runs the solver afresh with the turn's branch budget; a run that
// finishes within it answers with a proven maximum set.

#include <vector>

#include "solver/exact_method.h"
#include "solver/reduced_instance.h"

class clique_method : public exact_method {
 public:
  // On the kernel of `instance`, or on `graph` (the graph before the
  // reductions, whose sets `instance` counts) when it is given.
  clique_method(const reduced_instance& instance, const std::vector<std::vector<int>>* graph);
  const char* name() const override { return graph_ ? "clique solver on the graph" : "clique solver on the kernel"; }
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return spent_; }

 private:
  const reduced_instance& instance_;
  const std::vector<std::vector<int>>* graph_;
  long long spent_ = 0;
};
