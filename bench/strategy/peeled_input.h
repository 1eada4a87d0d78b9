#pragma once

// What the interleaved strategy reduces: an input graph with its vertices
// of degree 0 and 1 peeled off, as adjacency lists of the rest.

#include <cstdio>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "solver/low_degree_peel.h"

// False (with a line on standard output) when the file cannot be read.
inline bool read_peeled_input(const std::string& path, std::vector<std::vector<int>>& lists) {
  std::vector<std::vector<int>> adj;
  if (!parsePaceGraphFile(path, adj)) {
    std::printf("%s: cannot read\n", path.c_str());
    return false;
  }
  const compact_graph input = compact_graph::from_lists(adj);
  const peel_remainder rest = remainder_of(input, peel_low_degree(input));
  lists = remainder_lists(input, rest);
  return true;
}
