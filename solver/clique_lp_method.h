#pragma once

// The clique relaxation (clique_lp.h) as a method of the interleaved
// strategy. Its first turn covers the kernel's edges by maximal cliques and
// sets up the LP; its turns then run the simplex method, and once the LP is
// solved, add the cliques and (on larger kernels) the odd cycles that its
// solution violates (clique_separation.h, odd_cycle_separation.h) and solve
// again, for a few rounds. Every bound it reaches is a lower bound on the kernel's covers,
// which ends the run as soon as the best cover meets it. It proves nothing
// else, and stops once no round adds a row or the last rounds barely
// lowered the LP's value, or at once where it cannot prove the best cover
// minimum (see set_up);
// once a feasible point of the LP shows that its bound cannot meet the best
// cover, it goes on more slowly, for the bound alone (where it separates
// odd cycles, which may lower the LP's value far below such a point, only
// once the rounds left could not close the gap at the pace of the latest).
// There its distance to a proof is the gap between its bound and the best
// cover.

#include <memory>
#include <vector>

#include "branch_and_reduce/clique_lp.h"
#include "solver/exact_method.h"

class clique_lp_method : public exact_method {
 public:
  // Odd cycles are separated on kernels of at least this many vertices. On
  // smaller ones the other exact methods end most runs within a second, and
  // rounds of odd cycles, which raise the bound there too but seldom to the
  // best cover, take their time: on the public PACE instances, whose
  // kernels of about 200 vertices they lift by 2 to 7, they made the median
  // run about 15 % slower.
  static constexpr int kOddCycleMinVertices = 1000;

  explicit clique_lp_method(const std::vector<std::vector<int>>& kernel,
                            int odd_cycle_min_vertices = kOddCycleMinVertices);
  const char* name() const override { return "clique LP"; }
  // `effort` is counted in simplex iterations of the LP as first set up: an
  // iteration costs about the LP's rows and columns, so one on an LP grown
  // by the rows of separation counts as more, and the search for odd cycles
  // counts the list entries it reads as entries of an iteration. The LP
  // takes the same steps however its turns are cut, so its bounds do not
  // depend on the budgets.
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return static_cast<long long>(effort_spent_); }
  // The gap between the best cover and the LP's bound on the covers, while
  // the LP may still close it.
  double distance_to_proof(const best_known& best) const override;

 private:
  bool set_up(const best_known& best);
  // Adds the violated cliques and odd cycles; false when there were none.
  bool separate();
  long long lp_size() const;
  // Takes the effort of `iterations` of the first LP from the credit.
  void charge(double iterations);
  // Records the value of the LP just solved; true when the last rounds
  // barely lowered it.
  bool stalled();
  int best_set(const best_known& best) const;
  method_state take_bound(best_known& best) const;
  bool separates_odd_cycles() const;
  bool cannot_prove(const best_known& best) const;

  const std::vector<std::vector<int>>& kernel_;
  const int odd_cycle_min_vertices_;
  std::unique_ptr<clique_lp> lp_;
  int separation_rounds_ = 0;
  std::vector<double> round_values_;  // the LP's value after each solve that ended in a round
  int iterations_per_step_ = 0;
  long long first_size_ = 1;  // the rows and columns of the LP as set up
  int first_rows_ = 0;        // its rows, which separation never drops
  double effort_spent_ = 0;
  long long credit_ = 0;   // iterations left of the budgets given, negative after an overrun
  bool hopeless_ = false;  // the LP cannot prove the best cover known minimum
};
