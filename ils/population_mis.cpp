/*
 * Resets the population with its settings, and copies a graph's marked set into a caller's array.
 */
#include "ils/population_mis.h"

void population_mis::init(MISConfig& configuration, graph_access& /*graph*/) {
  population.clear();
  population_size = configuration.population_size;
  extract_fraction = configuration.extract_fraction;
}

// The caller's array must have room for node_count() entries.
unsigned int population_mis::create_solution(graph_access& graph, NodeID* solution) const {
  unsigned int size = 0;
  for (NodeID v = 0; v < graph.node_count(); ++v) {
    const bool in_set = graph.partition_index(v) == 1;
    solution[v] = in_set ? 1 : 0;
    if (in_set) ++size;
  }
  return size;
}
