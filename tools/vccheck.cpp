// vccheck GRAPH SOLUTION [--size K] [--weights FILE [--weight W]]
//
// Checks a PACE vertex-cover solution against its graph, independently of
// the solver's own reader and writer: the solution must start with
// "s vc N K" where N is the graph's vertex count, list exactly K distinct
// vertices in 1..N, and touch every edge. With --size K the cover must also
// have exactly K vertices (an optimum known from elsewhere). With --weights
// (lines "id weight", "#" and "c" comments, 1 for a vertex without a line)
// the first line must be "s vc N K W" with W the cover's weight, and with
// --weight W that weight must be W.
//
// Prints "cover size K" (and "weight W") and exits 0 when the cover is
// valid; otherwise prints what is wrong (the first uncovered edge, say) and
// exits 1. Unusable arguments or files exit 2.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Graph {
  long long n = -1;
  std::vector<std::pair<long long, long long>> edges;
};

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "vccheck: " << message << "\n"
            << "usage: vccheck GRAPH SOLUTION [--size K] [--weights FILE [--weight W]]" << std::endl;
  std::exit(2);
}

[[noreturn]] void invalid(const std::string& message) {
  std::cout << "invalid: " << message << std::endl;
  std::exit(1);
}

bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

Graph read_graph(const char* path) {
  std::ifstream in(path);
  if (!in) usage_error(std::string("cannot open graph ") + path);
  Graph g;
  std::string line;
  long line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (blank(line) || line[0] == 'c') continue;
    std::istringstream fields(line);
    if (g.n < 0) {
      std::string p, descriptor;
      if (!(fields >> p >> descriptor >> g.n) || p != "p" || g.n < 0)
        usage_error(std::string(path) + ":" + std::to_string(line_no) + ": bad header");
      continue;
    }
    long long u, v;
    if (!(fields >> u >> v) || u < 1 || v < 1 || u > g.n || v > g.n)
      usage_error(std::string(path) + ":" + std::to_string(line_no) + ": bad edge line");
    g.edges.push_back({u, v});
  }
  if (g.n < 0) usage_error(std::string(path) + ": no header");
  return g;
}

std::vector<long long> read_weights(const char* path, long long n) {
  std::ifstream in(path);
  if (!in) usage_error(std::string("cannot open weights ") + path);
  std::vector<long long> weights(n + 1, 1);
  std::string line;
  long line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    std::istringstream fields(line);
    std::string first;
    if (!(fields >> first) || first[0] == '#' || first[0] == 'c') continue;
    long long v, w;
    std::istringstream id(first);
    if (!(id >> v) || !(fields >> w) || v < 1 || v > n || w < 0)
      usage_error(std::string(path) + ":" + std::to_string(line_no) + ": bad weight line");
    weights[v] = w;
  }
  return weights;
}

// `weight` is the W of "s vc N K W", or -1 without one.
std::vector<char> read_cover(const char* path, long long n, long long& size, long long& weight) {
  std::ifstream in(path);
  if (!in) usage_error(std::string("cannot open solution ") + path);
  std::vector<char> in_cover(n + 1, 0);
  std::string line;
  long long declared = -1, listed = 0;
  long line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (blank(line) || line[0] == 'c') continue;
    std::istringstream fields(line);
    const std::string where = "solution line " + std::to_string(line_no);
    if (declared < 0) {
      std::string s, vc;
      long long sn;
      if (!(fields >> s >> vc >> sn >> declared) || s != "s" || vc != "vc")
        invalid(where + ": expected \"s vc N K\"");
      if (!(fields >> weight)) weight = -1;
      if (sn != n) invalid(where + ": N is " + std::to_string(sn) + ", the graph has " + std::to_string(n));
      continue;
    }
    long long v;
    std::string rest;
    if (!(fields >> v) || (fields >> rest)) invalid(where + ": expected one vertex number");
    if (v < 1 || v > n) invalid(where + ": vertex " + std::to_string(v) + " out of range");
    if (in_cover[v]) invalid(where + ": vertex " + std::to_string(v) + " listed twice");
    in_cover[v] = 1;
    ++listed;
  }
  if (declared < 0) invalid("no \"s vc\" line");
  if (listed != declared)
    invalid("header says " + std::to_string(declared) + " vertices, " + std::to_string(listed) + " listed");
  size = listed;
  return in_cover;
}

long long number_argument(const char* option, const char* text) {
  char* end;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != '\0' || value < 0) usage_error(std::string(option) + " needs a non-negative number");
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) usage_error("wrong number of arguments");
  long long expected = -1, expected_weight = -1;
  const char* weights_path = nullptr;
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) usage_error(std::string(argv[i]) + " needs a value");
    if (std::strcmp(argv[i], "--size") == 0) expected = number_argument("--size", argv[i + 1]);
    else if (std::strcmp(argv[i], "--weight") == 0) expected_weight = number_argument("--weight", argv[i + 1]);
    else if (std::strcmp(argv[i], "--weights") == 0) weights_path = argv[i + 1];
    else usage_error(std::string("unknown option ") + argv[i]);
  }
  if (expected_weight >= 0 && !weights_path) usage_error("--weight needs --weights");
  Graph g = read_graph(argv[1]);
  long long size = 0, weight = -1;
  std::vector<char> in_cover = read_cover(argv[2], g.n, size, weight);
  // Self-loops carry no constraint: the solver reads them as absent.
  for (auto [u, v] : g.edges)
    if (u != v && !in_cover[u] && !in_cover[v])
      invalid("edge " + std::to_string(u) + " " + std::to_string(v) + " is not covered");
  if (expected >= 0 && size != expected)
    invalid("cover size " + std::to_string(size) + ", expected " + std::to_string(expected));
  if (weights_path) {
    const std::vector<long long> weights = read_weights(weights_path, g.n);
    long long total = 0;
    for (long long v = 1; v <= g.n; ++v)
      if (in_cover[v]) total += weights[v];
    if (weight < 0) invalid("no cover weight on the \"s vc\" line");
    if (weight != total)
      invalid("the \"s vc\" line says weight " + std::to_string(weight) + ", the cover weighs " + std::to_string(total));
    if (expected_weight >= 0 && total != expected_weight)
      invalid("cover weight " + std::to_string(total) + ", expected " + std::to_string(expected_weight));
    std::cout << "cover size " << size << " weight " << total << std::endl;
    return 0;
  }
  std::cout << "cover size " << size << std::endl;
  return 0;
}
