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

// Peels the graph into `order`: the removal order of the vertices, with
// `position` of each and, for each removed vertex in turn, the neighbours
// still present when it went (caller's numbers) appended to `later` with
// their count in `later_count`. The peel reads each neighbour's slot anyway,
// so the later neighbours come at no extra random access.
void peel(const compact_graph& graph, degeneracy_order& result, std::vector<int>& later_count) {
  const int n = graph.node_count();
  std::vector<int>& order = result.vertex_at;
  std::vector<int>& position = result.position_of;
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
  order.assign(n, 0);
  position.assign(n, 0);
  {
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (int v = 0; v < n; ++v) {
      position[v] = fill[degree[v]]++;
      order[position[v]] = v;
    }
  }
  later_count.assign(n, 0);
  result.later.clear();
  result.later.reserve(graph.targets.size() / 2);
  for (int i = 0; i < n; ++i) {
    const int v = order[i];
    for (const int* w = graph.begin(v); w != graph.end(v); ++w) {
      const int u = *w;
      if (position[u] <= i) continue;
      result.later.push_back(u);
      ++later_count[i];
      if (degree[u] <= degree[v]) continue;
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
}

}  // namespace

degeneracy_order order_by_degeneracy(const compact_graph& graph) {
  const int n = graph.node_count();
  degeneracy_order result;
  std::vector<int> later_count;
  peel(graph, result, later_count);
  result.core.assign(n, 0);
  result.begin.assign(static_cast<size_t>(n) + 1, 0);
  int running = 0;
  for (int p = 0; p < n; ++p) {
    running = std::max(running, later_count[p]);
    result.core[p] = running;
    result.begin[p + 1] = result.begin[p] + later_count[p];
  }
  // The lists in positions, each sorted.
  for (int p = 0; p < n; ++p) {
    int* list = result.later.data() + result.begin[p];
    const int count = later_count[p];
    for (int i = 0; i < count; ++i) list[i] = result.position_of[list[i]];
    std::sort(list, list + count);
  }
  return result;
}
