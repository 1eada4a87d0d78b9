#pragma once

// Reading a graph file in any of the formats, compressed or not: the one
// entry the programs use.
//
// With graph_format::Auto the format is decided by the file name's
// extension (after a compression suffix .gz, .bz2 or .xz):
//   .gr PACE; .clq .col .dimacs DIMACS; .graph .metis METIS;
//   .txt .edges .el .tsv .csv edge list;
// and otherwise by the content: a "p td" line PACE, a "p edge" or "p col"
// line DIMACS, a first line "n m [fmt]" followed by exactly n adjacency
// lines METIS, anything else an edge list. Text that fits both METIS and
// an edge list is refused (Ambiguous): the user says which with --format.

#include <string>

#include "graph/input_bytes.h"
#include "graph/input_graph.h"
#include "graph/read_error.h"
#include "support/stop_token.h"

enum class graph_format { Auto, Pace, Dimacs, Metis, EdgeList };

// "auto", "pace", "dimacs", "metis", "edgelist".
bool parse_graph_format(const std::string& name, graph_format& format);
const char* graph_format_name(graph_format format);

// The format a file name asks for, or Auto when its extension says nothing.
graph_format format_by_extension(const std::string& path);

// How the format of a read was decided, for --console_log.
struct format_choice {
  graph_format format = graph_format::Auto;
  std::string reason;       // "given", "by the extension .clq", "by the content"
  std::string compression;  // "gzip", "bzip2", "xz" or ""
};

// Reads the graph at `path` ("" or "-": standard input) in `format`.
// False with `error` filled (CannotOpen when the file cannot be opened;
// Stopped when `stop` was set).
bool read_graph_file(const std::string& path, graph_format format, input_graph& out, read_error& error,
                     format_choice& chosen, const stop_token* stop = nullptr);

// The same from bytes already opened; `path` only names them for the
// decision by extension ("" for none).
bool read_graph_bytes(std::unique_ptr<input_bytes> bytes, const std::string& path, graph_format format,
                      input_graph& out, read_error& error, format_choice& chosen);

// The format of a text whose first bytes are `prefix` (the whole text when
// `complete`); false with an Ambiguous error when it fits two formats.
bool format_by_content(const std::string& prefix, bool complete, graph_format& format, read_error& error);
