// Telling the graph formats apart, by file name and by content (see
// read_graph.h for the rules).

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "graph/read_graph.h"
#include "graph/text_lines.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The lines of the prefix; a last line cut off by the prefix's end is left
// out unless the prefix is the whole text.
std::vector<std::string_view> lines_of(const std::string& text, bool complete) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    if (newline == std::string::npos) {
      if (complete) lines.push_back(std::string_view(text).substr(start));
      break;
    }
    lines.push_back(std::string_view(text).substr(start, newline - start));
    start = newline + 1;
  }
  return lines;
}

bool blank(std::string_view line) { return field_cursor(line).at_end(); }

char first_char(std::string_view line) {
  const size_t at = line.find_first_not_of(" \t\r\v\f");
  return at == std::string_view::npos ? '\0' : line[at];
}

// All fields integers (commas separating too, when allowed); their values.
bool integers(std::string_view line, std::vector<long long>& values, bool commas = false) {
  values.clear();
  field_cursor fields(line, commas);
  long long v;
  for (;;) {
    const field_cursor::number outcome = fields.integer(v);
    if (outcome == field_cursor::number::End) return true;
    if (outcome != field_cursor::number::Ok) return false;
    values.push_back(v);
  }
}

// The first "p" line decides between PACE and DIMACS.
bool format_of_p_line(const std::vector<std::string_view>& lines, graph_format& format) {
  for (std::string_view line : lines) {
    if (first_char(line) != 'p') continue;
    field_cursor fields(line);
    if (fields.field() != "p") {
      format = graph_format::Pace;  // "ptd ...": only the PACE reader takes it
      return true;
    }
    const std::string_view word = fields.field();
    format = word == "edge" || word == "col" ? graph_format::Dimacs : graph_format::Pace;
    return true;
  }
  return false;
}

// A first line "n m [fmt [ncon]]", then exactly n lines of neighbours in
// 1..n (only as many as the prefix holds, when it is not the whole text).
bool fits_metis(const std::vector<std::string_view>& lines, bool complete) {
  std::vector<long long> values;
  size_t i = 0;
  while (i < lines.size() && (first_char(lines[i]) == '%' || blank(lines[i]))) ++i;
  if (i == lines.size() || !integers(lines[i], values) || values.size() < 2 || values.size() > 4) return false;
  const long long n = values[0];
  const bool plain = values.size() == 2 || values[2] == 0;
  if (n < 0) return false;
  long long vertex_lines = 0;
  bool trailing_blank = false;
  for (++i; i < lines.size(); ++i) {
    if (first_char(lines[i]) == '%') continue;
    if (vertex_lines == n) {
      if (!blank(lines[i])) return false;
      trailing_blank = true;
      continue;
    }
    if (!integers(lines[i], values)) return false;
    if (plain && std::any_of(values.begin(), values.end(), [n](long long v) { return v < 1 || v > n; }))
      return false;
    ++vertex_lines;
  }
  return complete ? vertex_lines == n || trailing_blank : vertex_lines <= n;
}

// Every line not a comment or blank starts with two integers.
bool fits_edge_list(const std::vector<std::string_view>& lines) {
  std::vector<long long> values;
  for (std::string_view line : lines) {
    const char c = first_char(line);
    if (c == '\0' || c == '#' || c == '%') continue;
    field_cursor fields(line, true);
    long long u, v;
    if (fields.integer(u) != field_cursor::number::Ok || fields.integer(v) != field_cursor::number::Ok)
      return false;
  }
  return true;
}

}  // namespace

graph_format format_by_extension(const std::string& path) {
  std::string name = lower(path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1));
  for (const char* compressed : {".gz", ".bz2", ".xz"})
    if (ends_with(name, compressed)) name.resize(name.size() - std::char_traits<char>::length(compressed));
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return graph_format::Auto;
  const std::string extension = name.substr(dot + 1);
  if (extension == "gr") return graph_format::Pace;
  if (extension == "clq" || extension == "col" || extension == "dimacs") return graph_format::Dimacs;
  if (extension == "graph" || extension == "metis") return graph_format::Metis;
  for (const char* e : {"txt", "edges", "el", "tsv", "csv"})
    if (extension == e) return graph_format::EdgeList;
  return graph_format::Auto;
}

bool format_by_content(const std::string& prefix, bool complete, graph_format& format, read_error& error) {
  const std::vector<std::string_view> lines = lines_of(prefix, complete);
  if (format_of_p_line(lines, format)) return true;
  // Without a "p" line: text with "c" comments only (or none at all) is
  // PACE, whose reader then says what is missing.
  const bool has_data = std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
    const char c = first_char(line);
    return c != '\0' && c != 'c';
  });
  if (!has_data) {
    format = graph_format::Pace;
    return true;
  }
  const bool metis = fits_metis(lines, complete);
  const bool edge_list = fits_edge_list(lines);
  if (metis && edge_list) {
    return read_failure(error, read_error::Ambiguous, 0, 0,
                        "the text reads both as METIS (a first line \"n m\" and n adjacency lines) and as "
                        "an edge list; say which with --format=metis or --format=edgelist");
  }
  format = metis ? graph_format::Metis : graph_format::EdgeList;
  return true;
}
