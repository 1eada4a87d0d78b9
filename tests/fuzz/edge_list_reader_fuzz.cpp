// Fuzz target of the edge-list reader (see graph_reader_fuzz.h).

#include "graph_reader_fuzz.h"

namespace {

std::string write_edge_list(const input_graph& input) {
  std::string text = "# written back\n";
  for (int v = 0; v < input.graph.node_count(); ++v) {
    // No header carries the vertex count, so a vertex without neighbours is kept by a line naming
    // it twice: 7 gives "7", a tab and "7", which reads back as vertex 7 with an empty row.
    if (input.graph.degree(v) == 0) text += std::to_string(input.name(v)) + "\t" + std::to_string(input.name(v)) + "\n";
    for (const int* u = input.graph.begin(v); u != input.graph.end(v); ++u)
      if (v < *u) text += std::to_string(input.name(v)) + "," + std::to_string(input.name(*u)) + "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::fuzz_one(data, size, read_edge_list, write_edge_list);
}
