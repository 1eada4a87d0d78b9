/*
 * Converts PACE graphs into adjacency lists numbered from 0, and independent sets into PACE vertex
 * cover text. Reading goes through the graph readers into an input_graph, which is then expanded
 * to one list per vertex of the input. The parse functions return a failure to the caller, while
 * the readPaceGraph family prints it and exits with status 1. A solution is built as one string
 * and then sent to a stream.
 */
#include "app/pace_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "graph/graph_readers.h"
#include "graph/read_graph.h"
#include "support/memory_budget.h"

bool adjacency_lists_of_input(const input_graph& input, AdjacencyLists& adj) {
  const compact_graph& g = input.graph;
  // Checked before adj is touched, so a refusal leaves the caller's lists as they were.
  if (!memory_budget::adjacency_lists_fit(input.vertex_count, static_cast<long long>(g.edge_count())))
    return false;
  adj.assign(static_cast<size_t>(input.vertex_count), std::vector<int>());
  // The graph may store fewer vertices than the input has; numbering by name leaves the others
  // with empty lists. With a name_base of 1, the vertex named 5 gets list 4.
  auto number = [&](int v) { return static_cast<int>(input.name(v) - input.name_base); };
  for (int v = 0; v < g.node_count(); ++v) {
    std::vector<int>& list = adj[number(v)];
    list.reserve(g.degree(v));
    for (const int* u = g.begin(v); u != g.end(v); ++u) list.push_back(number(*u));
  }
  return true;
}

bool parsePaceGraph(std::istream& in, AdjacencyLists& adj, PaceReadError& error) {
  adj.clear();
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unique_ptr<input_bytes> bytes = input_from_string(std::move(text));
  line_reader lines(*bytes);
  input_graph input;
  if (!read_pace(lines, input, error)) return false;
  if (!adjacency_lists_of_input(input, adj)) return read_failure(error, read_error::TooLarge, 0, input.vertex_count);
  return true;
}

bool parsePaceGraphFile(const std::string& path, AdjacencyLists& adj) {
  input_graph input;
  read_error error;
  format_choice chosen;
  return read_graph_file(path, graph_format::Pace, input, error, chosen) && adjacency_lists_of_input(input, adj);
}

std::string describePaceReadError(const PaceReadError& error, const std::string& source) {
  return describe_read_error(error, source);
}

namespace {

AdjacencyLists read_or_exit(std::istream& in, const std::string& source) {
  AdjacencyLists adj;
  PaceReadError error;
  if (parsePaceGraph(in, adj, error)) return adj;
  std::cerr << "coversolve: " << describePaceReadError(error, source) << std::endl;
  std::exit(1);
}

}  // namespace

AdjacencyLists readPaceGraph(std::istream& in) { return read_or_exit(in, "<stdin>"); }

AdjacencyLists readPaceGraphFromFile(std::string path) {
  AdjacencyLists adj;
  input_graph input;
  read_error error;
  format_choice chosen;
  if (read_graph_file(path, graph_format::Pace, input, error, chosen) && adjacency_lists_of_input(input, adj))
    return adj;
  // If kind is still None the read itself succeeded, so it was the adjacency lists that did not
  // fit.
  if (error.kind == read_error::None) error.kind = read_error::TooLarge, error.value = input.vertex_count;
  std::cerr << "coversolve: " << describe_read_error(error, path) << std::endl;
  std::exit(1);
}

AdjacencyLists readPaceGraphFromCin() { return readPaceGraph(std::cin); }

std::string paceSolutionText(const std::vector<bool>& independent_set, const std::string& comment) {
  const size_t n = independent_set.size();
  const size_t k = std::count(independent_set.begin(), independent_set.end(), false);
  std::string text = comment + "s vc " + std::to_string(n) + " " + std::to_string(k) + "\n";
  for (size_t i = 0; i < n; ++i) {
    if (!independent_set[i]) {
      text += std::to_string(i + 1);
      text += '\n';
    }
  }
  return text;
}

bool writePaceSolutionFromMIS(const std::vector<bool>& independent_set, std::ostream& out,
                              const std::string& comment) {
  // The whole text is assembled first: one write instead of one per vertex.
  out << paceSolutionText(independent_set, comment) << std::flush;
  return static_cast<bool>(out);
}

bool writePaceSolutionFromMISToCout(const std::vector<bool>& independent_set) {
  return writePaceSolutionFromMIS(independent_set, std::cout);
}

bool writePaceSolutionFromMISToFile(const std::vector<bool>& independent_set, std::string path,
                                    const std::string& comment) {
  // Keeps an errno left by some earlier call from passing as the cause of a failure here.
  errno = 0;
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) return false;
  writePaceSolutionFromMIS(independent_set, out, comment);
  // Closing flushes what is still buffered, so a full disk may show only here; a failure of the
  // write above stays set in the stream, which is why its result is not tested there.
  out.close();
  if (!out && errno == 0) errno = EIO;
  return static_cast<bool>(out);
}
