/*
 * Runs the perturb, repair and accept loop of the iterated local search. The current set lives in
 * the permutation inside `search`; forcing and unwinding change it there and leave candidates for
 * the local search to examine. perform_ils() clears the operation log at the start of each
 * iteration, so that unwind() leads back to exactly the set the iteration began with. The best set
 * is kept apart in best_solution and copied to the graph at the end.
 */
#include "ils/ils.h"

#include <cstdio>

#include "support/timer.h"
#include "ils/operation_log.h"
#include "ils/random_functions.h"

void ils::reset() {
  forced.reset();
  best_solution.reset();
}

void ils::force(graph_access& graph, NodeID v) {
  if (perm->is_solution_node(v)) std::fprintf(stderr, "Vertex already in the solution.\n");
  for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e) {
    const NodeID w = graph.edge_target(e);
    if (!perm->is_solution_node(w)) continue;
    // The neighbours leave before v enters, so the set stays independent. Each removal can make
    // vertices one-tight, and update_candidates() lists their remaining solution neighbours for a
    // new look.
    perm->remove_from_solution(w, graph);
    search.update_candidates(w, graph);
  }
  perm->add_to_solution(v, graph);
  if (!candidates->contains(v)) candidates->insert(v);
}

void ils::force(MISConfig& /*configuration*/, graph_access& graph, NodeID v, candidate_list& list) {
  if (perm->is_solution_node(v)) std::fprintf(stderr, "Vertex already in the solution.\n");
  if (list.contains(v))
    std::fprintf(stderr, "Vertex already in the forcelist.\n");
  else
    list.insert(v);
  for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e) {
    const NodeID w = graph.edge_target(e);
    // Neighbours outside the set are blocked too, hence before the test below; otherwise
    // choose_next_forced() could pick one and push v out again.
    if (!list.contains(w)) list.insert(w);
    if (!perm->is_solution_node(w)) continue;
    perm->remove_from_solution(w, graph);
    search.update_candidates(w, graph);
  }
  perm->add_to_solution(v, graph);
  if (!candidates->contains(v)) candidates->insert(v);
}

void ils::unwind(graph_access& graph) {
  operation_log& log = perm->log();
  // Logging is off while moves are undone, so that the reversals are not recorded as new moves. It
  // is on again afterwards for the move that may follow.
  log.deactivate();
  while (!log.is_empty()) {
    const logged_operation op = log.unwind();
    if (op.inserted)
      perm->remove_from_solution(op.node, graph);
    else
      perm->add_to_solution(op.node, graph);
  }
  log.activate();
}

NodeID ils::choose_outside(graph_access& graph) {
  // Must be at least 1, or `outside - 1` wraps around; perform_ils() leaves its loop before that
  // can happen.
  const unsigned int outside = graph.node_count() - perm->get_solution_size();
  NodeID v = perm->get_non_solution_node(search.random().next_int(0, outside - 1));
  for (unsigned int k = 1; k < force_candidates; ++k) {
    const NodeID w = perm->get_non_solution_node(search.random().next_int(0, outside - 1));
    // On a tie the earlier draw stays.
    if (last_touched[w] < last_touched[v]) v = w;
  }
  return v;
}

NodeID ils::choose_onetight() {
  // The list must not be empty; perform_ils() tests that first.
  NodeID v = onetight->pick_random(search.random());
  for (unsigned int k = 1; k < force_candidates; ++k) {
    const NodeID w = onetight->pick_random(search.random());
    if (last_touched[w] < last_touched[v]) v = w;
  }
  return v;
}

void ils::perturb_single(graph_access& graph) {
  const NodeID v = choose_outside(graph);
  force(graph, v);
  search.make_maximal(graph);
  // v is held back: the other candidates are examined first, so that v is not swapped out again at
  // once.
  search.direct_improvement(graph, true, v);
}

bool ils::choose_next_forced(graph_access& graph, NodeID& next) {
  // Going round the forced vertices from a random one, the first with a
  // neighbour that is neither in the set nor forced gives a random such
  // neighbour. Each vertex tried costs its degree and two draws settle the
  // choice, where drawing once per candidate edge cost a draw per edge of
  // the whole forced neighbourhood.
  const unsigned int count = forced->size();
  if (count == 0) return false;
  const unsigned int first = search.random().next_int(0, count - 1);
  for (unsigned int k = 0; k < count; ++k) {
    const NodeID u = forced->pick((first + k) % count);
    unsigned int eligible = 0;
    for (EdgeID e = graph.first_edge(u); e < graph.edge_end(u); ++e)
      eligible += is_eligible_next(graph.edge_target(e));
    if (eligible == 0) continue;
    unsigned int skip = search.random().next_int(0, eligible - 1);
    for (EdgeID e = graph.first_edge(u); e < graph.edge_end(u); ++e) {
      const NodeID w = graph.edge_target(e);
      // `skip` counts down on eligible neighbours only: with 4 of them and skip 2, the third is
      // taken.
      if (is_eligible_next(w) && skip-- == 0) {
        next = w;
        return true;
      }
    }
  }
  return false;
}

void ils::perturb_multiple(MISConfig& configuration, graph_access& graph) {
  // At least 2 vertices, and one more for each draw of 1: k is 2 in half of the cases, 3 in a
  // quarter.
  unsigned int k = 2;
  while (search.random().next_int(1, 2) == 1) ++k;
  NodeID v = choose_outside(graph);
  forced->reset();
  for (unsigned int step = 0; step < k; ++step) {
    force(configuration, graph, v, *forced);
    if (!choose_next_forced(graph, v)) break;
  }
  search.make_maximal(graph);
  search.direct_improvement(graph, false, 0);
}

void ils::remember_best(graph_access& graph) {
  best_size = population.create_solution(graph, best_solution.get());
}

// Moves that were undone have left the log, so they do not age their vertices.
void ils::age_logged_vertices(unsigned int iteration) {
  const operation_log& log = perm->log();
  for (unsigned int i = log.get_size(); i-- > 0;) {
    const NodeID v = log.peek(i).node;
    if (!perm->is_solution_node(v)) last_touched[v] = iteration;
  }
}

void ils::perform_ils(MISConfig& configuration, graph_access& graph, unsigned int iterations) {
  const NodeID n = graph.node_count();
  reset();
  operation_log& log = perm->log();
  log.init(n);
  log.reset();
  // The starting set and its first improvement are not to be undone, so they go unlogged.
  log.deactivate();
  last_touched.assign(n, 0);
  force_candidates = configuration.ils_force_candidates == 0 ? 1 : configuration.ils_force_candidates;

  // Every call restarts the random sequence, so a run depends on the seed
  // and the graph only.
  search.random().m_seed = configuration.seed;
  search.random().reseed();

  start_time = timer::now();

  search.stop = stop;
  search.preprocess_graph(graph);
  // A partial starting set is completed first, so that the best set stays
  // maximal even if no perturbation ever beats it. An empty start (a fresh
  // kernel) is left to the first iteration.
  if (perm->get_solution_size() != 0 && !perm->is_maximal()) search.make_maximal(graph);
  search.direct_improvement(graph, false, 0);

  population.init(configuration, graph);
  // remember_best() writes into this array, so it must exist first. This first copy also gives the
  // end of the function a valid result if no iteration runs.
  best_solution.reset(new NodeID[n]);
  remember_best(graph);

  forced.reset(new candidate_list);
  forced->init(n);

  for (unsigned int i = 1; i <= iterations; ++i) {
    if (configuration.time_limit <= 0 || timer::now() - start_time > configuration.time_limit) break;
    if (stop_requested(stop)) break;

    log.reset();
    log.activate();
    if (n - perm->get_solution_size() < 1) break;
    const unsigned int old_size = perm->get_solution_size();

    const unsigned int s = perm->get_solution_size();
    // A chance of 1 in 2s: with 500 vertices in the set, one iteration in 1000 forces a chain. For
    // s = 0 the range would be empty.
    const bool multiple = s != 0 && search.random().next_int(1, 2 * s) == 1;
    if (multiple)
      perturb_multiple(configuration, graph);
    else
      perturb_single(graph);

    const unsigned int new_size = perm->get_solution_size();
    // With best 10 and old size 9, a result of 11 is saved, 9 or 10 is kept without saving, and 8
    // is undone.
    if (new_size > best_size) {
      remember_best(graph);
    } else if (new_size < old_size) {
      unwind(graph);
      if (!onetight->is_empty()) {
        const NodeID u = choose_onetight();
        // A one-tight vertex has one neighbour in the set, so this trades one vertex for another
        // and keeps the size, moving sideways from the restored set.
        force(graph, u);
        search.direct_improvement(graph, true, u);
        if (perm->get_solution_size() > best_size) remember_best(graph);
      }
    }

    age_logged_vertices(i);
    if (stop_requested(stop)) break;  // the moves may have been cut short

    // Reached only without a stop, since an interrupted local search may rightly leave candidates
    // behind.
    if (!candidates->is_empty()) {
      std::fprintf(stderr, "Candidates should be empty\n");
      candidates->reset();
    }
  }

  for (NodeID v = 0; v < n; ++v) graph.set_partition_index(v, best_solution[v]);
}
