// The clique cover search alone, as the interleaved strategy runs it: on
// the kernel, or on the graph before the reductions when its clique
// partition bounds the sets at least as tightly.
//
//   clique_cover_bench [--seconds S] <.gr files>...
//
// One line per instance: the graph searched and its vertices, the cliques
// of its partition and the seconds the partitions took, then "proved" (the
// bounds met), "ended" (the search ended without meeting them) or
// "undecided" after at most S seconds (default 60), with the seconds in
// all, the conflicts, the cores found, the units spent and the gap left
// between the best cover found and the lower bound. Every set found is
// checked to be independent.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/strategy/peeled_input.h"
#include "solver/clique_cover_method.h"
#include "solver/reduced_instance.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* outcome(method_state state, const best_known& best) {
  if (best.proven()) return "proved";
  return state == method_state::Running ? "undecided" : "ended";
}

// The best set known: of the graph, or of the kernel (0 in the set).
bool independent(const best_known& best, const std::vector<std::vector<int>>& graph,
                 const std::vector<std::vector<int>>& kernel) {
  for (size_t v = 0; v < graph.size() && !best.graph_set.empty(); ++v)
    for (int u : graph[v])
      if (best.graph_set[v] && best.graph_set[u]) return false;
  for (size_t v = 0; v < kernel.size() && !best.kernel_values.empty(); ++v)
    for (int u : kernel[v])
      if (best.kernel_values[v] == 0 && best.kernel_values[u] == 0) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 60;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else
      files.push_back(argv[i]);
  }
  std::printf("%-16s %-7s %8s %8s %9s %-10s %9s %10s %6s %12s %5s\n", "instance", "on", "vertices", "cliques",
              "partition", "outcome", "seconds", "conflicts", "cores", "units", "gap");
  for (const std::string& path : files) {
    std::vector<std::vector<int>> lists;
    if (!read_peeled_input(path, lists)) continue;
    const std::vector<std::vector<int>> whole = lists;
    const stop_token never;
    reduced_instance instance(lists, never);
    if (instance.kernel_vertices() == 0) continue;
    const auto clock = std::chrono::steady_clock::now();
    clique_cover_method method(instance, &whole);
    method.watch(never);
    best_known best;
    best.improve_kernel(instance.kernel_vertices(), std::vector<int>(instance.kernel_vertices(), 1));
    method_state state = method_state::Running;
    double partition_seconds = 0;
    // Slices of a thousand conflicts, until the answer or the limit.
    while (!best.proven() && seconds_since(clock) < seconds &&
           (state = method.run(1000, best)) == method_state::Running) {
      if (!method.partitioned()) partition_seconds = seconds_since(clock);
    }
    const double total = seconds_since(clock);
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gr") == 0) name.resize(name.size() - 3);
    const long long gap = static_cast<long long>(best.kernel_cover) - best.lower_bound;
    std::printf("%-16s %-7s %8d %8d %9.2f %-10s %9.2f %10lld %6d %12lld %5lld%s\n", name.c_str(),
                method.on_graph() ? "graph" : "kernel", method.searched_vertices(), method.cliques(),
                partition_seconds, outcome(state, best), total, method.conflicts(), method.cores(),
                method.effort_spent(), gap, independent(best, whole, instance.kernel()) ? "" : "  NOT INDEPENDENT");
    std::fflush(stdout);
  }
  return 0;
}
