// Benchmark driver of the direct maximum-clique search.
//
//   clique_direct_bench solve FILE [--mode=whole|by_vertex] [--no-heuristic]
//                                  [--seconds=S] [--progress]
//       maximum clique of a DIMACS graph; prints
//       "<read s> <search s> <size> <status> <mode> <branchings> <effort>"
//       and the clique's vertices on a second line, after checking it is a
//       clique. Exit 0 when proven, 10 when stopped by --seconds.
//   clique_direct_bench check FILE clique|cover ANSWER
//       checks another program's answer against FILE: a list of clique
//       vertices (from 1; anything up to a ':' on a line is skipped, as in
//       cliquer's output), or a PACE cover of FILE's complement, whose
//       other vertices are the clique. Prints the clique's size; exit 2
//       when it is no clique.
//   clique_direct_bench complement FILE OUT.gr
//       FILE's complement as a PACE graph, for the cover solver.

#include <signal.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clique/direct_clique_search.h"
#include "dimacs_graph.h"
#include "support/solve_context.h"
#include "support/progress.h"
#include "support/timer.h"

namespace {

// Empty when `clique` (vertices from 0) is a clique of the graph, else why not.
std::string why_not_a_clique(const compact_graph& graph, std::vector<int> clique) {
  std::sort(clique.begin(), clique.end());
  for (size_t i = 0; i < clique.size(); ++i) {
    const int a = clique[i];
    if (a < 0 || a >= graph.node_count()) return "vertex " + std::to_string(a + 1) + " out of range";
    if (i > 0 && clique[i - 1] == a) return "vertex " + std::to_string(a + 1) + " repeated";
    for (size_t j = 0; j < i; ++j)
      if (!std::binary_search(graph.begin(a), graph.end(a), clique[j]))
        return "vertices " + std::to_string(clique[j] + 1) + " and " + std::to_string(a + 1) +
               " are not adjacent";
  }
  return "";
}

bool read_graph(const std::string& path, compact_graph& graph) {
  std::string error;
  if (read_dimacs(path, graph, error)) return true;
  std::fprintf(stderr, "clique_direct_bench: %s\n", error.c_str());
  return false;
}

// The bench's one search, which the alarm stops.
solve_context context;

void on_alarm(int) { context.stop.request(); }

int solve(const std::string& path, int argc, char** argv) {
  direct_clique_settings settings;
  double seconds = 0;
  for (int i = 0; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--mode=whole")
      settings.mode = direct_clique_mode::whole;
    else if (option == "--mode=by_vertex")
      settings.mode = direct_clique_mode::by_vertex;
    else if (option == "--no-heuristic")
      settings.heuristic = false;
    else if (option == "--progress")
      context.progress.start();
    else if (option.rfind("--seconds=", 0) == 0)
      seconds = std::atof(option.c_str() + 10);
    else {
      std::fprintf(stderr, "clique_direct_bench: unknown option %s\n", option.c_str());
      return 1;
    }
  }
  timer watch;
  compact_graph graph;
  if (!read_graph(path, graph)) return 1;
  const double read_seconds = watch.elapsed();
  if (seconds > 0) {
    signal(SIGALRM, on_alarm);
    itimerval alarm_at{};
    alarm_at.it_value.tv_sec = static_cast<time_t>(seconds);
    alarm_at.it_value.tv_usec = static_cast<suseconds_t>((seconds - alarm_at.it_value.tv_sec) * 1e6);
    setitimer(ITIMER_REAL, &alarm_at, nullptr);
  }
  watch.restart();
  direct_clique_search search(graph, settings);
  clique_limits limits;
  limits.stop = &context.stop;
  limits.progress = &context.progress;
  const clique_result result = search.solve(limits);
  const double search_seconds = watch.elapsed();
  const std::string fault = why_not_a_clique(graph, result.vertices);
  if (!fault.empty()) {
    std::fprintf(stderr, "clique_direct_bench: wrong answer: %s\n", fault.c_str());
    return 2;
  }
  const bool proven = result.status == clique_status::optimal;
  std::printf("%.3f %.3f %zu %s %s %lld %lld\n", read_seconds, search_seconds, result.vertices.size(),
              proven ? "optimal" : "stopped",
              search.chosen_mode() == direct_clique_mode::whole ? "whole" : "by_vertex",
              static_cast<long long>(result.branchings), static_cast<long long>(result.effort));
  for (size_t i = 0; i < result.vertices.size(); ++i)
    std::printf("%s%d", i ? " " : "", result.vertices[i] + 1);
  std::printf("\n");
  return proven ? 0 : 10;
}

// Vertex numbers of a clique listing: every number on a line after its
// last ':' (the whole line when there is none).
std::vector<int> read_clique_listing(std::istream& in) {
  std::vector<int> vertices;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.rfind(':');
    std::istringstream fields(colon == std::string::npos ? line : line.substr(colon + 1));
    for (long v; fields >> v;) vertices.push_back(static_cast<int>(v - 1));
  }
  return vertices;
}

// The vertices outside a PACE cover ("s vc N K", then one vertex a line).
std::vector<int> read_cover_complement(std::istream& in, int n) {
  std::vector<char> in_cover(n, 0);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == 'c' || line[0] == 's') continue;
    const long v = std::atol(line.c_str());
    if (v >= 1 && v <= n) in_cover[v - 1] = 1;
  }
  std::vector<int> vertices;
  for (int v = 0; v < n; ++v)
    if (!in_cover[v]) vertices.push_back(v);
  return vertices;
}

int check(const std::string& path, const std::string& kind, const std::string& answer) {
  compact_graph graph;
  if (!read_graph(path, graph)) return 1;
  std::ifstream in(answer);
  if (!in || (kind != "clique" && kind != "cover")) {
    std::fprintf(stderr, "clique_direct_bench: cannot read %s answer %s\n", kind.c_str(),
                 answer.c_str());
    return 1;
  }
  const std::vector<int> clique =
      kind == "clique" ? read_clique_listing(in) : read_cover_complement(in, graph.node_count());
  const std::string fault = why_not_a_clique(graph, clique);
  if (!fault.empty()) {
    std::fprintf(stderr, "clique_direct_bench: not a clique: %s\n", fault.c_str());
    return 2;
  }
  std::printf("%zu\n", clique.size());
  return 0;
}

int complement(const std::string& path, const std::string& out_path) {
  compact_graph graph;
  if (!read_graph(path, graph)) return 1;
  const int n = graph.node_count();
  const long long pairs = static_cast<long long>(n) * (n - 1) / 2;
  FILE* out = std::fopen(out_path.c_str(), "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "p td %d %lld\n", n, pairs - static_cast<long long>(graph.edge_count()));
  std::vector<char> adjacent(n, 0);
  for (int u = 0; u < n; ++u) {
    for (const int* w = graph.begin(u); w != graph.end(u); ++w) adjacent[*w] = 1;
    for (int v = u + 1; v < n; ++v)
      if (!adjacent[v]) std::fprintf(out, "%d %d\n", u + 1, v + 1);
    for (const int* w = graph.begin(u); w != graph.end(u); ++w) adjacent[*w] = 0;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "solve" && argc >= 3) return solve(argv[2], argc - 3, argv + 3);
  if (command == "check" && argc == 5) return check(argv[2], argv[3], argv[4]);
  if (command == "complement" && argc == 4) return complement(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: clique_direct_bench solve FILE [--mode=whole|by_vertex] [--no-heuristic] "
               "[--seconds=S] [--progress]\n"
               "       clique_direct_bench check FILE clique|cover ANSWER\n"
               "       clique_direct_bench complement FILE OUT.gr\n");
  return 1;
}
