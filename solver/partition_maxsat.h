#pragma once

// The maximum independent set of a graph as a maximum satisfiability
// problem over a partition of its vertices into cliques. An independent set
// has at most one vertex in each clique, so its size is the number of
// cliques it meets, and the largest one misses the fewest cliques: with one
// variable per vertex ("in the set"), a hard clause "not both" per edge and
// a soft clause "some vertex of C" per clique C, the fewest soft clauses
// left unsatisfied is the number of cliques minus the independence number.
// That holds for any clique partition; a good one (few cliques, as on the
// graphs of constraint problems, one clique per variable or clause) only
// makes the search shorter.
//
// The search first asks whether some independent set meets every clique,
// with the soft clauses made hard (the question of most graphs built from
// a satisfiable problem, answered fastest that way). When none does, it
// searches with the soft clauses relaxed, guided by unsatisfiable cores:
// - Each soft clause C gets a literal r_C ("C is missed") with the clause
//   "C or r_C"; every call assumes the literals of the soft constraints
//   false. A core is a set of them that cannot all be false: at least one
//   more clique is missed, so the lower bound rises by one.
// - The core is first made smaller (by trying to leave out each member, with
//   a budget of work), and then relaxed: its members are counted by a
//   totalizer, and "at most one of them is true" (its output 2 false)
//   becomes a soft constraint in their place. A member that is itself such
//   an output, "at least j", is replaced by "at least j + 1" of its own
//   totalizer. That is the OLL method.
// - Core exhaustion: while "at least k" of the new totalizer is true in every
//   model (a core of one, found within a budget of work), it is made
//   hard and the bound rises once more.
// - The first model that satisfies all the assumptions misses exactly as
//   many cliques as the lower bound: it is a maximum independent set. The
//   models met on the way (while minimising and exhausting cores) are
//   independent sets too, and are reported as they improve.
// Every soft clause costs one; weights would enter as the costs of the soft
// constraints (and cores would then raise the bound by their least weight).
//
// The search is deterministic: its course depends on the graph and the
// partition alone, and its budgets count work, never time. Its work is the
// conflicts of the SAT solver, plus one unit for every kVariablesPerUnit
// variables of each call (which assigns them all when it finds a model, and
// may do so with few conflicts) and for as many literals of the clauses it
// is given. The caller sees the search through a listener, which is also
// how it pauses: the listener may block in `keep_going` (asked from inside
// the SAT solver too), and the search goes on exactly where it stood when
// the listener returns.

#include <climits>
#include <memory>
#include <vector>

#include "solver/sat_oracle.h"
#include "solver/totalizer.h"

class maxsat_listener {
 public:
  virtual ~maxsat_listener() = default;
  // Asked regularly with the work done so far; false ends the search.
  virtual bool keep_going(long long work) = 0;
  // Every independent set misses at least `unmet` cliques of the partition.
  virtual void raised_lower_bound(int unmet) = 0;
  // An independent set better than any reported before (vertex numbers).
  virtual void found_set(const std::vector<int>& set) = 0;
};

class partition_maxsat {
 public:
  static const int kVariablesPerUnit = 256;

  // `adj`: sorted, simple adjacency lists; `cliques`: a partition of its
  // vertices into cliques. Both must outlive the search.
  partition_maxsat(const std::vector<std::vector<int>>& adj, const std::vector<std::vector<int>>& cliques,
                   maxsat_listener& listener);
  ~partition_maxsat();

  // Searches until the optimum is proven (true) or the listener ends the
  // search (false). Called once.
  bool run();

  int fewest_unmet() const { return lower_bound_; }
  int best_unmet() const { return best_unmet_; }
  const std::vector<int>& best_set() const { return best_set_; }
  long long conflicts() const;
  long long work() const;
  int cores() const { return cores_; }

 private:
  // A soft constraint: `violated` is the literal whose truth costs one.
  // `counter` is the totalizer it is an output of (-1 for a clique's own
  // literal), and `at_least` which output it is.
  struct soft {
    int violated;
    int counter = -1;
    int at_least = 0;
  };

  int vertex_literal(int v) const { return v + 1; }
  sat_oracle& new_oracle();
  void add_edge_clauses(sat_oracle& oracle) const;
  bool stopped();

  // The question with every soft clause hard; false when stopped.
  bool decide_transversal(bool& found);
  // The core-guided search; false when stopped.
  bool search_with_cores();
  std::vector<int> assumptions_of(const std::vector<int>& softs) const;
  std::vector<int> failed_among(const std::vector<int>& softs) const;
  void minimise(std::vector<int>& core, long long budget);
  void relax(const std::vector<int>& core, long long budget);
  void exhaust(int counter, int& at_least, long long budget);
  void raise_bound_to(int unmet);
  // Each core raises the bound by one (the cores are disjoint in what they
  // count, the totalizers taking their place).
  void count_core();
  void take_model();
  // Every call of the SAT solver goes through here, and is counted.
  sat_oracle::answer solve(const std::vector<int>& assumptions, long long budget = sat_oracle::kNoBudget);
  // A call that keeps within `left` units of work; takes off what it did.
  sat_oracle::answer budgeted_solve(const std::vector<int>& assumptions, long long& left);

  const std::vector<std::vector<int>>& adj_;
  const std::vector<std::vector<int>>& cliques_;
  maxsat_listener& listener_;
  std::unique_ptr<sat_oracle> oracle_;
  // Of the oracles before the current one.
  long long earlier_conflicts_ = 0, earlier_literals_ = 0;
  long long call_work_ = 0;
  bool stopped_ = false;

  std::vector<soft> softs_;
  std::vector<int> active_;  // indices into softs_, in the order assumed
  std::vector<totalizer> counters_;

  int lower_bound_ = 0;
  int best_unmet_ = INT_MAX;
  std::vector<int> best_set_;
  int cores_ = 0;
};
