// vccheck GRAPH SOLUTION [--size K]
//
// Checks a PACE vertex-cover solution against its graph, independently of
// the solver's own reader and writer: the solution must start with
// "s vc N K" where N is the graph's vertex count, list exactly K distinct
// vertices in 1..N, and touch every edge. With --size K the cover must also
// have exactly K vertices (an optimum known from elsewhere).
//
// Prints "cover size K" and exits 0 when the cover is valid; otherwise
// prints what is wrong (the first uncovered edge, say) and exits 1. Unusable
// arguments or files exit 2.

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
            << "usage: vccheck GRAPH SOLUTION [--size K]" << std::endl;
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

std::vector<char> read_cover(const char* path, long long n, long long& size) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) usage_error("wrong number of arguments");
  long long expected = -1;
  if (argc == 5) {
    if (std::strcmp(argv[3], "--size") != 0) usage_error(std::string("unknown option ") + argv[3]);
    char* end;
    expected = std::strtoll(argv[4], &end, 10);
    if (*end != '\0' || expected < 0) usage_error("--size needs a non-negative number");
  }
  Graph g = read_graph(argv[1]);
  long long size = 0;
  std::vector<char> in_cover = read_cover(argv[2], g.n, size);
  // Self-loops carry no constraint: the solver reads them as absent.
  for (auto [u, v] : g.edges)
    if (u != v && !in_cover[u] && !in_cover[v])
      invalid("edge " + std::to_string(u) + " " + std::to_string(v) + " is not covered");
  if (expected >= 0 && size != expected)
    invalid("cover size " + std::to_string(size) + ", expected " + std::to_string(expected));
  std::cout << "cover size " << size << std::endl;
  return 0;
}
