// Benchmark of the branch-and-reduce search alone on PACE vertex-cover
// instances: no local-search start, the engine reduces and searches the
// whole input graph under a wall-clock limit.
//
//   search_bench [--limit SECONDS] [--effort UNITS] [--optimum optimum.tsv]
//                [--prove-optimum] [--clique-lp] <.gr files>...
//
// One line per instance: name, n, m, status ("solved", "timeout",
// "effort", or "proved" below), the cover size found, the optimum when
// known, seconds, branchings and the effort spent. An effort limit makes the run
// repeatable whatever the machine: two builds that search alike reach the
// same node, so their seconds compare directly. Every
// reported cover is checked against the input graph, and a solved cover
// against the optimum; a failed check prints "WRONG" and makes the exit
// status 1.
//
// --prove-optimum measures the proof alone: the search starts as if a
// cover of the optimum's size were known (as a cover another method found
// would be handed to it) and only looks for a smaller one. The status is
// then "proved" when the search ends without one; finding one is "WRONG".
// Instances without a known optimum are skipped.
//
// --clique-lp adds the clique relaxation to the bounds of the search's roots.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "support/timer.h"
#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

using AdjList = std::vector<std::vector<int>>;

// Reads with the program's own reader, so the lists are sorted and simple.
bool read_pace(const std::string& path, AdjList& adj, long long& edges) {
  if (!parsePaceGraphFile(path, adj)) return false;
  edges = 0;
  for (const auto& l : adj) edges += static_cast<long long>(l.size());
  edges /= 2;
  return true;
}

std::map<std::string, int> read_optima(const std::string& path) {
  std::map<std::string, int> optima;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string name;
    long long n, m;
    int optimum;
    if (ls >> name >> n >> m >> optimum) optima[name] = optimum;
  }
  return optima;
}

std::string base_name(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".gr") == 0) name.resize(name.size() - 3);
  return name;
}

// Size of the cover in `values`, or -1 when it leaves an edge uncovered or
// a vertex undecided.
int checked_cover_size(const AdjList& adj, const std::vector<int>& values) {
  int size = 0;
  for (size_t v = 0; v < adj.size(); ++v) {
    if (values[v] != 0 && values[v] != 1) return -1;
    size += values[v];
    if (values[v] == 0)
      for (int u : adj[v])
        if (values[u] == 0) return -1;
  }
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  double limit = 60;
  long long effort = SearchBudget::kNoEffortLimit;
  std::map<std::string, int> optima;
  std::vector<std::string> files;
  bool proveOptimum = false;
  bool cliqueLp = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--limit") && i + 1 < argc)
      limit = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--effort") && i + 1 < argc)
      effort = std::atoll(argv[++i]);
    else if (!std::strcmp(argv[i], "--optimum") && i + 1 < argc)
      optima = read_optima(argv[++i]);
    else if (!std::strcmp(argv[i], "--prove-optimum"))
      proveOptimum = true;
    else if (!std::strcmp(argv[i], "--clique-lp"))
      cliqueLp = true;
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::fprintf(stderr,
                 "usage: %s [--limit SECONDS] [--effort UNITS] [--optimum optimum.tsv] "
                 "[--prove-optimum] [--clique-lp] <.gr files>...\n",
                 argv[0]);
    return 2;
  }
  bool allRight = true;
  for (const std::string& path : files) {
    AdjList adj;
    long long edges = 0;
    if (!read_pace(path, adj, edges)) {
      std::printf("%s: cannot read\n", path.c_str());
      allRight = false;
      continue;
    }
    const std::string name = base_name(path);
    const auto known = optima.find(name);
    const int optimum = known == optima.end() ? -1 : known->second;
    if (proveOptimum && optimum < 0) continue;
    const int n = static_cast<int>(adj.size());
    AdjList copy = adj;
    branch_and_reduce_algorithm engine(copy, n);
    engine.CLIQUE_LP = cliqueLp;
    // The engine's own start is the cover of all vertices; a bound handed
    // to it is a size alone, and its values are read back only for a
    // smaller cover.
    if (proveOptimum) engine.bestCoverSize = std::min(n, optimum);
    const int bound = engine.bestCoverSize;
    timer t;
    const int result = engine.solve(t, limit, effort);
    const double seconds = t.elapsed();
    const bool foundSmaller = engine.bestCoverSize < bound;
    const int size = checked_cover_size(adj, engine.bestValues);
    // A proof run's values stay the cover of all vertices unless it found
    // a smaller cover, which is itself a failed check.
    const bool valuesAreTheCover = !proveOptimum || foundSmaller;
    bool right = !valuesAreTheCover || size == engine.bestCoverSize;
    if (result >= 0 && optimum >= 0) right = right && result == optimum;
    if (optimum >= 0 && valuesAreTheCover) right = right && size >= optimum;
    if (proveOptimum) right = right && !foundSmaller;
    allRight = allRight && right;
    const char* status = result >= 0 ? (proveOptimum ? "proved" : "solved")
                         : engine.terminationCause == TerminationCause::EffortLimit ? "effort"
                                                                                    : "timeout";
    std::printf("%-14s %8d %9lld %-8s %7d %7d %9.2f %12lld %12lld%s\n", name.c_str(), n, edges,
                status, engine.bestCoverSize, optimum, seconds,
                engine.nBranchings, engine.effortSpent,
                right ? "" : "  WRONG");
    std::fflush(stdout);
  }
  return allRight ? 0 : 1;
}
