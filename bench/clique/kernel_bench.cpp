// The clique solver on the graphs the cover solver hands it: the kernel left
// by the whole-graph reductions and the whole input.
//
//   kernel_bench kernel IN.gr OUT.gr   reduce IN.gr, write its kernel as PACE;
//                                      prints the kernel's size and the cover
//                                      the reductions decided (a minimum
//                                      cover of IN.gr is that many vertices
//                                      more than a minimum cover of the kernel)
//   kernel_bench run IN.gr LIMIT [KNOWN]
//                                      solve IN.gr with the branch limit
//                                      (a negative LIMIT means no limit); with
//                                      KNOWN, as if an independent set of that
//                                      size were known: the search then only
//                                      looks for a larger one, and with KNOWN
//                                      the optimum it is a proof of optimality
//                                      alone
//
// `run` prints "<seconds> <branchings> <answer size> <gave up 0/1>" and then
// the best size reached and the prunings of the vertex, incremental,
// colouring and failed-set bounds: a fingerprint of the search, which a
// change meant only to make it faster must leave as it is. A non-empty
// answer is checked to be an independent set of IN.gr, so the figure cannot
// come from a broken search.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/timer.h"
#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "clique/clique_solver.h"
#include "graph/graph_access.h"

namespace {

using Lists = std::vector<std::vector<int>>;

// Reads a PACE "p td n m" graph; lists come out sorted and without repeats.
Lists read_pace(const std::string& path) {
  FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) {
    std::fprintf(stderr, "%s: cannot open\n", path.c_str());
    std::exit(2);
  }
  Lists adj;
  char line[256];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    if (line[0] == 'c' || line[0] == '\n') continue;
    if (line[0] == 'p') {
      int n = 0;
      long m = 0;
      if (std::sscanf(line, "p td %d %ld", &n, &m) != 2) std::exit(2);
      adj.assign(n, {});
      continue;
    }
    int u = 0, v = 0;
    if (std::sscanf(line, "%d %d", &u, &v) != 2 || u == v) continue;
    adj[u - 1].push_back(v - 1);
    adj[v - 1].push_back(u - 1);
  }
  std::fclose(in);
  for (auto& list : adj) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return adj;
}

void write_pace(const std::string& path, const Lists& adj) {
  long edges = 0;
  for (const auto& list : adj) edges += static_cast<long>(list.size());
  std::ofstream out(path);
  out << "p td " << adj.size() << " " << edges / 2 << "\n";
  for (size_t u = 0; u < adj.size(); ++u)
    for (int v : adj[u])
      if (static_cast<size_t>(v) > u) out << u + 1 << " " << v + 1 << "\n";
}

Lists kernel_of(Lists adj, int* decidedCover) {
  const int n = static_cast<int>(adj.size());
  branch_and_reduce_algorithm reducer(adj, n);
  reducer.reduce();
  *decidedCover = reducer.coverSize;
  graph_access kernel;
  std::vector<unsigned int> map(reducer.number_of_nodes_remaining(), 0);
  reducer.convert_adj_lists(kernel, map);
  Lists lists(kernel.node_count());
  for (NodeID v = 0; v < kernel.node_count(); ++v)
    for (EdgeID e = kernel.first_edge(v); e < kernel.edge_end(v); ++e)
      lists[v].push_back(static_cast<int>(kernel.edge_target(e)));
  return lists;
}

bool independent(const Lists& adj, const std::vector<int>& answer) {
  std::vector<char> in(adj.size(), 0);
  for (int c : answer) {
    if (c < 1 || c > static_cast<int>(adj.size()) || in[c - 1]) return false;
    in[c - 1] = 1;
  }
  for (int c : answer)
    for (int w : adj[c - 1])
      if (in[w]) return false;
  return true;
}

int run(const std::string& path, long long limit, int known) {
  const Lists adj = read_pace(path);
  timer clock;
  clique_solver solver(adj);
  clique_limits limits;
  limits.branch_budget = limit;
  limits.known_size = known;
  const clique_result result = solver.solve(limits);
  const double seconds = clock.elapsed();
  if (result.status == clique_status::bad_input) {
    std::fprintf(stderr, "%s: inconsistent adjacency lists\n", path.c_str());
    return 1;
  }
  std::vector<int> answer;
  if (result.status == clique_status::optimal)
    for (int v : result.vertices) answer.push_back(v + 1);
  if (!independent(adj, answer)) {
    std::fprintf(stderr, "%s: answer is not an independent set\n",
                 path.c_str());
    return 1;
  }
  const bool gave_up = result.status != clique_status::optimal;
  const clique_statistics figures = solver.statistics();
  std::printf("%.3f %lld %zu %d  %d %lld %lld %lld %lld\n", seconds,
              static_cast<long long>(figures.branchings), answer.size(),
              gave_up ? 1 : 0, figures.best_size,
              static_cast<long long>(figures.vertex_cuts),
              static_cast<long long>(figures.incremental_cuts),
              static_cast<long long>(figures.colouring_cuts),
              static_cast<long long>(figures.failed_set_cuts));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "kernel") == 0) {
    int decidedCover = 0;
    const Lists kernel = kernel_of(read_pace(argv[2]), &decidedCover);
    write_pace(argv[3], kernel);
    std::printf("%zu %d\n", kernel.size(), decidedCover);
    return 0;
  }
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "run") == 0)
    return run(argv[2], std::atoll(argv[3]), argc == 5 ? std::atoi(argv[4]) : 0);
  std::fprintf(stderr,
               "usage: kernel_bench kernel IN.gr OUT.gr | run IN.gr LIMIT [KNOWN]\n");
  return 2;
}
