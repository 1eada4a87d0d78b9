// Benchmark of the branch-and-reduce engine on PACE vertex-cover instances.
//
//   reduce_bench [--mode reduce] [--level R] <folder or .gr files>...
//
// Mode "reduce" reduces every instance once with the whole-graph loop and
// prints one line per instance: name, n, m, kernel size, seconds. Each run
// is checked: the kernel is completed greedily, lifted through the records,
// and the lifted set must be independent in the input graph; with an
// optimum.tsv beside the instances, the lifted set may not exceed the
// optimum and the cover committed by the reductions may not exceed it.
//
// --level sets the reduction level of the loop (default 3).
// Further modes are added as entries of the mode table in main.

#include <dirent.h>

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

struct Instance {
  std::string path;
  std::string name;  // file name without ".gr"
  AdjList adj;
  long long edges = 0;
};

// Reads with the program's own reader, so the lists are sorted and simple.
bool read_pace(const std::string& path, AdjList& adj, long long& edges) {
  if (!parsePaceGraphFile(path, adj)) return false;
  edges = 0;
  for (const auto& l : adj) edges += static_cast<long long>(l.size());
  edges /= 2;
  return true;
}

std::vector<std::string> collect_files(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  for (const std::string& a : args) {
    DIR* dir = opendir(a.c_str());
    if (!dir) {
      files.push_back(a);
      continue;
    }
    while (dirent* entry = readdir(dir)) {
      const std::string f = entry->d_name;
      if (f.size() > 3 && f.compare(f.size() - 3, 3, ".gr") == 0) files.push_back(a + "/" + f);
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string base_name(const std::string& path) {
  std::string f = path.substr(path.find_last_of('/') + 1);
  if (f.size() > 3 && f.compare(f.size() - 3, 3, ".gr") == 0) f.resize(f.size() - 3);
  return f;
}

// optimum.tsv: "instance n m optimum" with a header line.
std::map<std::string, int> read_optima(const std::vector<std::string>& files) {
  std::map<std::string, int> optima;
  if (files.empty()) return optima;
  const std::string dir = files[0].substr(0, files[0].find_last_of('/') + 1);
  std::ifstream in(dir + "optimum.tsv");
  std::string name;
  long long n, m;
  int opt;
  std::string header;
  std::getline(in, header);
  while (in >> name >> n >> m >> opt) optima[name] = opt;
  return optima;
}

// Completes the kernel greedily (smallest undecided degree first) and lifts
// the result; returns the size of the lifted set, or -1 when it is not
// independent in the input graph.
int lifted_greedy_size(branch_and_reduce_algorithm& engine, const AdjList& input) {
  const int n = static_cast<int>(input.size());
  std::vector<bool> is(n, false);
  std::vector<std::pair<int, int>> order;
  for (int v = 0; v < n; ++v)
    if (engine.values[v] == -1) order.push_back({engine.deg(v), v});
  std::sort(order.begin(), order.end());
  for (auto [d, v] : order) {
    (void)d;
    if (engine.values[v] == -1) engine.set(v, 0);
  }
  engine.extend_finer_is(is);
  int size = 0;
  for (int v = 0; v < n; ++v) {
    if (!is[v]) continue;
    size++;
    for (int u : input[v])
      if (is[u]) return -1;
  }
  return size;
}

// The reduction level of --level, when given.
bool levelGiven = false;
int reductionLevel = 0;

// Returns false when a check failed.
bool run_reduce(const Instance& inst, const std::map<std::string, int>& optima) {
  AdjList lists = inst.adj;
  const int n = static_cast<int>(lists.size());
  branch_and_reduce_algorithm engine(lists, n);
  if (levelGiven) engine.REDUCTION = reductionLevel;
  engine.neverRestores = true;  // as in the program: reduce and lift only
  timer t;
  engine.reduce();
  const double seconds = t.elapsed();
  const int kernel = engine.number_of_nodes_remaining();
  const int committed = engine.coverSize;
  const int liftedSize = lifted_greedy_size(engine, inst.adj);

  bool ok = liftedSize >= 0;
  auto opt = optima.find(inst.name);
  if (opt != optima.end()) {
    const int optimumSet = n - opt->second;
    ok = ok && liftedSize <= optimumSet && committed <= opt->second;
    // With an empty kernel the lifted set is the reductions' own answer.
    if (kernel == 0) ok = ok && liftedSize == optimumSet;
  }
  std::printf("%-16s %9d %9lld %9d %10.3f %s\n", inst.name.c_str(), n, inst.edges, kernel, seconds,
              ok ? "ok" : "FAILED");
  std::fflush(stdout);
  return ok;
}

struct Mode {
  const char* name;
  const char* header;
  bool (*run)(const Instance&, const std::map<std::string, int>&);
};

const Mode modes[] = {
    {"reduce", "instance                 n         m    kernel    seconds check", run_reduce},
};

}  // namespace

int main(int argc, char** argv) {
  std::string modeName = "reduce";
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--mode") == 0 && i + 1 < argc)
      modeName = argv[++i];
    else if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc)
      levelGiven = true, reductionLevel = std::atoi(argv[++i]);
    else
      args.push_back(argv[i]);
  }
  const Mode* mode = nullptr;
  for (const Mode& m : modes)
    if (modeName == m.name) mode = &m;
  if (!mode || args.empty()) {
    std::fprintf(stderr, "usage: %s [--mode reduce] [--level R] <folder or .gr files>...\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> files = collect_files(args);
  const std::map<std::string, int> optima = read_optima(files);
  std::printf("%s\n", mode->header);
  int failures = 0;
  timer total;
  for (const std::string& f : files) {
    Instance inst;
    inst.path = f;
    inst.name = base_name(f);
    if (!read_pace(f, inst.adj, inst.edges)) {
      std::fprintf(stderr, "%s: cannot read instance\n", f.c_str());
      failures++;
      continue;
    }
    if (!mode->run(inst, optima)) failures++;
  }
  std::printf("instances %zu, failed %d, total seconds %.2f\n", files.size(), failures,
              total.elapsed());
  return failures == 0 ? 0 : 1;
}
