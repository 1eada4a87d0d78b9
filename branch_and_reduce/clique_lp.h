#pragma once

// The clique relaxation of the maximum independent set problem:
//
//   maximise sum x_v  subject to  sum_{v in C} x_v <= 1 for every clique C,
//                                 0 <= x_v <= 1,
//
// over a cover of the edges by cliques (edge_clique_cover.h), with some
// vertices fixed in or out of the set, and optionally the odd-cycle rows
//
//   sum_{v in C} x_v <= (|C| - 1) / 2 for an odd cycle C,
//
// which every independent set meets too. It is solved by the dual simplex
// method of the COIN-OR LP library on a budget of simplex iterations, so
// that its course never depends on the clock; a budget that runs out leaves
// it where it stopped, and the next call goes on from there, as it does after a
// change of the fixed vertices or of the rows.
//
// The bounds drawn from it never trust the solver's arithmetic. Any
// multipliers y_C >= 0 of the cliques give, for every independent set S
// that agrees with the fixed vertices,
//
//   |S| <= sum_C y_C + sum_{v in S} r_v,  with  r_v = 1 - sum_{C ni v} y_C,
//
// so |S| <= B = sum_C y_C + (sum over free v of max(0, r_v)) + (sum over v
// fixed in of r_v), and a set that takes a free vertex of r_v < 0, or
// leaves out one of r_v > 0, has at most B - |r_v| vertices. The
// multipliers are the LP's duals, clipped at zero and summed anew here: at
// an optimum B is the LP's value, and before it still a valid bound.

#include <memory>
#include <vector>

#include "support/stop_token.h"

class ClpSimplex;

class clique_lp {
 public:
  // Vertices 0..vertices-1; `cliques` cover every edge and every vertex.
  // `stop` ends a simplex call early (null: only its iteration count does).
  clique_lp(int vertices, std::vector<std::vector<int>> cliques, const stop_token* stop = nullptr);
  ~clique_lp();
  clique_lp(const clique_lp&) = delete;
  clique_lp& operator=(const clique_lp&) = delete;

  // Runs at most `iterations` more simplex iterations; true once the LP is
  // solved to optimality. The bounds hold either way.
  bool solve(int iterations);
  bool solved() const { return solved_; }
  // Lets the next solves end as soon as the simplex method's own value of
  // the bound falls to `set_bound`, short of the optimum: for a caller that
  // only needs to know that no set exceeds it. The bounds are read from the
  // multipliers as always, so an early end can only make them weaker.
  void stop_once_at_most(double set_bound);
  long long iterations_spent() const { return iterations_spent_; }

  // No independent set (that agrees with the fixed vertices) has more
  // vertices than this.
  int set_bound() const;
  // The same as a real number.
  double bound() const { return bound_; }
  // Per vertex: -1 when it may go either way, 1 when no independent set of
  // more than `set_size` vertices (agreeing with the fixed vertices) takes
  // it, 0 when every one does. Fixed vertices are -1.
  std::vector<int> fixings(int set_size) const;
  // The LP's values of the vertices.
  std::vector<double> primal() const;
  // Their sum when they satisfy every row (so that the LP's value is at
  // least that), and -1 otherwise (the dual simplex method passes through
  // infeasible points).
  double feasible_value() const;

  // Fixes v in the set (x_v = 1) or out of it (x_v = 0), or frees it again.
  void fix(int v, bool in_set);
  void release(int v);

  // Adds rows for more cliques (each sorted, of two or more vertices).
  void add_cliques(std::vector<std::vector<int>> cliques);
  // Adds rows for odd cycles of the graph (each of three or more distinct
  // vertices, in any order).
  void add_odd_cycles(std::vector<std::vector<int>> cycles);

  // Removes the rows from `first` on that the last `rounds` calls (each
  // after a solve) found slack, with a multiplier of zero, and returns how
  // many. The bounds stand; the LP's value may rise again, and a row
  // removed may come back by separation.
  int drop_slack_rows(int first, int rounds);

  int vertices() const { return vertices_; }
  // The rows: cliques and odd cycles.
  int rows() const { return static_cast<int>(rows_.size()); }

 private:
  enum class column : char { Free, In, Out };
  static int floor_with_margin(double x);
  void read_multipliers();
  void add_rows(std::vector<std::vector<int>> rows, const std::vector<double>& limits);

  const stop_token* stop_;
  int vertices_;
  std::vector<std::vector<int>> rows_;
  std::vector<double> limits_;  // the right-hand side of each row
  std::vector<int> slack_rounds_;  // of each row, the calls of drop_slack_rows in a row that found it slack
  std::vector<column> state_;
  std::unique_ptr<ClpSimplex> simplex_;
  bool solved_ = false;
  bool warm_ = false;  // the last call kept its work areas, and nothing changed since
  long long iterations_spent_ = 0;
  std::vector<double> reduced_;  // r_v above
  double bound_;
};
