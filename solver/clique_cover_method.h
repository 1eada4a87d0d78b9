#pragma once

// The clique cover search as a method of the interleaved strategy. It
// partitions the kernel into cliques, and the graph before the reductions
// too when it is given: each partition's number of cliques bounds the
// independent sets from above, a lower bound on the covers that may at once
// prove the local search's cover optimal. Its turns then search for an
// independent set with a vertex in every clique (transversal_search) of the
// partition whose bound is the tighter one, the graph's on a tie: the
// reductions fold and merge vertices, and may hide the cliques of the
// problem the graph was built from. A set found is a maximum independent
// set, and so proves itself; a proof that none exists raises the lower
// bound by one more and ends the method.

#include <vector>

#include "solver/exact_method.h"
#include "solver/reduced_instance.h"
#include "solver/transversal_search.h"

class clique_cover_method : public exact_method {
 public:
  // On the kernel of `instance`, and on `graph` (the graph before the
  // reductions, whose sets `instance` counts) when it is given. `stop` cuts
  // the partition short; the method must then not be run.
  clique_cover_method(const reduced_instance& instance, const std::vector<std::vector<int>>* graph,
                      const stop_token& stop);
  const char* name() const override {
    return on_graph_ ? "clique cover search on the graph" : "clique cover search on the kernel";
  }
  // `effort` is counted in the entries the search visits.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return search_.effort_spent(); }
  int cliques() const { return static_cast<int>(cliques_.size()); }
  int searched_vertices() const { return static_cast<int>(lists_.size()); }
  long long conflicts() const { return search_.conflicts(); }

 private:
  // The kernel cover that goes with an independent set of `set_size`
  // vertices of the searched graph.
  int kernel_cover_of(int set_size) const;
  method_state take_set(best_known& best) const;

  // In the order of their construction: the first three are set together.
  const reduced_instance& instance_;
  std::vector<std::vector<int>> cliques_;       // the partition of the searched graph
  int fewest_in_cover_ = 0;                      // kernel covers have at least this many vertices
  bool on_graph_;
  const std::vector<std::vector<int>>& lists_;  // the searched graph
  transversal_search search_;
};
