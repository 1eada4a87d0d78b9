// Edge lists, as network repositories publish them: one edge "u v" a line,
// the two ids separated by spaces, tabs or a comma, anything after them
// ignored (weights, timestamps); lines starting with "#" or "%" are
// comments, blank lines are skipped, and a first line of two words (a CSV
// column header such as "source,target") is skipped too. Ids are any
// 64-bit integers, from 0, from 1 or scattered; each edge may be listed
// once or in both directions. A loop "v v" names the vertex v.

#include "graph/edge_collector.h"
#include "graph/graph_readers.h"

namespace {

bool is_comment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && (line[first] == '#' || line[first] == '%');
}

bool is_column_header(std::string_view line) {
  field_cursor fields(line, true);
  long long ignored;
  if (fields.integer(ignored) != field_cursor::number::NotNumber || fields.field().empty()) return false;
  return fields.integer(ignored) == field_cursor::number::NotNumber;
}

bool read_id(field_cursor& fields, long at, bool second, long long& id, read_error& error) {
  const field_cursor::number outcome = fields.integer(id);
  if (outcome == field_cursor::number::Ok) return true;
  if (outcome == field_cursor::number::End && second) return read_failure(error, read_error::SingleEndpoint, at);
  if (outcome == field_cursor::number::NotNumber) {
    const std::string_view found = fields.field();
    return read_failure(error, read_error::BadLine, at, 0,
                        "expected two vertex ids, found " + quoted_field(found));
  }
  return number_failure(error, at, outcome, fields.last_field(), "two vertex ids");
}

}  // namespace

bool read_edge_list(line_reader& lines, input_graph& out, read_error& error) {
  error = read_error();
  named_edges edges;
  bool first_data_line = true;
  std::string_view line;
  line_reader::status status;
  while ((status = lines.next(line)) == line_reader::status::Line) {
    const long at = lines.line_number();
    field_cursor fields(line, true);
    if (is_comment(line) || fields.at_end()) continue;
    if (first_data_line) {
      first_data_line = false;
      if (is_column_header(line)) continue;
    }
    long long u, v;
    if (!read_id(fields, at, false, u, error) || !read_id(fields, at, true, v, error)) return false;
    if (!edges.add(u, v))
      return read_failure(error, read_error::TooLarge, at, 0, "the graph does not fit in memory");
  }
  if (!lines_ended_well(lines, status, error)) return false;
  return edges.finish(out, error);
}
