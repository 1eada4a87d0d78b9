/*
 * Packs for one turn and raises the shared lower bound, testing for a proof before a finished
 * packing ends the method.
 */
#include "solver/odd_cycle_bound_method.h"

method_state odd_cycle_bound_method::run(long long effort, best_known& best) {
  packer_.advance(effort, stop_);
  best.raise_lower_bound(packer_.bound());
  if (best.proven()) return method_state::Proven;
  return packer_.finished() ? method_state::Stopped : method_state::Running;
}
