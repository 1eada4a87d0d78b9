#pragma once

#include <vector>

#include "support/mis_config.h"
#include "app/pace_io.h"

// A solver that turns the adjacency lists of a graph into a maximum
// independent set of it (one entry per vertex, true = in the set). It may
// consume the lists.
typedef std::vector<bool> (*MISSolver)(AdjacencyLists& adj, MISConfig& config);

// The whole coversolve run: parse the command line, read the graph, solve it
// with `solve` while stream output to std::cout is discarded, and write the
// cover (the vertices outside the set). Returns the exit status: 0 for a
// normal run and for --help, 1 for command-line errors, bad input or a
// solution file that cannot be written.
int run_coversolve(int argc, char** argv, MISSolver solve);

// The part of `path` after its last '/', or the whole path without one.
std::string base_name(const std::string& path);
