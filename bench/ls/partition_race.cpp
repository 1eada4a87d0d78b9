// Times the partition local search alone: for each graph, the greedy
// clique partition of the whole graph (as the solver builds it for the
// kernel), then one search per seed, run in chunks of steps until its set
// meets every clique or the time is up. Prints per instance and seed the
// seconds and steps to a set meeting every clique, and per instance the
// number solved and the median time (unsolved runs count as unfinished):
//
//   partition_race [--seconds T] [--steps N] [--seeds S | --seeds A,B,...] FILE...
//
// A run ends after T seconds, or N steps with `--steps`, whichever comes
// first. `--seeds S` runs seeds 1..S (default 10). Every set found is checked to be
// independent before it is reported.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ls/race_input.h"
#include "solver/clique_partition.h"
#include "solver/partition_search.h"
#include "support/timer.h"

namespace {

struct race_options {
  double seconds = 30;
  long long steps = 0;  // a budget in steps as well, when positive
  std::vector<uint32_t> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::vector<std::string> files;
};

struct outcome {
  bool solved = false;
  bool valid = true;
  double seconds = 0;
  long long steps = 0;
};

bool independent(const AdjacencyLists& adj, const std::vector<int>& set) {
  std::vector<char> in_set(adj.size(), 0);
  for (int v : set) in_set[v] = 1;
  for (int v : set)
    for (int u : adj[v])
      if (in_set[u]) return false;
  return true;
}

const long long kChunkSteps = 1 << 16;

outcome race(const AdjacencyLists& adj, const std::vector<std::vector<int>>& cliques, uint32_t seed,
             double seconds, long long steps) {
  const int target = static_cast<int>(cliques.size());
  partition_search search(adj, cliques, seed);
  timer clock;
  outcome result;
  while (clock.elapsed() < seconds && search.best_size() < target && (steps <= 0 || search.steps_made() < steps))
    search.run(steps > 0 ? std::min(kChunkSteps, steps - search.steps_made()) : kChunkSteps, target);
  result.seconds = clock.elapsed();
  result.steps = search.steps_made();
  result.solved = search.best_size() == target;
  result.valid = independent(adj, search.best_set());
  return result;
}

bool parse_options(int argc, char** argv, race_options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      options.seconds = std::atof(argv[++i]);
    } else if (arg == "--steps" && i + 1 < argc) {
      options.steps = std::atoll(argv[++i]);
    } else if (arg == "--seeds" && i + 1 < argc) {
      const std::string list = argv[++i];
      options.seeds.clear();
      if (list.find(',') == std::string::npos) {
        for (int s = 1; s <= std::atoi(list.c_str()); ++s) options.seeds.push_back(static_cast<uint32_t>(s));
      } else {
        for (long long seed : comma_separated_numbers(list)) options.seeds.push_back(static_cast<uint32_t>(seed));
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  return !options.files.empty() && !options.seeds.empty() && options.seconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
  race_options options;
  if (!parse_options(argc, argv, options)) {
    std::fprintf(stderr, "usage: partition_race [--seconds T] [--steps N] [--seeds S | --seeds A,B,...] FILE...\n");
    return 2;
  }
  std::printf("%-20s %8s %8s %9s %14s %10s\n", "instance", "cliques", "seed", "seconds", "steps", "result");
  int faults = 0;
  for (const std::string& path : options.files) {
    AdjacencyLists adj;
    if (!read_race_graph(path, adj)) {
      ++faults;
      continue;
    }
    const std::vector<std::vector<int>> cliques = greedy_clique_partition(adj);
    const std::string name = file_name(path);
    std::vector<double> times;
    int solved = 0;
    for (uint32_t seed : options.seeds) {
      const outcome o = race(adj, cliques, seed, options.seconds, options.steps);
      if (!o.valid) ++faults;
      solved += o.solved;
      times.push_back(o.solved ? o.seconds : 1e300);
      std::printf("%-20s %8zu %8u %9.2f %14lld %10s\n", name.c_str(), cliques.size(), seed, o.seconds, o.steps,
                  !o.valid ? "WRONG" : o.solved ? "solved" : "open");
      std::fflush(stdout);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-20s solved %d/%zu within %.0f s, median ", name.c_str(), solved, options.seeds.size(),
                options.seconds);
    if (median < 1e300) std::printf("%.2f s\n", median); else std::printf("open\n");
    std::fflush(stdout);
  }
  return faults == 0 ? 0 : 1;
}
