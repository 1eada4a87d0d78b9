#include "app/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

#include "app/checked_output.h"
#include "app/interruption.h"
#include "app/mis_log.h"
#include "app/pace_io.h"
#include "app/parse_parameters.h"
#include "support/log.h"
#include "support/solve_context.h"

std::string base_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

size_t cover_size(const std::vector<bool>& independent_set) {
  size_t k = 0;
  for (bool in_set : independent_set) k += !in_set;
  return k;
}

void record_graph_facts(const compact_graph& graph, mis_log& log) {
  log.number_of_nodes = static_cast<unsigned int>(graph.node_count());
  log.number_of_edges = static_cast<unsigned int>(graph.targets.size());
}

// Reads the graph from the file, or from standard input for an empty path;
// reports a failure on standard error.
bool read_graph(const std::string& path, compact_graph& graph) {
  PaceReadError error;
  if (path.empty()) {
    if (parsePaceGraphCompact(std::cin, graph, error)) return true;
    log_message("coversolve: %s", describePaceReadError(error, "<stdin>").c_str());
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    log_message("coversolve: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  if (parsePaceGraphCompact(in, graph, error)) return true;
  log_message("coversolve: %s", describePaceReadError(error, path).c_str());
  return false;
}

// The self-check: an answer is written only if no edge has both ends in the
// set. Linear in the size of the graph.
bool find_edge_inside(const compact_graph& graph, const std::vector<bool>& independent_set,
                      int& u, int& v) {
  if (independent_set.size() != static_cast<size_t>(graph.node_count())) {
    u = v = -1;
    return true;
  }
  for (u = 0; u < graph.node_count(); ++u) {
    if (!independent_set[u]) continue;
    for (const int* w = graph.begin(u); w != graph.end(u); ++w)
      if (independent_set[*w]) {
        v = *w;
        return true;
      }
  }
  return false;
}

// A minimum cover is minimal: every cover vertex has a neighbour outside it
// (the set is maximal). Returns a cover vertex that breaks this, or -1.
int find_removable_cover_vertex(const compact_graph& graph, const std::vector<bool>& independent_set) {
  for (int v = 0; v < graph.node_count(); ++v) {
    if (independent_set[v]) continue;
    bool has_neighbour_outside = false;
    for (const int* w = graph.begin(v); w != graph.end(v) && !has_neighbour_outside; ++w)
      has_neighbour_outside = independent_set[*w];
    if (!has_neighbour_outside) return v;
  }
  return -1;
}

std::string summary_text(const std::vector<bool>& independent_set) {
  return "\t\tResult\n==========================================\nVC size:\t\t\t" +
         std::to_string(cover_size(independent_set)) + "\n";
}

// Writes the answer: to standard output, or into the solution file first
// and then the summary to standard output, so that a reader of the summary
// who has gone away costs no solution.
int write_answer(const MISAnswer& answer, const std::string& graph_path, const MISConfig& config) {
  const bool proven = answer.end == MISAnswer::End::Optimal;
  const char* cause = interrupt_cause() ? interrupt_cause() : "an interrupt";
  const std::string comment =
      proven ? "" : std::string("c not proven minimum: the search was stopped by ") + cause + "\n";
  const std::string solution = paceSolutionText(answer.independent_set, comment);

  if (graph_path.empty()) {
    if (!write_fully(STDOUT_FILENO, solution)) {
      log_message("coversolve: cannot write the solution to standard output: %s", std::strerror(errno));
      return ExitBadInput;
    }
  } else {
    const std::string solution_file = config.graph_filename + ".vc";
    if (!replace_file(solution_file, solution)) {
      log_message("coversolve: cannot write solution file %s: %s", solution_file.c_str(),
                  std::strerror(errno));
      return ExitBadInput;
    }
    if (!write_fully(STDOUT_FILENO, summary_text(answer.independent_set))) {
      log_message("coversolve: cannot write the summary to standard output: %s (the solution is in %s)",
                  std::strerror(errno), solution_file.c_str());
      return ExitBadInput;
    }
  }
  if (proven) return ExitOptimal;
  log_message("coversolve: stopped by %s; the cover of size %zu is not proven minimum", cause,
              cover_size(answer.independent_set));
  return ExitNotProven;
}

// The solver's methods run on threads of their own, but only ever one at a
// time; one malloc arena is then enough, and the extra arenas that glibc
// would reserve for them (64 MB of address space each) would count against
// an address-space limit for nothing.
void use_one_malloc_arena() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

int run(int argc, char** argv, MISSolver solve) {
  mis_log log;
  log.restart_total_timer();
  reserve_standard_descriptors();
  use_one_malloc_arena();

  MISConfig config;
  std::string graph_path;
  const int parsed = parse_parameters(argc, argv, config, graph_path);
  if (parsed == ParseHelpShown) return ExitOptimal;
  if (parsed != ParseRun) return ExitBadInput;

  config.graph_filename = base_name(graph_path);
  log.set_config(config);
  solve_context context;
  const watched_solve watching(context.stop);
  install_interrupt_handlers();
  arm_total_time_limit(config.total_time_limit);

  progress_log& progress = context.progress;
  if (config.console_log) progress.start();
  compact_graph graph;
  begin_reading(ExitStoppedReading);
  const bool read = read_graph(graph_path, graph);
  end_reading();
  if (!read) return ExitBadInput;
  record_graph_facts(graph, log);
  progress.line("graph read: %d vertices, %zu edges", graph.node_count(), graph.edge_count());

  const MISAnswer answer = solve(graph, config, context);
  disarm_total_time_limit();
  progress.line("answer: a cover of %zu vertices, %s", cover_size(answer.independent_set),
                 answer.end == MISAnswer::End::Optimal ? "proven minimum" : "not proven minimum");
  if (answer.end == MISAnswer::End::TooLarge) {
    log_message("coversolve: the graph (%d vertices, %zu edges) does not fit in memory",
                graph.node_count(), graph.edge_count());
    return ExitBadInput;
  }
  int u, v;
  if (find_edge_inside(graph, answer.independent_set, u, v)) {
    if (u < 0)
      log_message("coversolve: internal error: the answer has the wrong number of vertices; no solution written");
    else
      log_message("coversolve: internal error: the cover leaves the edge %d %d uncovered; no solution written",
                  u + 1, v + 1);
    return ExitInternalError;
  }
  if (answer.end == MISAnswer::End::Optimal) {
    const int removable = find_removable_cover_vertex(graph, answer.independent_set);
    if (removable >= 0) {
      log_message("coversolve: internal error: the cover claimed minimum keeps vertex %d, all of whose "
                  "neighbours are in it; no solution written", removable + 1);
      return ExitInternalError;
    }
  }
  return write_answer(answer, graph_path, config);
}

}  // namespace

int run_coversolve(int argc, char** argv, MISSolver solve) {
  try {
    return run(argc, argv, solve);
  } catch (const std::bad_alloc&) {
    log_message("coversolve: out of memory");
    return ExitBadInput;
  }
}
