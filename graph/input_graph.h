#pragma once

// A graph as a reader hands it over: the compressed graph on the vertices
// that the input mentions, and how the input names them.
//
// Vertices that occur in no edge cost nothing: when the header announces
// far more vertices than the edges touch, only the touched ones are stored,
// densely numbered in the order of their names, and the others are known
// only by their count. They are isolated, so they are in every maximum
// independent set and in no minimum cover.

#include <vector>

#include "graph/compact_graph.h"

struct input_graph {
  compact_graph graph;
  // All vertices of the input, those that are not in `graph` included.
  long long vertex_count = 0;
  // Names (the numbers the input uses) of the vertices of `graph`, in
  // ascending order; empty when `graph` holds all vertex_count vertices and
  // vertex v is named v + name_base.
  std::vector<long long> names;
  // Numbered formats (PACE, DIMACS, METIS) name their vertices
  // name_base .. name_base + vertex_count - 1; every name in that range
  // that `names` leaves out is an isolated vertex. Edge lists name only
  // the vertices in `graph`.
  long long name_base = 1;
  // One weight per vertex of `graph`, when the input gives vertex weights
  // (vertices it gives none have weight 1); empty otherwise.
  std::vector<long long> weights;

  long long name(int v) const { return names.empty() ? v + name_base : names[v]; }
  bool all_vertices_stored() const { return graph.node_count() == vertex_count; }
};
