// Prints, for each PACE graph given, the kernel the whole-graph reductions
// leave and the lower bounds on its covers that need no search: half its
// vertices (the LP's) and the odd cycle packing's, with the seconds each
// took and the packing's make-up.
//
//   kernel_bounds FILE...

#include <cstdio>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "solver/odd_cycle_packing.h"
#include "solver/reduced_instance.h"
#include "support/timer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kernel_bounds FILE...\n");
    return 2;
  }
  std::printf("%-28s %8s %9s %9s %9s %7s %8s %8s\n", "graph", "kernel", "lp", "packing", "gain", "cycles",
              "red_s", "pack_s");
  for (int i = 1; i < argc; ++i) {
    AdjacencyLists adj;
    if (!parsePaceGraphFile(argv[i], adj)) {
      std::fprintf(stderr, "kernel_bounds: cannot read %s\n", argv[i]);
      return 1;
    }
    stop_token stop;
    const double start = timer::now();
    reduced_instance instance(adj, stop);
    const double reduced = timer::now();
    const odd_cycle_packing packing = pack_odd_cycles(instance.kernel());
    const double packed = timer::now();
    const int lp = (instance.kernel_vertices() + 1) / 2;
    std::string name = argv[i];
    name = name.substr(name.find_last_of('/') + 1);
    std::printf("%-28s %8d %9d %9d %9d %7zu %8.3f %8.3f\n", name.c_str(), instance.kernel_vertices(), lp,
                packing.bound(), packing.bound() - lp, packing.cycles.size(), reduced - start, packed - reduced);
    std::printf("%-28s %8s %9d %9d   (as covers of the whole graph)\n", "", "",
                instance.graph_vertices() - instance.set_size_of_kernel_cover(lp),
                instance.graph_vertices() - instance.set_size_of_kernel_cover(packing.bound()));
  }
  return 0;
}
