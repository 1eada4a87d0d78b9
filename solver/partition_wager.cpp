#include "solver/partition_wager.h"

#include <algorithm>

namespace {

// The others' budgets under the wager are this fraction of a share of one
// (at most): on the planted-solution graphs they then take 2 to 12 % of
// the time, against about a third at their usual shares.
const double kBesideWagerFactor = 0.25;

}  // namespace

bool partition_wager_holds(bool near_bound, const std::vector<const proof_estimate*>& others, double work_done) {
  if (!near_bound) return false;
  return std::none_of(others.begin(), others.end(),
                      [work_done](const proof_estimate* e) { return proving_within(*e, work_done); });
}

double share_beside_wager(double share) { return kBesideWagerFactor * std::min(1.0, share); }
