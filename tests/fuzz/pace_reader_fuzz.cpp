// Fuzz target of the PACE reader (see graph_reader_fuzz.h).

#include "graph_reader_fuzz.h"

namespace {

std::string write_pace(const input_graph& input) {
  std::string text = "p td " + std::to_string(input.vertex_count) + " " +
                     std::to_string(input.graph.edge_count()) + "\n";
  // The header carries the vertex count, so a vertex without edges needs no line. An edge sits in
  // the rows of both its ends; v < *u writes it once, from the lower one.
  for (int v = 0; v < input.graph.node_count(); ++v)
    for (const int* u = input.graph.begin(v); u != input.graph.end(v); ++u)
      if (v < *u) text += std::to_string(input.name(v)) + " " + std::to_string(input.name(*u)) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::fuzz_one(data, size, read_pace, write_pace);
}
