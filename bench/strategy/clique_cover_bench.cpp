// The clique cover search alone, as the interleaved strategy runs it: on
// the kernel, or on the graph before the reductions when its clique
// partition bounds the sets at least as tightly.
//
//   clique_cover_bench [--seconds S] <.gr files>...
//
// One line per instance: the graph searched and its vertices, the cliques
// of its partition, then "proved" (a set with a vertex in every clique, so
// a maximum one), "stopped" (there is none) or "undecided" after at most S
// seconds (default 60), with the seconds, conflicts and units spent.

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

const char* state_name(method_state state) {
  switch (state) {
    case method_state::Proven: return "proved";
    case method_state::Stopped: return "stopped";
    case method_state::Running: break;
  }
  return "undecided";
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
  std::printf("%-16s %-7s %8s %8s %-10s %9s %10s %14s\n", "instance", "on", "vertices", "cliques", "outcome",
              "seconds", "conflicts", "units");
  for (const std::string& path : files) {
    std::vector<std::vector<int>> lists;
    if (!read_peeled_input(path, lists)) continue;
    const std::vector<std::vector<int>> whole = lists;
    const stop_token never;
    reduced_instance instance(lists, never);
    if (instance.kernel_vertices() == 0) continue;
    const auto clock = std::chrono::steady_clock::now();
    clique_cover_method method(instance, &whole, never);
    best_known best;
    best.improve_kernel(instance.kernel_vertices(), std::vector<int>(instance.kernel_vertices(), 1));
    method_state state;
    // Slices of about a tenth of a second, until the answer or the limit.
    while ((state = method.run(20000000, best)) == method_state::Running && seconds_since(clock) < seconds) {
    }
    const bool on_graph = std::string(method.name()).find("graph") != std::string::npos;
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gr") == 0) name.resize(name.size() - 3);
    std::printf("%-16s %-7s %8zu %8d %-10s %9.2f %10lld %14lld\n", name.c_str(), on_graph ? "graph" : "kernel",
                on_graph ? whole.size() : instance.kernel().size(), method.cliques(), state_name(state),
                seconds_since(clock), method.conflicts(), method.effort_spent());
    std::fflush(stdout);
  }
  return 0;
}
