#pragma once

// Exact maximum-weight independent set of a small graph, found as a
// maximum-weight clique of its complement by branch and bound over bit
// rows. At every node the candidates are partitioned greedily into cliques
// of the graph (colour classes of the complement), heaviest vertex first
// in each; a set takes at most one vertex of a clique, so the heaviest
// vertices of the first k cliques bound what the candidates of those
// cliques can add. The search branches on the candidates of the last
// cliques first and stops at the first whose bound cannot beat the best
// set known.
//
// Work is counted in branchings plus words of bit rows scanned, so that a
// search stopped and resumed at the same effort takes the same steps on any
// machine.

#include <cstdint>
#include <functional>
#include <vector>

#include "clique/bit_rows.h"
#include "graph/vertex_weights.h"

class weighted_clique_solver {
 public:
  // `adj`: one sorted list per vertex of the independent-set instance.
  weighted_clique_solver(const std::vector<std::vector<int>>& adj, const vertex_weights& weights);

  // Called with the effort spent every few thousand units; false stops the
  // search. It may raise the bound with `raise_lower` meanwhile.
  std::function<bool(long long effort)> keep_going;

  // Searches for an independent set heavier than `lower`. True: best_set()
  // is a maximum independent set, heavier than `lower` (and than any bound
  // raised meanwhile). False: there is none heavier, or the search was
  // stopped (stopped()).
  bool solve(int64_t lower);
  // Only sets heavier than this are looked for from now on.
  void raise_lower(int64_t lower);

  bool stopped() const { return stopped_; }
  // The bound the search ended with: once it has run to its end, no set is
  // heavier than this.
  int64_t lower() const { return lower_; }
  // The heaviest set the search found itself, in the caller's numbering,
  // and its weight (-1: none found yet).
  const std::vector<int>& best_set() const { return best_set_; }
  int64_t best_weight() const { return found_weight_; }
  long long effort() const { return effort_; }

 private:
  void expand(std::vector<uint64_t>& candidates, int64_t weight);
  void charge(long long units);

  int n_ = 0, words_ = 0;
  std::vector<int> original_;   // caller's vertex of each position (heaviest first)
  vertex_weights weight_;       // by position
  bit_rows neighbours_;         // by position
  int64_t lower_ = 0;           // only sets heavier than this count
  int64_t found_weight_ = -1;
  std::vector<int> chosen_;     // positions on the current branch
  std::vector<int> best_set_;
  long long effort_ = 0, next_check_ = 0;
  bool stopped_ = false;
};
