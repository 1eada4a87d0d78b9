#include "app/driver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

#include "app/checked_output.h"
#include "app/interruption.h"
#include "app/mis_log.h"
#include "app/parse_parameters.h"
#include "app/solution_text.h"
#include "app/weights_io.h"
#include "graph/read_graph.h"
#include "solver/maximum_clique.h"
#include "support/log.h"
#include "support/solve_context.h"
#include "support/timer.h"

std::string base_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

void record_graph_facts(const compact_graph& graph, mis_log& log) {
  log.number_of_nodes = static_cast<unsigned int>(graph.node_count());
  log.number_of_edges = static_cast<unsigned int>(graph.targets.size());
}

// Reads the graph from the file, or from standard input for an empty path;
// reports a failure on standard error.
bool read_input(const std::string& path, const MISConfig& config, input_graph& input, solve_context& context) {
  progress_log& progress = context.progress;
  graph_format format = graph_format::Auto;
  parse_graph_format(config.input_format, format);
  read_error error;
  format_choice chosen;
  const std::string source = path.empty() ? "<stdin>" : path;
  if (!read_graph_file(path, format, input, error, chosen, &context.stop)) {
    log_message("coversolve: %s", describe_read_error(error, source).c_str());
    return false;
  }
  progress.line("input: %s%s%s (%s)", graph_format_name(chosen.format), chosen.compression.empty() ? "" : ", ",
                 chosen.compression.empty() ? "" : (chosen.compression + "-compressed").c_str(),
                 chosen.reason.c_str());
  return true;
}

// The self-check: an answer is written only if no edge has both ends in the
// set. Linear in the size of the graph.
bool find_edge_inside(const compact_graph& graph, const std::vector<bool>& independent_set,
                      int& u, int& v) {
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

// The self-check of the answer asked for, on the graph as read; says what
// is wrong on standard error.
bool answer_passes_check(const input_graph& input, const input_weights& weights, const MISAnswer& answer,
                         const MISConfig& config) {
  const compact_graph& graph = input.graph;
  const bool proven = answer.end == MISAnswer::End::Optimal;
  if (answer.independent_set.size() != static_cast<size_t>(graph.node_count())) {
    log_message("coversolve: internal error: the answer has the wrong number of vertices; no solution written");
    return false;
  }
  if (config.answer == MISConfig::Answer::Clique) {
    if (!is_clique(graph, answer.independent_set)) {
      log_message("coversolve: internal error: the clique holds two vertices that are not adjacent; no solution written");
      return false;
    }
    const int extension = proven ? find_clique_extension(graph, answer.independent_set) : -1;
    if (extension >= 0) {
      log_message("coversolve: internal error: the clique claimed maximum grows by vertex %lld; no solution written",
                  input.name(extension));
      return false;
    }
    return true;
  }
  int u, v;
  if (find_edge_inside(graph, answer.independent_set, u, v)) {
    log_message("coversolve: internal error: the cover leaves the edge %lld %lld uncovered; no solution written",
                input.name(u), input.name(v));
    return false;
  }
  if (weights.given) {
    const int64_t weight = weight_of(weights.stored, answer.independent_set, false);
    if (weight != answer.cover_weight) {
      log_message("coversolve: internal error: the cover weighs %lld, the solver counted %lld; no solution written",
                  static_cast<long long>(weight), static_cast<long long>(answer.cover_weight));
      return false;
    }
  }
  const int removable = proven ? find_removable_cover_vertex(graph, answer.independent_set, weights.stored) : -1;
  if (removable >= 0) {
    log_message("coversolve: internal error: the cover claimed minimum keeps vertex %lld, all of whose "
                "neighbours are in it; no solution written", input.name(removable));
    return false;
  }
  return true;
}

// Writes through a temporary file that is synced and renamed into place, so
// that a run killed while writing never leaves a partial solution behind.
// False with errno set when a write, the sync, the close or the rename failed.
bool write_solution_file(const input_graph& input, const answer_vertices& set, const MISConfig& config,
                         const std::string& path, const std::string& comment, long long weight) {
  replacement_file file(path);
  const bool written =
      write_solution([&](const std::string& block) { return file.write(block); }, input, set, config.answer,
                     comment, weight) &&
      file.commit();
  errno = file.error();
  return written;
}

// Where the solution goes: "" for standard output.
std::string solution_path(const std::string& graph_path, const MISConfig& config) {
  if (config.output_path == "-") return "";
  if (!config.output_path.empty()) return config.output_path;
  if (graph_path.empty()) return "";
  return config.graph_filename + solution_extension(config.answer);
}

// The summary; `weight` is -1 for an unweighted run, which shows no weight.
std::string summary_text(const MISConfig& config, long long size, long long weight, bool proven) {
  static const char* const labels[] = {"VC size:\t\t\t", "IS size:\t\t\t", "Clique size:\t\t"};
  static const char* const weight_labels[] = {"VC weight:\t\t\t", "IS weight:\t\t\t", "Clique weight:\t\t"};
  std::string text = "\t\tResult\n==========================================\n";
  text += labels[static_cast<int>(config.answer)] + std::to_string(size);
  if (!proven) text += std::string(" (not proven ") + answer_optimum(config.answer) + ")";
  text += "\n";
  if (weight >= 0) text += weight_labels[static_cast<int>(config.answer)] + std::to_string(weight) + "\n";
  return text;
}

// The weight of the answer asked for (a cover, or the set outside it), -1
// for an unweighted run.
long long answer_weight(const MISAnswer& answer, const input_weights& weights, const MISConfig& config) {
  if (!weights.given) return -1;
  if (config.answer == MISConfig::Answer::Cover) return answer.cover_weight;
  int64_t total = weights.absent;
  for (int64_t w : weights.stored) total += w;
  return total - answer.cover_weight;
}

// Writes the answer: to standard output, or into the solution file first
// and then the summary to standard output, so that a reader of the summary
// who has gone away costs no solution.
int write_answer(const MISAnswer& answer, const answer_vertices& set, const input_graph& input,
                 const input_weights& weights, const std::string& graph_path, const MISConfig& config) {
  const long long weight = answer_weight(answer, weights, config);
  const bool proven = answer.end == MISAnswer::End::Optimal;
  const char* cause = interrupt_cause() ? interrupt_cause() : "an interrupt";
  const std::string comment = proven ? ""
                                     : std::string("c not proven ") + answer_optimum(config.answer) +
                                           ": the search was stopped by " + cause + "\n";
  const long long size = answer_size(input, set);

  const std::string path = solution_path(graph_path, config);
  if (path.empty()) {
    if (!write_solution([](const std::string& block) { return write_fully(STDOUT_FILENO, block); }, input,
                        set, config.answer, comment, weight) ||
        !close_standard_output()) {
      log_message("coversolve: cannot write the solution to standard output: %s", std::strerror(errno));
      return ExitBadInput;
    }
  } else {
    if (!write_solution_file(input, set, config, path, comment, weight)) {
      log_message("coversolve: cannot write solution file %s: %s", path.c_str(), std::strerror(errno));
      return ExitBadInput;
    }
    if (!write_fully(STDOUT_FILENO, summary_text(config, size, weight, proven)) || !close_standard_output()) {
      log_message("coversolve: cannot write the summary to standard output: %s (the solution is in %s)",
                  std::strerror(errno), path.c_str());
      return ExitBadInput;
    }
  }
  if (proven) return ExitOptimal;
  if (weight >= 0)
    log_message("coversolve: stopped by %s; the %s of size %lld and weight %lld is not proven %s", cause,
                answer_noun(config.answer), size, weight, answer_optimum(config.answer));
  else
    log_message("coversolve: stopped by %s; the %s of size %lld is not proven %s", cause,
                answer_noun(config.answer), size, answer_optimum(config.answer));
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

// Lifting, checking and writing a cover take time in proportion to the
// graph (about a second for 10^7 vertices and 1.5 * 10^7 edges on a busy
// machine), so the search is stopped that much before the total time
// limit, and the cover still appears within it.
void reserve_time_to_finish(double total_time_limit, double elapsed, const compact_graph& graph) {
  if (total_time_limit <= 0) return;
  const double reserve = 2.5e-8 * (static_cast<double>(graph.node_count()) + static_cast<double>(graph.targets.size()));
  arm_total_time_limit(std::max(1e-3, total_time_limit - elapsed - reserve));
}

int run(int argc, char** argv, MISSolver solve, WeightedMISSolver solve_weighted) {
  const timer run_clock;
  mis_log log;
  log.restart_total_timer();
  reserve_standard_descriptors();
  use_one_malloc_arena();

  MISConfig config;
  std::string graph_path;
  const int parsed = parse_parameters(argc, argv, config, graph_path);
  if (parsed == ParseHelpShown || parsed == ParseVersionShown) return ExitOptimal;
  if (parsed != ParseRun) return ExitBadInput;

  config.graph_filename = base_name(graph_path);
  log.set_config(config);
  solve_context context;
  const watched_solve watching(context.stop);
  install_interrupt_handlers();
  arm_total_time_limit(config.total_time_limit);

  progress_log& progress = context.progress;
  if (config.console_log) progress.start();
  input_graph input;
  begin_reading(ExitStoppedReading);
  const bool read = read_input(graph_path, config, input, context);
  end_reading();
  if (!read) return context.stop.requested() ? ExitStoppedReading : ExitBadInput;
  const compact_graph& graph = input.graph;
  record_graph_facts(graph, log);
  if (input.all_vertices_stored())
    progress.line("graph read: %d vertices, %zu edges", graph.node_count(), graph.edge_count());
  else
    progress.line("graph read: %lld vertices (%d of them in edges), %zu edges", input.vertex_count,
                   graph.node_count(), graph.edge_count());

  input_weights weights;
  begin_reading(ExitStoppedReading);
  const bool weighed =
      read_input_weights(input, graph_path.empty() ? "<stdin>" : graph_path, config.weights_path, weights);
  end_reading();
  if (!weighed) return ExitBadInput;
  reserve_time_to_finish(config.total_time_limit, run_clock.elapsed(), graph);
  const bool clique = config.answer == MISConfig::Answer::Clique;
  if (weights.given && (config.strategy == MISConfig::Strategy::Cascade || clique || !solve_weighted)) {
    log_message(clique ? "coversolve: weighted graphs are solved for covers and independent sets only"
                       : "coversolve: weighted graphs are solved by the interleaved strategy only");
    return ExitBadInput;
  }

  const MISAnswer answer = weights.given ? solve_weighted(graph, weights.stored, config, context)
                           : clique      ? solve_clique(graph, context)
                                         : solve(graph, config, context);
  disarm_total_time_limit();
  if (answer.end == MISAnswer::End::TooLarge) {
    log_message("coversolve: the graph (%d vertices, %zu edges) does not fit in memory", graph.node_count(),
                graph.edge_count());
    return ExitBadInput;
  }
  const answer_vertices set = answer_from_solver(input, answer.independent_set, config.answer);
  progress.line("answer: a%s %s of %lld vertices, %s %s", config.answer == MISConfig::Answer::IndependentSet ? "n" : "",
                 answer_noun(config.answer), answer_size(input, set),
                 answer.end == MISAnswer::End::Optimal ? "proven" : "not proven", answer_optimum(config.answer));
  if (!answer_passes_check(input, weights, answer, config)) return ExitInternalError;
  return write_answer(answer, set, input, weights, graph_path, config);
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
