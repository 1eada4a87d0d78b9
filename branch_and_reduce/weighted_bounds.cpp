#include "branch_and_reduce/weighted_bounds.h"

#include <algorithm>
#include <numeric>

namespace {

// Fills `clique_of` (a clique per vertex) and returns the bound.
int64_t cover_by_cliques(const std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                         std::vector<int>& clique_of, long long& work) {
  const int n = static_cast<int>(adj.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weights[a] > weights[b]; });

  clique_of.assign(n, -1);
  std::vector<int> clique_size;
  std::vector<int> seen;  // per clique: members among v's neighbours
  std::vector<int> touched;
  int64_t bound = 0;
  for (int v : order) {
    work += static_cast<long long>(adj[v].size());
    int chosen = -1;
    for (int u : adj[v]) {
      const int c = clique_of[u];
      if (c < 0) continue;
      if (seen[c]++ == 0) touched.push_back(c);
      // The largest clique v completes keeps the most room for later ones.
      if (seen[c] == clique_size[c] && (chosen < 0 || clique_size[c] > clique_size[chosen])) chosen = c;
    }
    for (int c : touched) seen[c] = 0;
    touched.clear();
    if (chosen < 0) {
      chosen = static_cast<int>(clique_size.size());
      clique_size.push_back(0);
      seen.push_back(0);
      bound += weights[v];
    }
    clique_of[v] = chosen;
    ++clique_size[chosen];
  }
  return bound;
}

}  // namespace

int64_t clique_cover_bound(const std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                           long long& work) {
  std::vector<int> clique_of;
  return cover_by_cliques(adj, weights, clique_of, work);
}

std::vector<std::vector<int>> weighted_clique_cover(const std::vector<std::vector<int>>& adj,
                                                    const vertex_weights& weights) {
  std::vector<int> clique_of;
  long long work = 0;
  cover_by_cliques(adj, weights, clique_of, work);
  std::vector<int> order(adj.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weights[a] > weights[b]; });
  std::vector<std::vector<int>> cliques;
  for (int v : order) {
    if (clique_of[v] >= static_cast<int>(cliques.size())) cliques.resize(clique_of[v] + 1);
    cliques[clique_of[v]].push_back(v);
  }
  return cliques;
}
