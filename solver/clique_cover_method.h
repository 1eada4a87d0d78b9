#pragma once

// The clique cover of the kernel as a method of the interleaved strategy.
// Its first turn partitions the kernel into cliques; their number bounds
// the independent sets of the kernel from above, which is a lower bound on
// its covers that may at once prove the local search's cover optimal. Its
// turns then search for an independent set with a vertex in every clique
// (transversal_search): one found is a maximum independent set, and so
// proves itself; a proof that none exists raises the lower bound by one
// more and ends the method.

#include <memory>
#include <vector>

#include "solver/exact_method.h"
#include "solver/transversal_search.h"

class clique_cover_method : public exact_method {
 public:
  explicit clique_cover_method(const std::vector<std::vector<int>>& kernel) : kernel_(kernel) {}
  const char* name() const override { return "clique cover search"; }
  // `effort` is counted in the entries the search visits.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return search_ ? search_->effort_spent() : 0; }

 private:
  method_state take_set(best_known& best) const;

  const std::vector<std::vector<int>>& kernel_;
  std::vector<std::vector<int>> cliques_;
  std::unique_ptr<transversal_search> search_;
};
