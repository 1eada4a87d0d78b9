#include "solver/bnr_runner.h"

#include "support/timer.h"
#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "ils/ils.h"
#include "graph/adjacency.h"

namespace {

// Starting cover for the engine: 0 for a vertex of the local search's set,
// 1 for a cover vertex.
std::vector<int> starting_cover(graph_access& graph, int& cover_size) {
  std::vector<int> solution(graph.node_count());
  cover_size = 0;
  for (NodeID v = 0; v < graph.node_count(); ++v) {
    solution[v] = graph.partition_index(v) == 1 ? 0 : 1;
    cover_size += solution[v];
  }
  return solution;
}

// An interrupted run ends with the best set known in the partition indices,
// where the local search left its own.
void keep_as_best_known(const branch_and_reduce_algorithm& engine, graph_access& graph) {
  for (NodeID v = 0; v < graph.node_count(); ++v)
    graph.set_partition_index(v, engine.bestValues[v] == 0 ? 1 : 0);
}

}  // namespace

bool getMISBnR(graph_access& graph, std::vector<bool>& result, double time_limit_seconds,
               MISConfig& configuration, const stop_token* stop) {
  ils heuristic;
  heuristic.stop = stop;
  heuristic.perform_ils(configuration, graph, configuration.ils_iterations);
  if (stop_requested(stop)) return false;  // the local search's set stays the best known

  std::vector<std::vector<int>> adj = adjacency_lists_of(graph);
  int cover_size = 0;
  std::vector<int> start = starting_cover(graph, cover_size);

  branch_and_reduce_algorithm engine(adj, static_cast<int>(graph.node_count()));
  engine.stop = stop;
  engine.addStartingSolution(start, cover_size);

  timer t;
  if (engine.solve(t, time_limit_seconds) == -1) {
    if (stop_requested(stop) && engine.bestCoverSize < cover_size) keep_as_best_known(engine, graph);
    return false;
  }
  engine.get_solved_is(result);
  return true;
}
