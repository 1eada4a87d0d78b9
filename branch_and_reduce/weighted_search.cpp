#include "branch_and_reduce/weighted_search.h"

#include <algorithm>
#include <numeric>

#include "branch_and_reduce/weighted_bounds.h"

namespace {

using lists = std::vector<std::vector<int>>;

// The subgraph on the vertices with `keep` set, renumbered in increasing
// order; `original[i]` is the vertex of the new vertex i.
void induced_subgraph(const lists& adj, const vertex_weights& weights, const std::vector<bool>& keep,
                      lists& sub, vertex_weights& sub_weights, std::vector<int>& original) {
  std::vector<int> renamed(adj.size(), -1);
  original.clear();
  for (int v = 0; v < static_cast<int>(adj.size()); ++v)
    if (keep[v]) {
      renamed[v] = static_cast<int>(original.size());
      original.push_back(v);
    }
  sub.assign(original.size(), {});
  sub_weights.resize(original.size());
  for (size_t i = 0; i < original.size(); ++i) {
    sub_weights[i] = weights[original[i]];
    for (int u : adj[original[i]])
      if (renamed[u] >= 0) sub[i].push_back(renamed[u]);
  }
}

lists connected_components(const lists& adj) {
  const int n = static_cast<int>(adj.size());
  std::vector<bool> seen(n, false);
  lists components;
  for (int s = 0; s < n; ++s) {
    if (seen[s]) continue;
    std::vector<int> component{s};
    seen[s] = true;
    for (size_t i = 0; i < component.size(); ++i)
      for (int u : adj[component[i]])
        if (!seen[u]) {
          seen[u] = true;
          component.push_back(u);
        }
    components.push_back(std::move(component));
  }
  return components;
}

// The vertex of largest degree, the heavier on a tie.
int branching_vertex(const lists& adj, const vertex_weights& weights) {
  int best = 0;
  for (int v = 1; v < static_cast<int>(adj.size()); ++v)
    if (adj[v].size() > adj[best].size() || (adj[v].size() == adj[best].size() && weights[v] > weights[best]))
      best = v;
  return best;
}

}  // namespace

weighted_branch_and_reduce::weighted_branch_and_reduce(const lists& adj, const vertex_weights& weights)
    : adj_(adj), weights_(weights) {}

bool weighted_branch_and_reduce::solve(int64_t lower, SearchBudget& budget) {
  budget_ = &budget;
  lists adj = adj_;
  int64_t value = 0;
  std::vector<bool> set;
  const bool found = reduce_and_solve(adj, weights_, lower, set, value);
  if (found) {
    best_set_ = std::move(set);
    best_weight_ = value;
  }
  return found;
}

int64_t weighted_branch_and_reduce::upper_bound(const lists& adj, const vertex_weights& weights) {
  long long work = 0;
  int64_t bound = std::accumulate(weights.begin(), weights.end(), int64_t(0));
  if (use_clique_cover_bound) bound = std::min(bound, clique_cover_bound(adj, weights, work));
  budget_->chargeNode(work);
  return bound;
}

bool weighted_branch_and_reduce::reduce_and_solve(lists& adj, const vertex_weights& weights, int64_t lower,
                                                  std::vector<bool>& set, int64_t& value) {
  if (budget_->mustStop()) return false;
  ++nodes_;
  const int n = static_cast<int>(adj.size());
  weighted_reducer reducer(adj, weights);
  reducer.reduce(rules);
  budget_->chargeNode(reducer.work());
  std::vector<int> kernel_to_graph;
  const lists kernel = reducer.kernel_lists(kernel_to_graph);
  const vertex_weights kernel_weights = reducer.kernel_weights(kernel_to_graph);
  const int64_t kernel_lower = lower - reducer.offset();

  if (depth_ == 0) {
    root_upper_bound_ = reducer.offset() + (kernel.empty() ? 0 : upper_bound(kernel, kernel_weights));
    if (reducer.lp_upper_bound() >= 0)
      root_upper_bound_ = std::min(root_upper_bound_, reducer.offset() + reducer.lp_upper_bound());
  }
  std::vector<bool> kernel_set;
  int64_t kernel_value = 0;
  ++depth_;
  const bool found = kernel.empty() ? kernel_lower < 0
                                    : solve_kernel(kernel, kernel_weights, kernel_lower,
                                                   reducer.lp_upper_bound(), kernel_set, kernel_value);
  --depth_;
  if (!found) return false;
  set.assign(n, false);
  for (size_t i = 0; i < kernel_set.size(); ++i) set[kernel_to_graph[i]] = kernel_set[i];
  reducer.lift(set);
  value = kernel_value + reducer.offset();
  return true;
}

bool weighted_branch_and_reduce::solve_kernel(const lists& adj, const vertex_weights& weights, int64_t lower,
                                              int64_t lp_bound, std::vector<bool>& set, int64_t& value) {
  const lists components = connected_components(adj);
  if (components.size() > 1) return solve_components(adj, weights, components, lower, set, value);
  int64_t upper = upper_bound(adj, weights);
  if (lp_bound >= 0) upper = std::min(upper, lp_bound);
  return branch(adj, weights, lower, upper, set, value);
}

bool weighted_branch_and_reduce::solve_components(const lists& adj, const vertex_weights& weights,
                                                  const lists& components, int64_t lower,
                                                  std::vector<bool>& set, int64_t& value) {
  struct part {
    lists adj;
    vertex_weights weights;
    std::vector<int> original;
    int64_t upper;
  };
  std::vector<part> parts(components.size());
  int64_t rest_upper = 0;
  for (size_t c = 0; c < components.size(); ++c) {
    std::vector<bool> keep(adj.size(), false);
    for (int v : components[c]) keep[v] = true;
    induced_subgraph(adj, weights, keep, parts[c].adj, parts[c].weights, parts[c].original);
    parts[c].upper = upper_bound(parts[c].adj, parts[c].weights);
    rest_upper += parts[c].upper;
  }
  if (rest_upper <= lower) return false;
  // Small components first: they are solved fast and make the thresholds
  // of the large ones tighter.
  std::sort(parts.begin(), parts.end(), [](const part& a, const part& b) { return a.adj.size() < b.adj.size(); });
  set.assign(adj.size(), false);
  int64_t known = 0;
  for (part& p : parts) {
    rest_upper -= p.upper;
    // Worth solving only if heavier than this; anything lighter leaves the
    // whole node below its threshold.
    const int64_t need = std::max<int64_t>(lower - known - rest_upper, -1);
    std::vector<bool> part_set;
    int64_t part_value = 0;
    if (!branch(p.adj, p.weights, need, p.upper, part_set, part_value)) return false;
    known += part_value;
    for (size_t i = 0; i < part_set.size(); ++i) set[p.original[i]] = part_set[i];
  }
  value = known;
  return known > lower;
}

bool weighted_branch_and_reduce::branch(const lists& adj, const vertex_weights& weights, int64_t lower,
                                        int64_t upper, std::vector<bool>& set, int64_t& value) {
  if (upper <= lower) return false;
  const int v = branching_vertex(adj, weights);
  bool found = false;
  for (int take = 1; take >= 0; --take) {
    std::vector<bool> keep(adj.size(), true);
    keep[v] = false;
    if (take)
      for (int u : adj[v]) keep[u] = false;
    const int64_t gained = take ? weights[v] : 0;
    lists child;
    vertex_weights child_weights;
    std::vector<int> original;
    induced_subgraph(adj, weights, keep, child, child_weights, original);
    std::vector<bool> child_set;
    int64_t child_value = 0;
    if (reduce_and_solve(child, child_weights, lower - gained, child_set, child_value)) {
      found = true;
      lower = child_value + gained;
      set.assign(adj.size(), false);
      set[v] = take;
      for (size_t i = 0; i < child_set.size(); ++i) set[original[i]] = child_set[i];
    }
    if (budget_->stopped()) return false;
    if (lower >= upper) break;
  }
  value = lower;
  return found;
}
