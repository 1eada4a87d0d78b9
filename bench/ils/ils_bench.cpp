// Runs the iterated local search on every PACE instance of a folder and
// compares the independent set found with the optimum given by the folder's
// optimum.tsv (vertex count minus the minimum cover size). Every answer is
// checked for independence and maximality before it is reported.
//
//   ils_bench PACE_DIR [iterations] [seconds_per_instance] [max_edges]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/mis_config.h"
#include "app/pace_io.h"
#include "graph/adjacency.h"
#include "support/timer.h"
#include "graph/graph_access.h"
#include "ils/ils.h"

namespace {

using AdjList = std::vector<std::vector<int>>;

// Loads the table of known optima once, then takes its rows in order: each graph is read,
// converted to a graph_access and searched, and the answer is read back from the partition indices
// the search leaves in that same object. Answers that pass the check enter the totals; skipped,
// unreadable and invalid instances do not. Only an invalid answer makes the exit status 1 once the
// loop has started.
struct Instance {
  std::string name;
  long n = 0;
  long m = 0;
  long cover = 0;
};

// Reads with the program's own reader, so the lists are sorted and simple.
bool read_pace(const std::string& path, AdjList& adj) { return parsePaceGraphFile(path, adj); }


// Independent and maximal; returns the set size, or -1 on a fault.
long checked_size(const AdjList& adj, const graph_access& g) {
  // Membership means partition index 1, tested against the input lists. On the path 0-1-2, the set
  // {1} gives 1, while {0} gives -1 because vertex 2 is outside and has no neighbour inside. A
  // graph without vertices gives 0.
  long size = 0;
  for (size_t v = 0; v < adj.size(); ++v) {
    const bool in = g.partition_index(static_cast<NodeID>(v)) == 1;
    bool blocked = false;
    for (int u : adj[v]) {
      const bool other = g.partition_index(static_cast<NodeID>(u)) == 1;
      if (in && other) return -1;
      blocked = blocked || other;
    }
    if (!in && !blocked) return -1;
    if (in) ++size;
  }
  return size;
}

// A file that cannot be opened gives an empty table, which main reports as having no instances.
std::vector<Instance> read_table(const std::string& dir) {
  std::vector<Instance> table;
  std::ifstream in(dir + "/optimum.tsv");
  std::string line;
  // The first line is dropped unread as the header, so a table without one would lose its first
  // instance.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Instance inst;
    if (fields >> inst.name >> inst.n >> inst.m >> inst.cover) table.push_back(inst);
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PACE_DIR [iterations] [seconds_per_instance] [max_edges]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const unsigned int iterations = argc > 2 ? static_cast<unsigned int>(std::atol(argv[2])) : 15000;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 30.0;
  const long max_edges = argc > 4 ? std::atol(argv[4]) : 1000000;

  const std::vector<Instance> table = read_table(dir);
  if (table.empty()) {
    std::fprintf(stderr, "%s/optimum.tsv: no instances\n", dir.c_str());
    return 2;
  }

  std::printf("%-14s %8s %8s %8s %8s %6s %8s %9s\n", "instance", "n", "m", "found", "optimum", "gap", "gap%",
              "seconds");
  long total_found = 0, total_optimum = 0, exact = 0, run = 0, faults = 0;
  double total_seconds = 0;
  for (const Instance& inst : table) {
    // Uses the edge count from the table, so an oversized graph is skipped before its file is
    // opened.
    if (inst.m > max_edges) {
      std::printf("%-14s %8ld %8ld   skipped (more than %ld edges)\n", inst.name.c_str(), inst.n, inst.m, max_edges);
      continue;
    }
    AdjList adj;
    if (!read_pace(dir + "/" + inst.name + ".gr", adj)) {
      std::printf("%-14s   cannot read\n", inst.name.c_str());
      continue;
    }
    graph_access g;
    build_graph_access(adj, g);
    MISConfig config;
    config.time_limit = seconds;
    ils search;
    // Created after reading and conversion, which therefore stay out of the reported seconds.
    timer clock;
    search.perform_ils(config, g, iterations);
    const double elapsed = clock.elapsed();

    const long found = checked_size(adj, g);
    // With n = 10 and a cover of 6 the optimum is 4; finding 3 then prints gap 1 and 25.000%.
    const long optimum = inst.n - inst.cover;
    if (found < 0) {
      std::printf("%-14s   INVALID answer (not a maximal independent set)\n", inst.name.c_str());
      ++faults;
      continue;
    }
    const long gap = optimum - found;
    std::printf("%-14s %8ld %8ld %8ld %8ld %6ld %7.3f%% %9.3f\n", inst.name.c_str(), inst.n, inst.m, found, optimum,
                gap, optimum ? 100.0 * gap / optimum : 0.0, elapsed);
    std::fflush(stdout);
    total_found += found;
    total_optimum += optimum;
    exact += gap == 0;
    ++run;
    total_seconds += elapsed;
  }
  // The overall gap is weighted by set size: 3 of 4 and 96 of 96 give 1%, not the 12.5% mean of
  // the rows.
  std::printf("instances %ld, optimum reached %ld, total found %ld of %ld (gap %.3f%%), %.1f s, invalid %ld\n", run,
              exact, total_found, total_optimum,
              total_optimum ? 100.0 * (total_optimum - total_found) / total_optimum : 0.0, total_seconds, faults);
  return faults == 0 ? 0 : 1;
}
