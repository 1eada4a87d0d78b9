// Degeneracy ordering by bucket peeling: the vertices stand in one array
// sorted by remaining degree, with the first slot of each degree known, so
// removing a vertex lowers each later neighbour's degree by one swap with
// the first vertex of its bucket. The ordering is the array itself; the
// remaining degree at removal, kept as a running maximum, is the core
// number.

#include "clique/degeneracy_order.h"

#include <algorithm>

int degeneracy_order::first_with_core(int k) const {
  return static_cast<int>(std::lower_bound(core.begin(), core.end(), k) - core.begin());
}

bool degeneracy_order::adjacent(int p, int q) const {
  if (p > q) std::swap(p, q);
  return std::binary_search(later_begin(p), later_end(p), q);
}

namespace {

// Removal order of the vertices; `position` receives each vertex's slot.
std::vector<int> peel(const compact_graph& graph, std::vector<int>& position) {
  const int n = graph.node_count();
  std::vector<int> degree(n);
  int most = 0;
  for (int v = 0; v < n; ++v) {
    degree[v] = static_cast<int>(graph.degree(v));
    most = std::max(most, degree[v]);
  }
  // first[d]: first slot of the vertices of remaining degree d.
  std::vector<int> first(most + 2, 0);
  for (int v = 0; v < n; ++v) ++first[degree[v] + 1];
  for (int d = 1; d <= most + 1; ++d) first[d] += first[d - 1];
  std::vector<int> order(n);
  position.assign(n, 0);
  {
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (int v = 0; v < n; ++v) {
      position[v] = fill[degree[v]]++;
      order[position[v]] = v;
    }
  }
  for (int i = 0; i < n; ++i) {
    const int v = order[i];
    for (const int* w = graph.begin(v); w != graph.end(v); ++w) {
      const int u = *w;
      if (position[u] <= i || degree[u] <= degree[v]) continue;
      // u moves to the front of its bucket, which then starts one later.
      const int du = degree[u];
      const int front = std::max(first[du], i + 1);
      const int x = order[front];
      std::swap(order[front], order[position[u]]);
      position[x] = position[u];
      position[u] = front;
      first[du] = front + 1;
      --degree[u];
    }
  }
  return order;
}

}  // namespace

degeneracy_order order_by_degeneracy(const compact_graph& graph) {
  const int n = graph.node_count();
  degeneracy_order result;
  result.vertex_at = peel(graph, result.position_of);
  const std::vector<int>& position = result.position_of;

  result.core.assign(n, 0);
  result.begin.assign(static_cast<size_t>(n) + 1, 0);
  int running = 0;
  for (int p = 0; p < n; ++p) {
    const int v = result.vertex_at[p];
    int later = 0;
    for (const int* w = graph.begin(v); w != graph.end(v); ++w) later += position[*w] > p;
    running = std::max(running, later);
    result.core[p] = running;
    result.begin[p + 1] = result.begin[p] + later;
  }
  // Walking the positions upwards appends each one to the lists of its
  // earlier neighbours, so every list comes out sorted.
  result.later.resize(result.begin[n]);
  std::vector<size_t> fill(result.begin.begin(), result.begin.end() - 1);
  for (int q = 0; q < n; ++q) {
    const int v = result.vertex_at[q];
    for (const int* w = graph.begin(v); w != graph.end(v); ++w) {
      const int p = position[*w];
      if (p < q) result.later[fill[p]++] = q;
    }
  }
  return result;
}
