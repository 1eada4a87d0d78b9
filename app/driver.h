#pragma once

#include <string>

#include "graph/compact_graph.h"
#include "graph/vertex_weights.h"
#include "support/mis_answer.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// A solver that turns the input graph into a maximum independent set of it,
// or the best one it knows when the run is interrupted.
// The context's stop token is set by SIGINT, SIGTERM, SIGHUP and the total
// time limit; its progress log is on with --console_log.
typedef MISAnswer (*MISSolver)(const compact_graph& graph, MISConfig& config, solve_context& context);
// The same for a weighted graph: a maximum-weight independent set, with the
// weight of its cover in `cover_weight`.
typedef MISAnswer (*WeightedMISSolver)(const compact_graph& graph, const vertex_weights& weights,
                                       MISConfig& config, solve_context& context);

// Exit statuses of coversolve.
enum ExitStatus {
  ExitOptimal = 0,       // a minimum cover was written (or --help was shown)
  ExitBadInput = 1,      // command line, input, memory or output trouble
  ExitNotProven = 10,    // interrupted: a valid cover was written, not proven minimum
  ExitStoppedReading = 11,  // interrupted while reading the graph: nothing was written
  ExitInternalError = 70 // the answer failed its own check; nothing was written
};

// The whole coversolve run: parse the command line, read the graph, solve it
// with `solve`, check the answer against the graph and write the cover (the
// vertices outside the set). SIGINT, SIGTERM and the total time limit stop
// the solver early; its best answer is then written with a comment line that
// says it is not proven minimum. Weighted input (--weights) goes to
// `solve_weighted`; without one, weights are refused. Returns the exit
// status.
int run_coversolve(int argc, char** argv, MISSolver solve, WeightedMISSolver solve_weighted = nullptr);

// The part of `path` after its last '/', or the whole path without one.
std::string base_name(const std::string& path);
