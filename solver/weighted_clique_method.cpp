/*
 * Runs one weighted clique search across many turns: the solver's progress callback pauses it when
 * a turn's effort is spent. Sets found go to the shared best at each pause and at the end, and
 * heavier sets from other methods return as a raised lower bound. Weights are converted at each
 * crossing, because the shared best counts kernel weight.
 */
#include "solver/weighted_methods.h"

weighted_clique_method::weighted_clique_method(const weighted_instance& instance,
                                               const std::vector<std::vector<int>>* graph,
                                               const vertex_weights* graph_weights)
    : instance_(instance),
      graph_(graph),
      graph_weights_(graph_weights),
      runner_([this](resumable_method& self) { search(self); }) {}

weighted_clique_method::~weighted_clique_method() = default;

void weighted_clique_method::give_results(const weighted_clique_solver& solver) {
  if (solver.best_weight() <= reported_) return;
  reported_ = solver.best_weight();
  const int64_t weight = kernel_weight_of(solver.best_weight());
  weighted_best& best = *turn_.best;
  // Another method may already hold a set at least this heavy.
  if (weight <= best.kernel_weight) return;
  const size_t n = graph_ ? graph_->size() : instance_.kernel().size();
  std::vector<bool> set(n, false);
  for (int v : solver.best_set()) set[v] = true;
  if (graph_) best.improve_graph(weight, std::move(set));
  else best.improve_kernel(weight, std::move(set));
}

void weighted_clique_method::search(resumable_method& self) {
  weighted_clique_solver solver(graph_ ? *graph_ : instance_.kernel(),
                                graph_ ? *graph_weights_ : instance_.kernel_weights());
  long long limit = turn_.allotment;
  solver.keep_going = [&](long long effort) {
    if (stop_requested()) return false;
    if (effort < limit) return true;
    turn_.spent = effort;
    give_results(solver);
    if (!self.pause()) {
      turn_.cancelled = true;
      return false;
    }
    // Effort is a running total, so the limit is too: pausing at 1030 with a new allotment of 2000
    // gives 3030.
    limit = effort + turn_.allotment;
    solver.raise_lower(own_weight_of(turn_.best->kernel_weight));
    return !stop_requested();
  };
  solver.solve(own_weight_of(turn_.best->kernel_weight));
  if (turn_.cancelled) return;
  turn_.spent = solver.effort();
  give_results(solver);
  // A search cut short still hands over its set, but it proves no bound.
  if (solver.stopped()) return;
  // No set is heavier than the search's final bound, which is the weight
  // of a set known.
  turn_.best->bound(kernel_weight_of(solver.lower()));
  turn_.proven = true;
}
