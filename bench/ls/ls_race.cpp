// Races the two local searches of coversolve, each alone on the whole graph
// for the same wall-clock time, and prints per instance and seed the best
// cover of each over time, side by side:
//
//   ls_race [--seconds S] [--seeds A,B,...] FILE...
//
// A row is printed at 0.1, 0.2, 0.5, 1, 2, 5, ... seconds up to S (default
// 30; seeds default 0). The optimum, when known, comes from a comment line
// "c optimum N" of the file (as model_rb writes it) or from optimum.tsv in
// the file's folder; a search that reaches it stops there, and the last
// row of each run says when each search reached its best. Every cover is
// checked before it is reported.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ls/race_input.h"
#include "solver/edge_weighting_method.h"
#include "solver/local_search_method.h"
#include "support/timer.h"

namespace {

struct improvement {
  double seconds;
  int cover;
};

struct race_options {
  double seconds = 30;
  std::vector<int> seeds{0};
  std::vector<std::string> files;
};

bool is_cover(const AdjacencyLists& adj, const std::vector<int>& values) {
  if (values.size() != adj.size()) return false;
  for (size_t v = 0; v < adj.size(); ++v)
    for (int u : adj[v])
      if (!values[v] && !values[u]) return false;
  return true;
}

// The optimum named in the file or in the folder's optimum.tsv; -1 if none.
int known_optimum(const std::string& path) {
  std::ifstream graph(path);
  std::string line;
  while (std::getline(graph, line) && !line.empty() && line[0] == 'c') {
    std::istringstream fields(line);
    std::string c, word;
    int optimum;
    if (fields >> c >> word >> optimum && word == "optimum") return optimum;
  }
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gr") == 0) name.resize(name.size() - 3);
  std::ifstream table(folder + "/optimum.tsv");
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string instance;
    long n, m;
    int optimum;
    if (fields >> instance >> n >> m >> optimum && instance == name) return optimum;
  }
  return -1;
}

// Turns of `effort` units until the time is up or the optimum is reached.
// Returns the improvements, or none when a cover was wrong.
std::vector<improvement> race(exact_method& method, long long effort, const AdjacencyLists& adj, int optimum,
                              double seconds) {
  best_known best;
  best.improve_kernel(static_cast<int>(adj.size()), std::vector<int>(adj.size(), 1));
  best.lower_bound = optimum > 0 ? optimum : 0;
  std::vector<improvement> trace{{0, best.kernel_cover}};
  timer clock;
  while (clock.elapsed() < seconds && !best.proven()) {
    method.run(effort, best);
    if (best.kernel_cover < trace.back().cover) {
      if (!is_cover(adj, best.kernel_values)) return {};
      trace.push_back({clock.elapsed(), best.kernel_cover});
    }
  }
  return trace;
}

int cover_at(const std::vector<improvement>& trace, double seconds) {
  int cover = trace.front().cover;
  for (const improvement& i : trace)
    if (i.seconds <= seconds) cover = i.cover;
  return cover;
}

// 0.1, 0.2, 0.5, 1, 2, 5, ... up to `seconds`, and `seconds` itself.
std::vector<double> checkpoints(double seconds) {
  std::vector<double> times;
  const double steps[] = {1, 2, 5};
  for (double decade = 0.1; decade <= seconds; decade *= 10)
    for (double step : steps)
      if (step * decade < seconds) times.push_back(step * decade);
  times.push_back(seconds);
  return times;
}

bool parse_options(int argc, char** argv, race_options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      options.seconds = std::atof(argv[++i]);
    } else if (arg == "--seeds" && i + 1 < argc) {
      options.seeds.clear();
      for (long long seed : comma_separated_numbers(argv[++i])) options.seeds.push_back(static_cast<int>(seed));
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
    std::fprintf(stderr, "usage: ls_race [--seconds S] [--seeds A,B,...] FILE...\n");
    return 2;
  }
  std::printf("%-20s %5s %9s %10s %15s %8s\n", "instance", "seed", "seconds", "iterated", "edge-weighting",
              "optimum");
  int faults = 0;
  for (const std::string& path : options.files) {
    AdjacencyLists adj;
    if (!read_race_graph(path, adj)) {
      ++faults;
      continue;
    }
    const int optimum = known_optimum(path);
    const std::string name = file_name(path);
    for (int seed : options.seeds) {
      MISConfig config;
      config.seed = seed;
      local_search_method iterated(adj, config);
      edge_weighting_method weighting(adj, config);
      const std::vector<improvement> a = race(iterated, 100, adj, optimum, options.seconds);
      const std::vector<improvement> b = race(weighting, 20000, adj, optimum, options.seconds);
      if (a.empty() || b.empty()) {
        std::printf("%-20s %5d   WRONG cover\n", name.c_str(), seed);
        ++faults;
        continue;
      }
      for (double t : checkpoints(options.seconds))
        std::printf("%-20s %5d %9.1f %10d %15d %8d\n", name.c_str(), seed, t, cover_at(a, t), cover_at(b, t), optimum);
      std::printf("%-20s %5d %9s %10d %15d %8d   best at %.2f s and %.2f s\n", name.c_str(), seed, "end",
                  a.back().cover, b.back().cover, optimum, a.back().seconds, b.back().seconds);
      std::fflush(stdout);
    }
  }
  return faults == 0 ? 0 : 1;
}
