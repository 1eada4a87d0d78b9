#include "solver/proof_estimate.h"

#include <algorithm>

namespace {

// Turns before an estimate: the first turns are short, and their pace
// says little.
const size_t kFewestPoints = 3;

}  // namespace

void proof_estimate::record(double work, double distance) {
  if (distance < 0) {
    points_.clear();
    return;
  }
  points_.push_back({work, distance});
}

// The latest stretch starts at the latest point at or before half the work
// done so far (the first point when there is none), or later, where the
// distance has risen since, at its highest point.
const proof_estimate::point& proof_estimate::stretch_start() const {
  const point& now = points_.back();
  size_t first = 0;
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    if (points_[i].work <= now.work / 2) first = i;
  const point* start = &points_[first];
  for (size_t i = first; i + 1 < points_.size(); ++i)
    if (points_[i].distance > start->distance) start = &points_[i];
  return *start;
}

bool proof_estimate::falling() const {
  return points_.size() >= kFewestPoints && points_.back().distance < stretch_start().distance;
}

double proof_estimate::remaining() const {
  if (points_.size() < kFewestPoints) return -1;
  const point& now = points_.back();
  const point* start = &stretch_start();
  if (now.distance > start->distance) return -1;
  // A stretch without a fall goes back to the latest point before it that
  // stood higher.
  if (now.distance == start->distance)
    for (size_t i = 0; i + 1 < points_.size(); ++i)
      if (points_[i].distance > now.distance) start = &points_[i];
  if (now.work <= start->work) return -1;
  if (now.distance == 0) return 0;
  const double fallen = std::max(1.0, start->distance - now.distance);
  return now.distance * (now.work - start->work) / fallen;
}

bool proving_within(const proof_estimate& estimate, double work) {
  const double remaining = estimate.remaining();
  return estimate.falling() && remaining >= 0 && remaining <= work;
}

double trailing_budget_factor(double remaining, double leading) {
  if (remaining <= leading) return 1;
  const double ratio = leading / remaining;
  return std::max(kLeastBudgetFactor, ratio * ratio);
}
