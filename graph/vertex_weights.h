#pragma once

// Vertex weights of a weighted problem: one non-negative 64-bit integer a
// vertex, vertices numbered from 0, and a total that fits in int64_t (the
// reader refuses anything else). An empty vector means the graph carries
// no weights: every vertex counts 1, and the unweighted solver runs.

#include <cstddef>
#include <cstdint>
#include <vector>

using vertex_weights = std::vector<int64_t>;

// The weight of the vertices whose entry is `member` (true: the set,
// false: the cover).
inline int64_t weight_of(const vertex_weights& weights, const std::vector<bool>& flags, bool member) {
  int64_t total = 0;
  for (size_t v = 0; v < flags.size(); ++v)
    if (flags[v] == member) total += weights[v];
  return total;
}
