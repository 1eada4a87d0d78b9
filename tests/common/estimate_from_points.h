#pragma once

// A proof estimate recorded from (work, distance) points, for the tests of
// the estimates and of what they steer.

#include <initializer_list>
#include <utility>

#include "solver/proof_estimate.h"

inline proof_estimate from(std::initializer_list<std::pair<double, double>> points) {
  proof_estimate estimate;
  for (const auto& p : points) estimate.record(p.first, p.second);
  return estimate;
}
