// The body every graph-reader fuzz target shares. Any bytes (compressed
// ones too, when they start like it) are read by one reader; then:
//   - nothing crashes, hangs or allocates beyond the memory budget;
//   - a failure has a message, and a line within the text;
//   - a graph read is simple, sorted and symmetric, its names ascending
//     and, in numbered formats, within the vertex count;
//   - the graph written back in the same format reads as the same graph.
// Format detection also runs on the bytes, and must not fail but with the
// error it may give.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graph/graph_readers.h"
#include "graph/read_graph.h"
#include "support/memory_budget.h"

namespace fuzzing {

[[noreturn]] inline void fault(const char* what) {
  std::fprintf(stderr, "graph reader fault: %s\n", what);
  std::abort();
}

inline void check_graph(const input_graph& input) {
  const compact_graph& g = input.graph;
  if (g.node_count() > input.vertex_count) fault("more vertices stored than the graph has");
  if (!input.names.empty() && input.names.size() != static_cast<size_t>(g.node_count())) fault("names missing");
  for (int v = 0; v < g.node_count(); ++v) {
    if (v > 0 && !(input.name(v - 1) < input.name(v))) fault("names not ascending");
    for (const int* u = g.begin(v); u != g.end(v); ++u) {
      if (*u < 0 || *u >= g.node_count() || *u == v) fault("entry out of range or a loop");
      if (u + 1 != g.end(v) && !(*u < *(u + 1))) fault("row not strictly increasing");
      if (!std::binary_search(g.begin(*u), g.end(*u), v)) fault("edge stored at one end only");
    }
  }
}

inline bool same_graph(const input_graph& a, const input_graph& b) {
  if (a.vertex_count != b.vertex_count || a.graph.node_count() != b.graph.node_count()) return false;
  for (int v = 0; v < a.graph.node_count(); ++v) {
    if (a.name(v) != b.name(v)) return false;
    if (!std::equal(a.graph.begin(v), a.graph.end(v), b.graph.begin(v), b.graph.end(v))) return false;
  }
  return a.weights == b.weights;
}

inline long count_lines(const std::string& text) {
  return static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
}

using reader = bool (*)(line_reader&, input_graph&, read_error&);
using writer = std::string (*)(const input_graph&);

inline bool read_text(reader read, const std::string& text, input_graph& out, read_error& error) {
  std::unique_ptr<input_bytes> bytes = input_from_string(text);
  line_reader lines(*bytes);
  return read(lines, out, error);
}

inline int fuzz_one(const uint8_t* data, size_t size, reader read, writer write) {
  // A header may ask for any vertex count; keep what the reader may take
  // small, so that the refusal path is exercised instead of the machine.
  memory_budget::limit_to(4.0L * 1024 * 1024);
  const std::string text(reinterpret_cast<const char*>(data), size);

  graph_format detected;
  read_error detection_error;
  if (!format_by_content(text, true, detected, detection_error) && detection_error.kind != read_error::Ambiguous)
    fault("detection failed without saying why");

  input_graph input;
  read_error error;
  if (!read_text(read, text, input, error)) {
    if (error.kind == read_error::None) fault("failure without an error");
    if (describe_read_error(error, "f").empty()) fault("empty message");
    // (Decompressed text may have more lines than the bytes have.)
    if (error.line < 0 || (error.line > count_lines(text) && text.size() > 1 && text[0] != '\x1f' &&
                           text[0] != 'B' && text[0] != '\xfd'))
      fault("error on a line the text does not have");
    return 0;
  }
  check_graph(input);
  input_graph again;
  read_error again_error;
  if (!read_text(read, write(input), again, again_error)) {
    if (again_error.kind == read_error::TooLarge) return 0;
    fault("the graph written back does not read");
  }
  if (!same_graph(input, again)) fault("the graph written back reads differently");
  return 0;
}

}  // namespace fuzzing
