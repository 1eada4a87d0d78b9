#pragma once

// The record of the population-based search. The iterated local search uses
// only two of its operations: init, which empties the population and keeps
// the population settings of the configuration, and create_solution, which
// reads the independent set marked in a graph's partition indices.

#include <vector>

#include "support/mis_config.h"
#include "graph/graph_access.h"

class population_mis {
 public:
  virtual ~population_mis() = default;

  void init(MISConfig& configuration, graph_access& graph);

  // Writes 1 into solution[v] for every vertex with partition index 1 and 0
  // for the others; returns the number of ones.
  unsigned int create_solution(graph_access& graph, NodeID* solution) const;

  unsigned int get_population_size() const { return population_size; }
  double get_extract_fraction() const { return extract_fraction; }
  bool is_empty() const { return population.empty(); }

 private:
  std::vector<std::vector<NodeID>> population;
  unsigned int population_size = 0;
  double extract_fraction = 0.0;
};
