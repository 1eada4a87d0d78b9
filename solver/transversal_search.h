#pragma once

// Search for an independent set with a vertex in every clique of a clique
// partition: a maximum independent set whenever one exists, since no
// independent set has two vertices in one clique. The question is a
// satisfiability problem with one variable per vertex ("in the set"): a
// clause "some vertex of C" for every clique C, and "not both" for every
// edge. It is decided by conflict-driven clause learning: unit propagation,
// one learnt clause per conflict (first unique implication point, with the
// literals implied by the others removed), decisions on the vertices of the
// smallest cliques first (by activity among those) with saved phases,
// restarts on the Luby sequence (keeping the decisions they would repeat),
// and periodic removal of the learnt clauses that span many decision levels.
//
// The edge clauses are not stored: setting a vertex in the set puts its
// neighbours out of it by walking its adjacency list. So the search takes
// memory for the cliques and the learnt clauses only.
//
// Graphs built from constraint problems with a solution (one clique per
// variable or per clause of the problem) are where this search pays: the
// clique partition then bounds the independence number exactly, and clause
// learning finds sets that local search on the graph misses by a few
// vertices.
//
// Work is counted in entries visited (watch lists, adjacency lists, clause
// literals, the trail), so that a search stopped and resumed at the same effort takes
// the same steps as one run straight through, on any machine.

#include <cstddef>
#include <vector>

#include "support/stop_token.h"

class transversal_search {
 public:
  // `adj`: sorted, simple adjacency lists; `cliques`: a partition of the
  // vertices into cliques of that graph. Both must outlive the search.
  transversal_search(const std::vector<std::vector<int>>& adj, const std::vector<std::vector<int>>& cliques);

  enum class outcome { found, impossible, undecided };
  // Searches on for `effort` more units. `found`: set() holds an
  // independent set with one vertex in every clique. `impossible`: there is
  // none, so every independent set misses some clique. `undecided`: the
  // budget ran out, or `stop` was set; a later call goes on.
  outcome run(long long effort);

  // The token that stops the search (null: only the budget does).
  const stop_token* stop = nullptr;

  // The vertices of the set found.
  const std::vector<int>& set() const { return set_; }
  long long effort_spent() const { return effort_; }
  long long conflicts() const { return conflicts_; }

 private:
  // Literal 2v: v in the set; 2v + 1: v out of it.
  static int in_set(int v) { return 2 * v; }
  static int out_of_set(int v) { return 2 * v + 1; }
  static int var(int lit) { return lit >> 1; }
  int value(int lit) const;  // 1 true, 0 false, -1 unassigned

  // A conflict or a reason: a stored clause, or the edge clause
  // "not both v and u" (kind Edge, u and v both kept).
  struct antecedent {
    enum class kind { None, Clause, Edge } kind = kind::None;
    int clause = -1;
    int u = -1, v = -1;
  };

  void add_clause(std::vector<int> literals, bool learnt, int lbd);
  void assign(int lit, antecedent reason);
  antecedent propagate();
  antecedent propagate_edges(int v);
  antecedent propagate_watches(int true_lit);
  // The literals of an antecedent, the implied literal first (if any).
  const std::vector<int>& literals_of(const antecedent& a, int implied);
  void analyze(const antecedent& conflict, std::vector<int>& learnt, int& backjump_level);
  void minimize(std::vector<int>& learnt);
  int levels_spanned(const std::vector<int>& literals);
  void backtrack(int level);
  void restart();
  int pick_branching_literal();
  void bump(int v);
  void reduce_learnt_clauses();
  bool is_reason(int clause) const;
  void record_set();

  // Heap of the unassigned variables, in the order they are decided:
  // vertices of smaller cliques first, by activity within a size. A small
  // clique is the most constrained requirement, so deciding it first finds
  // a failure early; in a graph built from a constraint problem (a pair of
  // opposite literals for every variable, a larger clique for every
  // clause) its vertices are the problem's own variables, and once they
  // are decided propagation settles most of the rest.
  void heap_insert(int v);
  int heap_pop();
  void heap_up(int i);
  void heap_down(int i);
  bool heap_before(int a, int b) const {
    if (clique_size_[a] != clique_size_[b]) return clique_size_[a] < clique_size_[b];
    return activity_[a] > activity_[b];
  }

  const std::vector<std::vector<int>>& adj_;
  int n_;
  std::vector<std::vector<int>> clauses_;
  std::vector<char> deleted_;
  std::vector<int> lbd_;
  std::vector<int> learnt_indices_;
  // Per literal that becomes true: the clauses watching its negation, each
  // with a literal of the clause (the blocker) that, when true, spares a
  // look at the clause.
  struct watch {
    int clause;
    int blocker;
  };
  std::vector<std::vector<watch>> watches_;
  std::vector<signed char> value_;         // per vertex: -1, 0 (out) or 1 (in)
  std::vector<int> level_;
  std::vector<antecedent> reason_;
  std::vector<int> trail_, trail_limits_;
  size_t propagated_ = 0;
  std::vector<double> activity_;
  double activity_increment_ = 1;
  std::vector<signed char> saved_phase_;
  std::vector<char> seen_;
  std::vector<int> heap_, heap_position_;
  std::vector<int> clique_size_;  // of each vertex's clique in the partition
  std::vector<int> scratch_;  // literals of an edge antecedent

  long long effort_ = 0, conflicts_ = 0;
  int restarts_ = 0;
  long long conflicts_until_restart_ = 0;
  long long next_reduction_ = 2000;
  int reductions_ = 0;
  bool unsatisfiable_ = false;
  std::vector<int> set_;
};
