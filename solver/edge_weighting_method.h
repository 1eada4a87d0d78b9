#pragma once

// The edge-weighting local search as a method of the interleaved strategy.
// One search serves the whole run and keeps its edge weights from turn to
// turn; a turn starts again from the best cover known when another method
// found a smaller one than the search has. Like the iterated local search it
// proves nothing itself, but every cover it finds bounds the exact methods,
// and a cover that meets the proven lower bound ends the run.

#include <vector>

#include "solver/edge_weighting_search.h"
#include "solver/exact_method.h"
#include "support/mis_config.h"

class edge_weighting_method : public exact_method {
 public:
  edge_weighting_method(const std::vector<std::vector<int>>& kernel, const MISConfig& config);
  const char* name() const override { return "edge-weighting local search"; }
  // `effort` is a number of steps.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return search_.steps_made(); }

 private:
  edge_weighting_search search_;
};
