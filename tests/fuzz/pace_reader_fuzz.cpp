// Fuzz target of the PACE reader: any bytes are read by both readers (the
// adjacency-list one and the compressed one). They must agree on success,
// on the error and its line, and on the graph; a graph read must be simple,
// sorted and symmetric. Nothing may crash, hang or allocate beyond the
// memory budget.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/pace_io.h"
#include "support/memory_budget.h"

namespace {

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "pace reader fault: %s\n", what);
  std::abort();
}

void check_simple_sorted_symmetric(const compact_graph& g) {
  for (int v = 0; v < g.node_count(); ++v) {
    for (const int* u = g.begin(v); u != g.end(v); ++u) {
      if (*u < 0 || *u >= g.node_count() || *u == v) fault("entry out of range or a loop");
      if (u + 1 != g.end(v) && !(*u < *(u + 1))) fault("row not strictly increasing");
      if (!std::binary_search(g.begin(*u), g.end(*u), v)) fault("edge stored at one end only");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A header may ask for any vertex count; keep what the reader may take
  // small, so that the refusal path is exercised instead of the machine.
  memory_budget::limit_to(256.0L * 1024);
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::istringstream for_lists(text), for_compact(text);
  AdjacencyLists lists;
  compact_graph compact;
  PaceReadError list_error, compact_error;
  const bool lists_ok = parsePaceGraph(for_lists, lists, list_error);
  const bool compact_ok = parsePaceGraphCompact(for_compact, compact, compact_error);
  if (list_error.kind == PaceReadError::TooLarge || compact_error.kind == PaceReadError::TooLarge)
    return 0;  // the two forms need different amounts of memory
  if (lists_ok != compact_ok) fault("readers disagree");
  if (!lists_ok) {
    if (list_error.kind != compact_error.kind) fault("different errors");
    if (list_error.line != compact_error.line) fault("errors on different lines");
    if (describePaceReadError(list_error, "f").empty()) fault("empty message");
    return 0;
  }
  if (compact.to_lists() != lists) fault("readers read different graphs");
  check_simple_sorted_symmetric(compact);
  return 0;
}
