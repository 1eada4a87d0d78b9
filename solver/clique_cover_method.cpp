#include "solver/clique_cover_method.h"

#include <algorithm>

#include "solver/clique_partition.h"

namespace {

// The graph is searched when it is given, differs from the kernel, and its
// partition bounds the sets of the graph at least as tightly as the
// kernel's does. Computes the partition of the searched graph into
// `cliques` and the lower bound of both into `fewest_in_cover`.
bool search_on_graph(const reduced_instance& instance, const std::vector<std::vector<int>>* graph,
                     std::vector<std::vector<int>>& cliques, int& fewest_in_cover, const stop_token& stop) {
  cliques = greedy_clique_partition(instance.kernel(), &stop);
  const int kernel_bound = instance.kernel_vertices() - static_cast<int>(cliques.size());
  fewest_in_cover = kernel_bound;
  if (!graph || static_cast<int>(graph->size()) == instance.kernel_vertices()) return false;
  std::vector<std::vector<int>> graph_cliques = greedy_clique_partition(*graph, &stop);
  const int graph_bound = instance.kernel_cover_of_set_size(static_cast<int>(graph_cliques.size()));
  fewest_in_cover = std::max(kernel_bound, graph_bound);
  if (graph_bound < kernel_bound) return false;
  cliques = std::move(graph_cliques);
  return true;
}

}  // namespace

clique_cover_method::clique_cover_method(const reduced_instance& instance,
                                         const std::vector<std::vector<int>>* graph, const stop_token& stop)
    : instance_(instance),
      on_graph_(search_on_graph(instance, graph, cliques_, fewest_in_cover_, stop)),
      lists_(on_graph_ ? *graph : instance.kernel()),
      search_(lists_, cliques_) {
  watch(stop);
}

int clique_cover_method::kernel_cover_of(int set_size) const {
  return on_graph_ ? instance_.kernel_cover_of_set_size(set_size) : instance_.kernel_vertices() - set_size;
}

method_state clique_cover_method::run(long long effort, best_known& best) {
  // A stop may have cut the partition short: its bound would be wrong.
  if (stop_requested()) return method_state::Stopped;
  best.raise_lower_bound(fewest_in_cover_);
  if (best.proven()) return method_state::Proven;
  search_.stop = stop_;
  switch (search_.run(effort)) {
    case transversal_search::outcome::found:
      return take_set(best);
    case transversal_search::outcome::impossible:
      // Every independent set misses a clique.
      best.raise_lower_bound(kernel_cover_of(static_cast<int>(cliques_.size()) - 1));
      return best.proven() ? method_state::Proven : method_state::Stopped;
    case transversal_search::outcome::undecided:
      break;
  }
  return method_state::Running;
}

// The set meets the bound of the partition, so it is maximum.
method_state clique_cover_method::take_set(best_known& best) const {
  const std::vector<int>& set = search_.set();
  const int cover = kernel_cover_of(static_cast<int>(set.size()));
  if (cover < best.kernel_cover) {
    if (on_graph_) {
      std::vector<bool> flags(lists_.size(), false);
      for (int v : set) flags[v] = true;
      best.improve_graph(cover, std::move(flags));
    } else {
      std::vector<int> values(lists_.size(), 1);
      for (int v : set) values[v] = 0;
      best.improve_kernel(cover, std::move(values));
    }
  }
  best.raise_lower_bound(best.kernel_cover);
  return method_state::Proven;
}
