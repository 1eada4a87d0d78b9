// PACE vertex-cover graph text: lines before the header that are not "p"
// lines are skipped (a blank one is an error); the header "p <word> n m"
// gives the vertex count n (m is only read); then every line "u v" is an
// edge, vertices counted from 1. A line that is empty or starts with "c" in
// its very first column is skipped; anything after the two numbers is
// ignored. A field that is not a number where a vertex number is expected
// reads as 0, and so is reported as the invalid vertex -1, as is any later
// number on that line.

#include <algorithm>
#include <climits>

#include "graph/edge_collector.h"
#include "graph/graph_readers.h"

namespace {

// Reads the vertex numbers of one line the PACE way: after a field that is
// not a number, every further one reads as 0 too.
class pace_fields {
 public:
  explicit pace_fields(std::string_view line) : cursor_(line) {}

  field_cursor::number next(long long& value) {
    if (failed_) {
      value = 0;
      return cursor_.at_end() ? field_cursor::number::End : field_cursor::number::Ok;
    }
    const field_cursor::number outcome = cursor_.integer(value);
    if (outcome == field_cursor::number::NotNumber) {
      failed_ = true;
      value = 0;
      return field_cursor::number::Ok;
    }
    if (outcome != field_cursor::number::Ok && outcome != field_cursor::number::Overflow) return outcome;
    // Vertex numbers are 32-bit: larger ones are out of range whatever n is.
    value = std::clamp<long long>(value, INT_MIN, INT_MAX);
    return field_cursor::number::Ok;
  }

  field_cursor& cursor() { return cursor_; }

 private:
  field_cursor cursor_;
  bool failed_ = false;
};

// Skips the lines before the "p" line and reads its vertex count.
bool read_header(line_reader& lines, long long& n, long long& m, read_error& error) {
  std::string_view line;
  line_reader::status status;
  while ((status = lines.next(line)) == line_reader::status::Line) {
    field_cursor fields(line);
    const std::string_view first = fields.field();
    if (first.empty()) return read_failure(error, read_error::BlankBeforeHeader, lines.line_number());
    if (first[0] != 'p') continue;
    // "p" need not be followed by a space: "ptd 3 2" is the word "td".
    field_cursor rest(line.substr(line.find('p') + 1));
    if (rest.field().empty()) return read_failure(error, read_error::ShortHeader, lines.line_number());
    const field_cursor::number outcome = rest.integer(n);
    if (outcome == field_cursor::number::Malformed || outcome == field_cursor::number::Overflow)
      return number_failure(error, lines.line_number(), outcome, rest.last_field(), "");
    if (outcome != field_cursor::number::Ok)
      return read_failure(error, read_error::ShortHeader, lines.line_number());
    if (n < 0) return read_failure(error, read_error::NegativeCount, lines.line_number(), n);
    if (n > INT_MAX) return read_failure(error, read_error::TooLarge, lines.line_number(), n);
    if (rest.integer(m) != field_cursor::number::Ok) m = 0;  // only a hint
    return true;
  }
  if (!lines_ended_well(lines, status, error)) return false;
  return read_failure(error, read_error::MissingHeader, 0);
}

// One vertex number of an edge line, 0-based and checked against n.
bool read_endpoint(pace_fields& fields, long line, long long n, long long& vertex, read_error& error) {
  long long u = 0;
  const field_cursor::number outcome = fields.next(u);
  if (outcome == field_cursor::number::Malformed)
    return number_failure(error, line, outcome, fields.cursor().last_field(), "");
  if (outcome == field_cursor::number::End) return read_failure(error, read_error::SingleEndpoint, line);
  vertex = u - 1;
  if (vertex < 0 || vertex >= n) return read_failure(error, read_error::InvalidNode, line, vertex);
  return true;
}

}  // namespace

bool read_pace(line_reader& lines, input_graph& out, read_error& error) {
  error = read_error();
  long long n = 0, m = 0;
  if (!read_header(lines, n, m, error)) return false;

  numbered_edges edges;
  edges.expect(n, m);
  std::string_view line;
  line_reader::status status;
  while ((status = lines.next(line)) == line_reader::status::Line) {
    if (line.empty() || line[0] == 'c') continue;
    pace_fields fields(line);
    if (fields.cursor().at_end()) continue;  // white space only
    long long a, b;
    if (!read_endpoint(fields, lines.line_number(), n, a, error)) return false;
    if (!read_endpoint(fields, lines.line_number(), n, b, error)) return false;
    if (a != b && !edges.add(static_cast<int>(a), static_cast<int>(b)))
      return read_failure(error, read_error::TooLarge, lines.line_number(), n);
  }
  if (!lines_ended_well(lines, status, error)) return false;
  return edges.finish(n, 1, false, out, error);
}
