// METIS graph text, as the partitioning and independent-set benchmarks use
// it: lines starting with "%" are comments; the header "n m [fmt [ncon]]"
// gives the vertex and edge counts; then exactly n lines follow, line i
// listing the neighbours of vertex i (from 1; a blank line is a vertex
// without neighbours). The format code fmt has up to three digits "abc":
// c = 1, every neighbour is followed by an edge weight (read and ignored:
// it means nothing to a cover); b = 1, the line starts with ncon vertex
// weights (ncon = 1 only: the first is kept as the vertex's weight);
// a = 1, the line starts with a vertex size (ignored). Each edge is listed
// at both ends; an edge listed at one end only is taken as it is. Blank
// lines after the last vertex line are allowed.

#include <algorithm>
#include <climits>
#include <string>

#include "graph/edge_collector.h"
#include "graph/graph_readers.h"

namespace {

struct metis_header {
  long long n = 0;
  bool sizes = false, vertex_weights = false, edge_weights = false;
};

bool is_comment(std::string_view line) { return !line.empty() && line[0] == '%'; }

// "n m [fmt [ncon]]".
bool read_header(std::string_view line, long at, metis_header& header, numbered_edges& edges, read_error& error) {
  field_cursor fields(line);
  long long m = 0;
  field_cursor::number outcome = fields.integer(header.n);
  if (outcome == field_cursor::number::End || outcome == field_cursor::number::NotNumber)
    return read_failure(error, read_error::ShortHeader, at, 0, "the header line \"n m [fmt]\" has no vertex count");
  if (outcome != field_cursor::number::Ok) return number_failure(error, at, outcome, fields.last_field(), "");
  if (header.n < 0) return read_failure(error, read_error::NegativeCount, at, header.n);
  if (header.n > INT_MAX) return read_failure(error, read_error::TooLarge, at, header.n);
  outcome = fields.integer(m);
  if (outcome != field_cursor::number::Ok)
    return number_failure(error, at, outcome, fields.last_field(), "the edge count after the vertex count");
  // The edge count is only a hint (an edge listed at one end is allowed);
  // every edge is listed at both ends.
  edges.expect(header.n, 2 * std::clamp(m, 0LL, 1LL << 40));
  if (fields.at_end()) return true;

  const std::string_view fmt = fields.field();
  if (fmt.empty() || fmt.size() > 3 || fmt.find_first_not_of("01") != std::string_view::npos)
    return read_failure(error, read_error::BadLine, at, 0,
                        "the format code " + quoted_field(fmt) + " is not one of 0, 1, 10, 11, 100, 101, 110, 111");
  const std::string code = std::string(3 - fmt.size(), '0') + std::string(fmt);
  header.sizes = code[0] == '1';
  header.vertex_weights = code[1] == '1';
  header.edge_weights = code[2] == '1';
  long long ncon = 1;
  outcome = fields.integer(ncon);
  if (outcome == field_cursor::number::End) ncon = 1;
  else if (outcome != field_cursor::number::Ok)
    return number_failure(error, at, outcome, fields.last_field(), "the number of vertex weights");
  if (header.vertex_weights && ncon != 1)
    return read_failure(error, read_error::BadLine, at, ncon,
                        std::to_string(ncon) + " weights per vertex: only one is supported");
  return true;
}

// A number a vertex line must have (a size, a weight or an edge weight).
bool read_number(field_cursor& fields, long at, const char* what, long long& value, read_error& error) {
  const field_cursor::number outcome = fields.integer(value);
  if (outcome == field_cursor::number::Ok) return true;
  return number_failure(error, at, outcome, fields.last_field(), what);
}

// The line of vertex v (0-based).
bool read_vertex_line(std::string_view line, long at, int v, const metis_header& header,
                      numbered_edges& edges, read_error& error) {
  field_cursor fields(line);
  long long value;
  if (header.sizes && !read_number(fields, at, "a vertex size", value, error)) return false;
  if (header.vertex_weights) {
    if (!read_number(fields, at, "a vertex weight", value, error)) return false;
    if (value < 0)
      return read_failure(error, read_error::BadLine, at, value, "negative vertex weight " + std::to_string(value));
    if (!edges.keep(v, value)) return read_failure(error, read_error::TooLarge, at, header.n);
  }
  for (;;) {
    const field_cursor::number outcome = fields.integer(value);
    if (outcome == field_cursor::number::End) return true;
    if (outcome != field_cursor::number::Ok)
      return number_failure(error, at, outcome, fields.last_field(), "neighbour numbers");
    if (value < 1 || value > header.n)
      return read_failure(error, read_error::BadLine, at, value,
                          "vertex " + std::to_string(value) + " is outside 1.." + std::to_string(header.n));
    const int u = static_cast<int>(value - 1);
    if (header.edge_weights && !read_number(fields, at, "an edge weight", value, error)) return false;
    if (u != v && !edges.add(v, u)) return read_failure(error, read_error::TooLarge, at, header.n);
  }
}

}  // namespace

bool read_metis(line_reader& lines, input_graph& out, read_error& error) {
  error = read_error();
  std::string_view line;
  line_reader::status status;
  metis_header header;
  bool have_header = false;
  long long vertex_lines = 0;
  numbered_edges edges;
  while ((status = lines.next(line)) == line_reader::status::Line) {
    const long at = lines.line_number();
    if (is_comment(line)) continue;
    if (!have_header) {
      if (field_cursor(line).at_end()) continue;
      if (!read_header(line, at, header, edges, error)) return false;
      have_header = true;
      continue;
    }
    if (vertex_lines == header.n) {
      if (field_cursor(line).at_end()) continue;
      return read_failure(error, read_error::BadLine, at, header.n,
                          "more vertex lines than the " + std::to_string(header.n) + " the header announces");
    }
    if (!read_vertex_line(line, at, static_cast<int>(vertex_lines), header, edges, error)) return false;
    ++vertex_lines;
  }
  if (!lines_ended_well(lines, status, error)) return false;
  if (!have_header) return read_failure(error, read_error::MissingHeader, 0, 0, "no header line \"n m [fmt]\"");
  if (vertex_lines < header.n)
    return read_failure(error, read_error::BadLine, 0, vertex_lines,
                        "the header announces " + std::to_string(header.n) + " vertices, but " +
                            std::to_string(vertex_lines) + " vertex lines follow");
  // Every vertex has a line: storing them all costs no more than the input.
  return edges.finish(header.n, 1, true, out, error);
}
