#pragma once

// Iterated local search for a large independent set. Each iteration perturbs
// the current set by forcing one vertex (or, rarely, a short chain of nearby
// vertices) into it and pushing out the neighbours that conflict, then lets
// the two-improvement local search repair and grow the result. A result
// smaller than the set before the perturbation is undone through the
// operation log, so the search never drifts downhill, while equal sizes are
// kept and let it walk along plateaus. To spread the perturbations, every
// vertex remembers the iteration in which it was last left outside the set,
// and the least recently touched of a few random candidates is forced. The
// best set seen is written into the graph's partition indices at the end.

#include <memory>
#include <vector>

#include "support/mis_config.h"
#include "support/stop_token.h"
#include "graph/graph_access.h"
#include "ils/candidate_list.h"
#include "ils/local_search.h"
#include "ils/mis_permutation.h"
#include "ils/population_mis.h"

class ils {
 public:
  // The solution views point into the search, which lives as long as this
  // object, so force and unwind work on the current solution at any time.
  ils() {
    perm = &search.permutation();
    candidates = &search.candidate_set();
    onetight = &perm->get_onetight_list();
  }
  virtual ~ils() = default;

  ils(const ils&) = delete;
  ils& operator=(const ils&) = delete;

  // Starts from the set marked in the partition indices (1 = in the set; the
  // marked vertices must be independent) and leaves the best set found
  // there. Runs at most `iterations` iterations and at most
  // configuration.time_limit seconds, and stops at the next iteration when
  // the run is interrupted; the result is maximal as soon as one iteration
  // ran.
  void perform_ils(MISConfig& configuration, graph_access& graph, unsigned int iterations);

  // Puts v into the set after removing its neighbours from it.
  void force(graph_access& graph, NodeID v);
  // The same, and also blocks v and all its neighbours in `forced`.
  void force(MISConfig& configuration, graph_access& graph, NodeID v, candidate_list& forced);

  // Undoes every logged move since the last log reset.
  void unwind(graph_access& graph);
  // The journal of the moves on the current solution.
  operation_log& journal() { return perm->log(); }

  void reset();

  // The token that stops the search at its next iteration (null: none).
  const stop_token* stop = nullptr;

 private:
  // The least recently touched of ils_force_candidates random vertices
  // outside the set, or of random one-tight vertices.
  NodeID choose_outside(graph_access& graph);
  NodeID choose_onetight();

  void perturb_single(graph_access& graph);
  void perturb_multiple(MISConfig& configuration, graph_access& graph);
  // A random vertex outside the set and outside `forced` next to a member of
  // `forced`; false when there is none.
  bool choose_next_forced(graph_access& graph, NodeID& next);
  bool is_eligible_next(NodeID w) const { return !perm->is_solution_node(w) && !forced->contains(w); }
  void remember_best(graph_access& graph);
  void age_logged_vertices(unsigned int iteration);

  std::vector<unsigned int> last_touched;
  mis_permutation* perm = nullptr;
  candidate_list* candidates = nullptr;
  std::unique_ptr<candidate_list> forced;
  candidate_list* onetight = nullptr;
  std::unique_ptr<NodeID[]> best_solution;
  unsigned int best_size = 0;
  population_mis population;
  local_search search;
  double start_time = 0.0;
  unsigned int force_candidates = 1;
};
