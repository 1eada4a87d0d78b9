#pragma once

// The partition local search as a method of the interleaved strategy. It
// searches the kernel for an independent set with a vertex in every clique
// of a clique partition, which meets the partition's bound (a lower bound
// on the covers that it raises on its first turn) and so ends the run as
// proven. One search serves the whole run and keeps its weights from turn
// to turn; a turn starts again from the best cover known when another
// method found a smaller one than the search has.
//
// The search pays only where such a set is likely: the partition has few,
// large cliques (a constraint problem's variables) and the best cover is
// within a few vertices of the bound. Elsewhere it is a weak local search,
// and its turns are cut short (see run); once another method proves a
// lower bound above the partition's, no set meets every clique, and the
// method ends.

#include <memory>
#include <vector>

#include "solver/exact_method.h"
#include "solver/partition_search.h"
#include "support/stop_token.h"

class partition_search_method : public exact_method {
 public:
  // `kernel` must outlive the method; `cliques` partitions its vertices.
  partition_search_method(const std::vector<std::vector<int>>& kernel, const std::vector<std::vector<int>>& cliques,
                          uint32_t seed);
  const char* name() const override { return "partition local search"; }
  // `effort` is a number of steps.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return search_.steps_made(); }

  // The method on `kernel` where it is worth its turns: where the kernel's
  // greedy clique partition has kLeastMeanCliqueSize vertices per clique
  // or more on average. Null elsewhere, and when `stop` abandons the
  // partition.
  static std::unique_ptr<partition_search_method> where_worthwhile(const std::vector<std::vector<int>>& kernel,
                                                                   uint32_t seed, const stop_token& stop);
  static constexpr double kLeastMeanCliqueSize = 4;

  // Whether the best cover is within a few vertices of the partition's
  // bound, where the search is the likeliest method to end the run.
  bool near_bound(const best_known& best) const;

 private:
  const std::vector<std::vector<int>>& kernel_;
  int cliques_;
  bool bound_raised_ = false;
  partition_search search_;
};
