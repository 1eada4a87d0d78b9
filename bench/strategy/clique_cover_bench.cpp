// The clique cover search alone, on the kernels the interleaved strategy
// hands it: the size of the greedy clique partition against the kernel's
// independent sets, and how long the search takes to find a set with a
// vertex in every clique (or to show there is none).
//
//   clique_cover_bench [--seconds S] <.gr files>...
//
// One line per instance: kernel vertices, cliques of the partition, then
// "found", "impossible" or "undecided" after at most S seconds (default
// 60), with the seconds, conflicts and units of work spent.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "solver/clique_partition.h"
#include "solver/low_degree_peel.h"
#include "solver/reduced_instance.h"
#include "solver/transversal_search.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* outcome_name(transversal_search::outcome outcome) {
  switch (outcome) {
    case transversal_search::outcome::found: return "found";
    case transversal_search::outcome::impossible: return "impossible";
    case transversal_search::outcome::undecided: break;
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
  std::printf("%-16s %8s %8s %-10s %9s %10s %14s\n", "instance", "kernel", "cliques", "outcome", "seconds",
              "conflicts", "units");
  for (const std::string& path : files) {
    std::vector<std::vector<int>> adj;
    if (!parsePaceGraphFile(path, adj)) {
      std::printf("%s: cannot read\n", path.c_str());
      continue;
    }
    const compact_graph input = compact_graph::from_lists(adj);
    const peel_remainder rest = remainder_of(input, peel_low_degree(input));
    std::vector<std::vector<int>> lists = remainder_lists(input, rest);
    reduced_instance instance(lists);
    const auto clock = std::chrono::steady_clock::now();
    const std::vector<std::vector<int>> cliques = greedy_clique_partition(instance.kernel());
    transversal_search search(instance.kernel(), cliques);
    transversal_search::outcome outcome;
    // Slices of about a tenth of a second, until the answer or the limit.
    while ((outcome = search.run(20000000)) == transversal_search::outcome::undecided &&
           seconds_since(clock) < seconds) {
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gr") == 0) name.resize(name.size() - 3);
    std::printf("%-16s %8d %8zu %-10s %9.2f %10lld %14lld\n", name.c_str(), instance.kernel_vertices(),
                cliques.size(), outcome_name(outcome), seconds_since(clock), search.conflicts(),
                search.effort_spent());
    std::fflush(stdout);
  }
  return 0;
}
