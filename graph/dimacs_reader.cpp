// DIMACS graph text, as the clique and colouring benchmarks use it: lines
// "c ..." are comments; the first other line is the header "p edge n m"
// (or "p col n m"); then "e u v" lines are edges and "n v w" lines give
// vertex v the weight w, vertices counted from 1. Blank lines are skipped;
// anything after the numbers a line needs is ignored. Every other line is
// an error, so that a file in another format is not read as a wrong graph.

#include <climits>

#include "graph/edge_collector.h"
#include "graph/graph_readers.h"

namespace {

bool out_of_range(read_error& error, long line, long long v, long long n) {
  return read_failure(error, read_error::BadLine, line, v,
                      "vertex " + std::to_string(v) + " is outside 1.." + std::to_string(n));
}

// One vertex number of an "e" or "n" line, 0-based after the range check.
bool read_vertex(field_cursor& fields, long line, long long n, bool second, long long& vertex,
                 read_error& error) {
  long long v = 0;
  const field_cursor::number outcome = fields.integer(v);
  if (outcome == field_cursor::number::End && second)
    return read_failure(error, read_error::SingleEndpoint, line);
  if (outcome != field_cursor::number::Ok)
    return number_failure(error, line, outcome, fields.last_field(), "two vertex numbers");
  if (v < 1 || v > n) return out_of_range(error, line, v, n);
  vertex = v - 1;
  return true;
}

bool read_header(field_cursor& fields, long line, long long& n, numbered_edges& edges, read_error& error) {
  const std::string_view kind = fields.field();
  if (kind != "edge" && kind != "col")
    return read_failure(error, read_error::BadLine, line, 0,
                        "the header is \"p " + std::string(kind) + "\", not \"p edge N M\" or \"p col N M\"");
  const field_cursor::number outcome = fields.integer(n);
  if (outcome == field_cursor::number::End || outcome == field_cursor::number::NotNumber)
    return read_failure(error, read_error::ShortHeader, line, 0, "the \"p\" line has no vertex count");
  if (outcome != field_cursor::number::Ok) return number_failure(error, line, outcome, fields.last_field(), "");
  if (n < 0) return read_failure(error, read_error::NegativeCount, line, n);
  if (n > INT_MAX) return read_failure(error, read_error::TooLarge, line, n);
  long long m = 0;
  if (fields.integer(m) == field_cursor::number::Ok) edges.expect(n, m);
  return true;
}

}  // namespace

bool read_dimacs(line_reader& lines, input_graph& out, read_error& error) {
  error = read_error();
  long long n = -1;  // until the header
  numbered_edges edges;
  std::string_view line;
  line_reader::status status;
  while ((status = lines.next(line)) == line_reader::status::Line) {
    const long at = lines.line_number();
    field_cursor fields(line);
    const std::string_view kind = fields.field();
    if (kind.empty() || kind[0] == 'c') continue;
    if (kind == "p") {
      if (n >= 0) return read_failure(error, read_error::BadLine, at, 0, "a second \"p\" line");
      if (!read_header(fields, at, n, edges, error)) return false;
      continue;
    }
    if (kind != "e" && kind != "n")
      return read_failure(error, read_error::BadLine, at, 0,
                          "a line of the unknown kind " + quoted_field(kind) + " (expected \"e u v\")");
    if (n < 0)
      return read_failure(error, read_error::MissingHeader, at, 0, "an \"e\" or \"n\" line before the \"p\" line");
    long long a, b;
    if (!read_vertex(fields, at, n, false, a, error)) return false;
    if (kind == "n") {
      const field_cursor::number outcome = fields.integer(b);
      if (outcome != field_cursor::number::Ok)
        return number_failure(error, at, outcome, fields.last_field(), "a vertex weight");
      if (b < 0) return read_failure(error, read_error::BadLine, at, b, "negative vertex weight " + std::to_string(b));
      if (!edges.keep(static_cast<int>(a), b)) return read_failure(error, read_error::TooLarge, at, n);
      continue;
    }
    if (!read_vertex(fields, at, n, true, b, error)) return false;
    if (a != b && !edges.add(static_cast<int>(a), static_cast<int>(b)))
      return read_failure(error, read_error::TooLarge, at, n);
  }
  if (!lines_ended_well(lines, status, error)) return false;
  if (n < 0) return read_failure(error, read_error::MissingHeader, 0, 0, "no \"p edge N M\" header line");
  return edges.finish(n, 1, false, out, error);
}
