#pragma once

// What the local-search races share on their command lines and inputs: a
// comma-separated list of numbers (seeds), the graph files they read, and
// the file names their rows are labelled with.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/pace_io.h"

// "3,7,11" as {3, 7, 11}.
inline std::vector<long long> comma_separated_numbers(const std::string& list) {
  std::vector<long long> numbers;
  std::istringstream fields(list);
  std::string number;
  while (std::getline(fields, number, ',')) numbers.push_back(std::atoll(number.c_str()));
  return numbers;
}

// Reads a PACE graph; says so on standard error when it cannot.
inline bool read_race_graph(const std::string& path, AdjacencyLists& adj) {
  if (parsePaceGraphFile(path, adj)) return true;
  std::fprintf(stderr, "%s: cannot read\n", path.c_str());
  return false;
}

// The last part of a path.
inline std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
