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

int64_t clique_lp_bound(const std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                        const edge_flows& flows, long long& work, const stop_token* stop) {
  const int n = static_cast<int>(adj.size());
  vertex_weights residual = weights;
  std::vector<int> mark(n, -1);
  int64_t taken = 0;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weights[a] > weights[b]; });
  for (int v : order) {
    // Cliques through v among vertices with weight left, grown greedily,
    // until v has none left or no clique of three is there.
    while (residual[v] > 0) {
      std::vector<int> clique{v};
      std::vector<int> candidates;
      for (int u : adj[v])
        if (residual[u] > 0) candidates.push_back(u);
      while (!candidates.empty()) {
        // The candidate with the most weight left joins; the candidates
        // keep its neighbours.
        int best = candidates[0];
        for (int u : candidates)
          if (residual[u] > residual[best]) best = u;
        clique.push_back(best);
        for (int x : adj[best]) mark[x] = best;
        work += static_cast<long long>(adj[best].size());
        std::vector<int> next;
        for (int u : candidates)
          if (u != best && mark[u] == best) next.push_back(u);
        candidates.swap(next);
      }
      if (clique.size() < 3) break;
      int64_t least = residual[clique[0]];
      for (int u : clique) least = std::min(least, residual[u]);
      for (int u : clique) residual[u] -= least;
      taken += least;
    }
  }
  // The LP on what is left: its reductions decide what they can, and the
  // rest is bounded by the LP's value.
  std::vector<std::vector<int>> lists = adj;
  weighted_reducer lp(lists, residual, flows);
  lp.stop = stop;
  lp.reduce(weighted_rules{false, false, false, false, true});
  work += lp.work();
  if (lp.lp_upper_bound() >= 0) return taken + lp.offset() + lp.lp_upper_bound();
  // Stopped before the LP was done: the weight left bounds the rest.
  return taken + std::accumulate(residual.begin(), residual.end(), int64_t(0));
}
