#pragma once

// The iterated local search as a method of the interleaved strategy: it
// never proves anything, but every turn continues from the best cover known
// and may lower it, which tightens every exact method's bound and ends the
// run as soon as the cover meets a proven lower bound.

#include <vector>

#include "graph/graph_access.h"
#include "solver/exact_method.h"
#include "support/mis_config.h"

class local_search_method : public exact_method {
 public:
  local_search_method(const std::vector<std::vector<int>>& kernel, const MISConfig& config);
  const char* name() const override { return "local search"; }
  // `effort` is a number of iterations.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return spent_; }

 private:
  graph_access graph_;
  MISConfig config_;
  int turns_ = 0;
  long long spent_ = 0;
};
