#pragma once

// DIMACS edge files for the clique benchmarks: a fast reader into a
// compact_graph (the whole file read at once, numbers parsed by hand, so
// that reading a graph of millions of edges is measured at its real cost)
// and a writer.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "graph/compact_graph.h"

// Reads "p edge N M" and "e U V" lines (vertices from 1), and PACE files
// ("p td N M", then "U V" lines) as well; comment lines and loops are
// skipped. Returns false with a message on a file it cannot read.
inline bool read_dimacs(const std::string& path, compact_graph& graph, std::string& error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  std::string text;
  char chunk[1 << 16];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  std::fclose(file);

  const char* c = text.data();
  const char* end = c + text.size();
  auto skip_line = [&] {
    while (c < end && *c != '\n') ++c;
    if (c < end) ++c;
  };
  auto number = [&](long& value) {
    while (c < end && (*c == ' ' || *c == '\t')) ++c;
    if (c == end || *c < '0' || *c > '9') return false;
    value = 0;
    while (c < end && *c >= '0' && *c <= '9') value = 10 * value + (*c++ - '0');
    return true;
  };
  long n = -1;
  std::vector<std::pair<int, int>> edges;
  for (int line = 1; c < end; ++line) {
    if (*c == 'p') {
      ++c;
      while (c < end && (*c == ' ' || *c == '\t')) ++c;
      while (c < end && *c != ' ' && *c != '\t' && *c != '\n') ++c;  // "edge" or "col"
      long m = 0;
      if (!number(n) || !number(m)) {
        error = path + ":" + std::to_string(line) + ": bad problem line";
        return false;
      }
      edges.reserve(static_cast<size_t>(m));
    } else if (*c == 'e' || (*c >= '0' && *c <= '9')) {
      if (*c == 'e') ++c;
      long u = 0, v = 0;
      if (n < 0 || !number(u) || !number(v) || u < 1 || v < 1 || u > n || v > n) {
        error = path + ":" + std::to_string(line) + ": bad edge line";
        return false;
      }
      if (u != v) edges.emplace_back(static_cast<int>(u - 1), static_cast<int>(v - 1));
    }
    skip_line();
  }
  if (n < 0) {
    error = path + ": no problem line";
    return false;
  }
  graph = compact_graph::from_edges(static_cast<int>(n), edges);
  return true;
}

// Writes the graph of n vertices and these edges (vertices from 0, each
// edge once).
inline bool write_dimacs(const std::string& path, int n,
                         const std::vector<std::pair<int, int>>& edges) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out, "p edge %d %zu\n", n, edges.size());
  for (const auto& e : edges) std::fprintf(out, "e %d %d\n", e.first + 1, e.second + 1);
  return std::fclose(out) == 0;
}
