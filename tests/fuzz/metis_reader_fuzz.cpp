// Fuzz target of the METIS reader (see graph_reader_fuzz.h).

#include "graph_reader_fuzz.h"

namespace {

std::string write_metis(const input_graph& input) {
  const bool weighted = !input.weights.empty();
  std::string text = "% written back\n" + std::to_string(input.vertex_count) + " " +
                     std::to_string(input.graph.edge_count()) + (weighted ? " 10" : "") + "\n";
  // A vertex is known by the position of its line, so one without neighbours still needs its empty
  // line. Edges are written from both ends, though the header counts each once; with format 10 the
  // weight comes first.
  for (int v = 0; v < input.graph.node_count(); ++v) {
    if (weighted) text += std::to_string(input.weights[v]);
    for (const int* u = input.graph.begin(v); u != input.graph.end(v); ++u)
      text += " " + std::to_string(input.name(*u));
    text += "\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzing::fuzz_one(data, size, read_metis, write_metis);
}
