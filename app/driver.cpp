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

#include "app/interruption.h"
#include "app/mis_log.h"
#include "app/pace_io.h"
#include "app/parse_parameters.h"
#include "app/weights_io.h"
#include "support/log.h"
#include "support/progress.h"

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

void record_graph_facts(const compact_graph& graph) {
  mis_log::instance()->number_of_nodes = static_cast<unsigned int>(graph.node_count());
  mis_log::instance()->number_of_edges = static_cast<unsigned int>(graph.targets.size());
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

// Reads the weights named by --weights, in the ids of the PACE input;
// reports a failure on standard error.
bool read_weights(const std::string& path, int n, vertex_weights& weights) {
  std::ifstream in(path);
  if (!in) {
    log_message("coversolve: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  WeightsReadError error;
  if (parse_vertex_weights(in, n, pace_vertex_ids(n), weights, error)) return true;
  log_message("coversolve: %s", describe_weights_error(error, path).c_str());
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
// (the set is maximal), or weighs nothing. Returns a cover vertex that
// breaks this, or -1.
int find_removable_cover_vertex(const compact_graph& graph, const std::vector<bool>& independent_set,
                                const vertex_weights& weights) {
  for (int v = 0; v < graph.node_count(); ++v) {
    if (independent_set[v] || (!weights.empty() && weights[v] == 0)) continue;
    bool has_neighbour_outside = false;
    for (const int* w = graph.begin(v); w != graph.end(v) && !has_neighbour_outside; ++w)
      has_neighbour_outside = independent_set[*w];
    if (!has_neighbour_outside) return v;
  }
  return -1;
}

// Writes through a temporary file that is renamed into place, so that a run
// killed while writing never leaves a partial solution behind.
bool write_solution_file(const std::vector<bool>& independent_set, const std::string& path,
                         const std::string& comment, long long cover_weight) {
  const std::string temporary = path + ".tmp." + std::to_string(getpid());
  if (!writePaceSolutionFromMISToFile(independent_set, temporary, comment, cover_weight)) {
    const int reason = errno;
    std::remove(temporary.c_str());
    errno = reason;
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    std::remove(temporary.c_str());
    errno = reason;
    return false;
  }
  return true;
}

int write_answer(const MISAnswer& answer, const std::string& graph_path, const MISConfig& config,
                 bool weighted) {
  const long long weight = weighted ? static_cast<long long>(answer.cover_weight) : -1;
  const bool proven = answer.end == MISAnswer::End::Optimal;
  const char* cause = interrupt_cause() ? interrupt_cause() : "an interrupt";
  const std::string comment =
      proven ? "" : std::string("c not proven minimum: the search was stopped by ") + cause + "\n";

  if (graph_path.empty()) {
    writePaceSolutionFromMIS(answer.independent_set, std::cout, comment, weight);
  } else {
    std::cout << "\t\tResult" << std::endl;
    std::cout << "==========================================" << std::endl;
    std::cout << "VC size:\t\t\t" << cover_size(answer.independent_set) << std::endl;
    if (weighted) std::cout << "VC weight:\t\t\t" << weight << std::endl;
    const std::string solution_file = config.graph_filename + ".vc";
    if (!write_solution_file(answer.independent_set, solution_file, comment, weight)) {
      log_message("coversolve: cannot write solution file %s: %s", solution_file.c_str(),
                  std::strerror(errno));
      return ExitBadInput;
    }
  }
  if (proven) return ExitOptimal;
  if (weighted)
    log_message("coversolve: stopped by %s; the cover of size %zu and weight %lld is not proven minimum", cause,
                cover_size(answer.independent_set), weight);
  else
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

int run(int argc, char** argv, MISSolver solve, WeightedMISSolver solve_weighted) {
  mis_log::instance()->restart_total_timer();
  use_one_malloc_arena();

  MISConfig config;
  std::string graph_path;
  const int parsed = parse_parameters(argc, argv, config, graph_path);
  if (parsed == ParseHelpShown) return ExitOptimal;
  if (parsed != ParseRun) return ExitBadInput;

  config.graph_filename = base_name(graph_path);
  mis_log::instance()->set_config(config);
  install_interrupt_handlers();
  arm_total_time_limit(config.total_time_limit);

  if (config.console_log) progress::start();
  compact_graph graph;
  if (!read_graph(graph_path, graph)) return ExitBadInput;
  record_graph_facts(graph);
  progress::line("graph read: %d vertices, %zu edges", graph.node_count(), graph.edge_count());
  vertex_weights weights;
  if (!config.weights_path.empty() && !read_weights(config.weights_path, graph.node_count(), weights))
    return ExitBadInput;
  const bool weighted = !config.weights_path.empty();
  if (weighted && (config.strategy == MISConfig::Strategy::Cascade || !solve_weighted)) {
    log_message("coversolve: weighted graphs are solved by the interleaved strategy only");
    return ExitBadInput;
  }

  const MISAnswer answer = weighted ? solve_weighted(graph, weights, config) : solve(graph, config);
  disarm_total_time_limit();
  progress::line("answer: a cover of %zu vertices, %s", cover_size(answer.independent_set),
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
  if (weighted) {
    const int64_t weight = weight_of(weights, answer.independent_set, false);
    if (weight != answer.cover_weight) {
      log_message("coversolve: internal error: the cover weighs %lld, the solver counted %lld; no solution written",
                  static_cast<long long>(weight), static_cast<long long>(answer.cover_weight));
      return ExitInternalError;
    }
  }
  if (answer.end == MISAnswer::End::Optimal) {
    const int removable = find_removable_cover_vertex(graph, answer.independent_set, weights);
    if (removable >= 0) {
      log_message("coversolve: internal error: the cover claimed minimum keeps vertex %d, all of whose "
                  "neighbours are in it; no solution written", removable + 1);
      return ExitInternalError;
    }
  }
  return write_answer(answer, graph_path, config, weighted);
}

}  // namespace

int run_coversolve(int argc, char** argv, MISSolver solve, WeightedMISSolver solve_weighted) {
  try {
    return run(argc, argv, solve, solve_weighted);
  } catch (const std::bad_alloc&) {
    log_message("coversolve: out of memory");
    return ExitBadInput;
  }
}
