#pragma once

// How soon a method of the interleaved strategy will end with a proof,
// judged from the way its distance to a proof (exact_method) has fallen
// over its own recent work: the remaining distance at the pace of the
// latest stretch, which spans the second half of the work the method has
// done so far. A stretch in which the distance did not fall counts as if it
// had fallen by one: the method may be about to take its next step, and a
// long stretch without one still makes a long estimate. While the distance
// rises (a search that has not yet reached the end of its first path) there
// is no estimate.
//
// Work is counted in the strategy's estimated microseconds, never in
// seconds of the clock, so that the estimates, and the budgets they steer,
// do not depend on the machine.

#include <vector>

class proof_estimate {
 public:
  // After each turn: the method's work so far and its distance then
  // (negative: it has none).
  void record(double work, double distance);
  // Estimated work still needed for the proof; negative when unknown.
  double remaining() const;
  // Whether the distance fell over the latest stretch: a method that is
  // still getting nearer its proof, rather than one whose estimate only
  // grows with the work it does.
  bool falling() const;

 private:
  struct point {
    double work, distance;
  };
  const point& stretch_start() const;
  std::vector<point> points_;
};

// Whether a method with `estimate` is getting nearer its proof (falling)
// at a pace that reaches it within `work` more.
bool proving_within(const proof_estimate& estimate, double work);

// The budget factor for a method whose estimate is `remaining` when the
// most promising method's is `leading` (both known): the square of their
// ratio, so that a method twice as far from its proof gets a quarter of its
// usual budget, but never less than kLeastBudgetFactor of it, since the
// estimates are rough and a method needs turns to correct its own.
double trailing_budget_factor(double remaining, double leading);

const double kLeastBudgetFactor = 1.0 / 16;
