/*
 * Finds a maximum-weight independent set by recursion: reduce_and_solve shrinks a graph to its
 * kernel, solve_kernel bounds or splits it, and branch fixes one vertex and calls reduce_and_solve
 * on what remains. Thresholds go down and sets come back up, with weight already secured
 * subtracted on the way down and added on the way up. After a false return, set and value carry no
 * answer. The whole recursion shares the budget, which solve must set first.
 */
#include "branch_and_reduce/weighted_search.h"

#include <algorithm>
#include <numeric>

#include "branch_and_reduce/weighted_bounds.h"

namespace {

using lists = std::vector<std::vector<int>>;

// The subgraph on the vertices with `keep` set, renumbered in increasing
// order, with the flows on its arcs; `original[i]` is the vertex of the
// new vertex i.
template <class Graph>
void induced_subgraph(const Graph& g, const std::vector<bool>& keep, Graph& sub, std::vector<int>& original) {
  std::vector<int> renamed(g.adj.size(), -1);
  original.clear();
  for (int v = 0; v < static_cast<int>(g.adj.size()); ++v)
    if (keep[v]) {
      renamed[v] = static_cast<int>(original.size());
      original.push_back(v);
    }
  const bool with_flows = !g.flows.empty();
  sub.adj.assign(original.size(), {});
  sub.weights.resize(original.size());
  sub.flows.assign(with_flows ? original.size() : 0, {});
  // New numbers rise with the old ones, so sorted lists stay sorted. Each flow entry is copied
  // together with its arc, which keeps flows aligned with adj.
  for (size_t i = 0; i < original.size(); ++i) {
    const int v = original[i];
    sub.weights[i] = g.weights[v];
    for (size_t j = 0; j < g.adj[v].size(); ++j) {
      const int u = g.adj[v][j];
      if (renamed[u] < 0) continue;
      sub.adj[i].push_back(renamed[u]);
      if (with_flows) sub.flows[i].push_back(g.flows[v][j]);
    }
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
    // The component doubles as the breadth-first queue. It grows during the loop, hence the index,
    // and marking a vertex when it is pushed keeps it from entering twice.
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
  // Starting from vertex 0 assumes a graph that is not empty; empty kernels are answered in
  // reduce_and_solve and do not get here.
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
  // The root is a copy because reduce_and_solve empties the lists it is given, and adj_ must
  // survive for another call.
  node_graph root{adj_, weights_, {}};
  int64_t value = 0;
  std::vector<bool> set;
  const bool found = reduce_and_solve(root, lower, set, value);
  if (found) {
    best_set_ = std::move(set);
    best_weight_ = value;
  }
  return found;
}

int64_t weighted_branch_and_reduce::upper_bound(const lists& adj, const vertex_weights& weights) {
  long long work = 0;
  // With no negative weights, the plain sum bounds every set, so the result holds even with the
  // clique cover turned off.
  int64_t bound = std::accumulate(weights.begin(), weights.end(), int64_t(0));
  if (use_clique_cover_bound) bound = std::min(bound, clique_cover_bound(adj, weights, work));
  budget_->chargeNode(work);
  return bound;
}

bool weighted_branch_and_reduce::reduce_and_solve(node_graph& graph, int64_t lower, std::vector<bool>& set,
                                                  int64_t& value) {
  if (budget_->mustStop()) return false;
  ++nodes_;
  // Taken now, as the reducer swaps the lists out of graph.
  const int n = static_cast<int>(graph.adj.size());
  weighted_reducer reducer(graph.adj, graph.weights, std::move(graph.flows));
  reducer.stop = stop;
  reducer.reduce(rules);
  budget_->chargeNode(reducer.work());
  std::vector<int> kernel_to_graph;
  node_graph kernel;
  kernel.adj = reducer.kernel_lists(kernel_to_graph);
  kernel.weights = reducer.kernel_weights(kernel_to_graph);
  kernel.flows = reducer.kernel_flows(kernel_to_graph);
  // The offset is already won, so the kernel has to beat only the remainder. With lower 10 and
  // offset 12 this is -2, and an empty kernel succeeds with value 12.
  const int64_t kernel_lower = lower - reducer.offset();
  if (depth_ == 0) {
    root_upper_bound_ = reducer.offset() + (kernel.adj.empty() ? 0 : upper_bound(kernel.adj, kernel.weights));
    if (reducer.lp_upper_bound() >= 0)
      root_upper_bound_ = std::min(root_upper_bound_, reducer.offset() + reducer.lp_upper_bound());
  }
  std::vector<bool> kernel_set;
  int64_t kernel_value = 0;
  // solve_kernel can re-enter this function; the depth keeps inner nodes from overwriting the root
  // bound, and it is restored before either return.
  ++depth_;
  const bool found = kernel.adj.empty()
                         ? kernel_lower < 0
                         : solve_kernel(kernel, kernel_lower, reducer.lp_upper_bound(), kernel_set, kernel_value);
  --depth_;
  if (!found) return false;
  set.assign(n, false);
  for (size_t i = 0; i < kernel_set.size(); ++i) set[kernel_to_graph[i]] = kernel_set[i];
  reducer.lift(set);
  value = kernel_value + reducer.offset();
  return true;
}

bool weighted_branch_and_reduce::solve_kernel(const node_graph& kernel, int64_t lower, int64_t lp_bound,
                                              std::vector<bool>& set, int64_t& value) {
  const lists components = connected_components(kernel.adj);
  // The LP bound covers the kernel as a whole, so it is not handed on to single components.
  if (components.size() > 1) return solve_components(kernel, components, lower, set, value);
  int64_t upper = upper_bound(kernel.adj, kernel.weights);
  if (lp_bound >= 0) upper = std::min(upper, lp_bound);
  // The costlier bound only where the cheap ones do not prune.
  if (upper > lower && use_clique_lp_bound) {
    long long work = 0;
    upper = std::min(upper, clique_lp_bound(kernel.adj, kernel.weights, kernel.flows, work, stop));
    budget_->chargeNode(work);
  }
  return branch(kernel, lower, upper, set, value);
}

bool weighted_branch_and_reduce::solve_components(const node_graph& kernel, const lists& components,
                                                  int64_t lower, std::vector<bool>& set, int64_t& value) {
  struct part {
    node_graph graph;
    std::vector<int> original;
    int64_t upper;
  };
  std::vector<part> parts(components.size());
  int64_t rest_upper = 0;
  for (size_t c = 0; c < components.size(); ++c) {
    std::vector<bool> keep(kernel.adj.size(), false);
    for (int v : components[c]) keep[v] = true;
    induced_subgraph(kernel, keep, parts[c].graph, parts[c].original);
    parts[c].upper = upper_bound(parts[c].graph.adj, parts[c].graph.weights);
    rest_upper += parts[c].upper;
  }
  if (rest_upper <= lower) return false;
  // Small components first: they are solved fast and make the thresholds
  // of the large ones tighter.
  std::sort(parts.begin(), parts.end(),
            [](const part& a, const part& b) { return a.graph.adj.size() < b.graph.adj.size(); });
  set.assign(kernel.adj.size(), false);
  int64_t known = 0;
  for (part& p : parts) {
    // From here rest_upper covers only the parts still to come. With lower 10 and bounds 4 and 9,
    // the first part must beat 10 - 0 - 9 = 1; if it yields 3, the second must beat 10 - 3 - 0 =
    // 7. The floor of -1 lets a part of weight 0 count as found.
    rest_upper -= p.upper;
    // Worth solving only if heavier than this; anything lighter leaves the
    // whole node below its threshold.
    const int64_t need = std::max<int64_t>(lower - known - rest_upper, -1);
    std::vector<bool> part_set;
    int64_t part_value = 0;
    // The kernel was reduced as a whole just before, so each part goes straight to branching.
    if (!branch(p.graph, need, p.upper, part_set, part_value)) return false;
    known += part_value;
    for (size_t i = 0; i < part_set.size(); ++i) set[p.original[i]] = part_set[i];
  }
  value = known;
  return known > lower;
}

// Tries v in the set, then out of it, raising lower to the weight found so that the second child
// must be strictly heavier. With lower 10, upper 15 and a v of weight 4, the first child must beat
// 6; if it returns 9, lower becomes 13 and the second must beat 13. Both children lose v, so the
// recursion ends.
bool weighted_branch_and_reduce::branch(const node_graph& graph, int64_t lower, int64_t upper,
                                        std::vector<bool>& set, int64_t& value) {
  if (upper <= lower) return false;
  const int v = branching_vertex(graph.adj, graph.weights);
  bool found = false;
  for (int take = 1; take >= 0; --take) {
    std::vector<bool> keep(graph.adj.size(), true);
    keep[v] = false;
    if (take)
      for (int u : graph.adj[v]) keep[u] = false;
    const int64_t gained = take ? graph.weights[v] : 0;
    node_graph child;
    std::vector<int> original;
    induced_subgraph(graph, keep, child, original);
    std::vector<bool> child_set;
    int64_t child_value = 0;
    if (reduce_and_solve(child, lower - gained, child_set, child_value)) {
      found = true;
      lower = child_value + gained;
      set.assign(graph.adj.size(), false);
      set[v] = take;
      for (size_t i = 0; i < child_set.size(); ++i) set[original[i]] = child_set[i];
    }
    // A stop may leave part of the tree unsearched, so a set already found is not proven maximum
    // and is given up.
    if (budget_->stopped()) return false;
    // No set of this graph exceeds upper, so once lower reaches it the other child cannot improve
    // the answer.
    if (lower >= upper) break;
  }
  value = lower;
  return found;
}
