#pragma once

// The maximum-clique solver (on the complement) as a method of the
// interleaved strategy, on the kernel. One solver serves the whole run:
// each turn continues its search with a larger effort budget and the size
// of the best set known, so that it only looks for a larger one.

#include <memory>
#include <vector>

#include "clique/clique_solver.h"
#include "solver/exact_method.h"
#include "solver/reduced_instance.h"

class clique_method : public exact_method {
 public:
  // On the kernel of `instance`, which must outlive the method.
  explicit clique_method(const reduced_instance& instance);
  const char* name() const override { return "clique solver on the kernel"; }
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return spent_; }
  // The first-level branches of its search not yet finished.
  double distance_to_proof(const best_known&) const override {
    return solver_ ? solver_->first_level_left() : -1;
  }

 private:
  void take(const std::vector<int>& vertices, best_known& best) const;

  const reduced_instance& instance_;
  std::unique_ptr<clique_solver> solver_;
  long long budget_ = 0;
  long long spent_ = 0;
};
