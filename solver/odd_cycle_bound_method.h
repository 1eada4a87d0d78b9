#pragma once

// The odd cycle packing bound (odd_cycle_packing.h) as a method of the
// interleaved strategy. Its turns pack on; after each, the packing's bound
// is a lower bound on the kernel's covers, which ends the run as soon as the
// best cover meets it. It finds no covers and ends once the packing is
// complete.

#include <vector>

#include "solver/exact_method.h"
#include "solver/odd_cycle_packing.h"

class odd_cycle_bound_method : public exact_method {
 public:
  explicit odd_cycle_bound_method(const std::vector<std::vector<int>>& kernel) : packer_(kernel) {}
  const char* name() const override { return "odd cycle packing"; }
  // `effort` is a number of list entries looked at.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return packer_.work(); }

 private:
  odd_cycle_packer packer_;
};
