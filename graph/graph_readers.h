#pragma once

// The readers of the graph formats, one file each, all with one interface:
// they read the whole text from `lines` into `out` and return true, or fill
// `error` (with the line it concerns) and return false. None of them exits,
// prints, or sizes memory by a header's counts.
//
//   PACE      pace_reader.cpp       "p td n m", edges "u v", vertices 1..n
//   DIMACS    dimacs_reader.cpp     "p edge n m", edges "e u v", vertices 1..n
//   METIS     metis_reader.cpp      "n m [fmt [ncon]]", then one adjacency line a vertex
//   edge list edge_list_reader.cpp  "u v" a line, vertices named by any integers

#include "graph/input_graph.h"
#include "graph/read_error.h"
#include "graph/text_lines.h"

bool read_pace(line_reader& lines, input_graph& out, read_error& error);
bool read_dimacs(line_reader& lines, input_graph& out, read_error& error);
bool read_metis(line_reader& lines, input_graph& out, read_error& error);
bool read_edge_list(line_reader& lines, input_graph& out, read_error& error);

// The error for a line_reader status other than Line: the end of the input
// is no error (true), a failed or stopped read is.
bool lines_ended_well(line_reader& lines, line_reader::status status, read_error& error);

// The error for a field that should have been a number: Malformed and
// Overflow fields are named, the rest described by `expected`.
bool number_failure(read_error& error, long line, field_cursor::number outcome,
                    std::string_view field, const std::string& expected);
