#include "app/pace_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "support/memory_budget.h"

namespace {

// A cursor over one input line that reads white-space separated integers
// the way formatted stream input does: a token that is not a number reads as
// 0 and ends the reading of the line, an out-of-range number is clamped.
class LineScanner {
 public:
  explicit LineScanner(const std::string& line) : s_(line) {}

  // True when only white space is left.
  bool at_end() {
    skip_space();
    return pos_ >= s_.size();
  }

  // Reads one character after skipping white space; false at the end.
  bool read_char(char& c) {
    if (at_end()) return false;
    c = s_[pos_++];
    return true;
  }

  // Reads one word; false at the end.
  bool read_word(std::string& word) {
    if (at_end()) return false;
    size_t start = pos_;
    while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    word.assign(s_, start, pos_ - start);
    return true;
  }

  // False after a token that was not a number.
  bool numbers_ok() const { return !failed_; }

  // Reads one integer; false when nothing but white space is left. A token
  // that is not a number gives 0 and makes every later read give 0 too.
  bool read_int(long long& value) {
    if (at_end()) return false;
    value = 0;
    if (failed_) return true;
    size_t p = pos_;
    bool negative = false;
    if (s_[p] == '+' || s_[p] == '-') negative = s_[p++] == '-';
    if (p >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[p]))) {
      failed_ = true;
      return true;
    }
    long long magnitude = 0;
    while (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) {
      if (magnitude <= LLONG_MAX / 10 - 10) magnitude = magnitude * 10 + (s_[p] - '0');
      ++p;
    }
    pos_ = p;
    long long v = negative ? -magnitude : magnitude;
    value = std::clamp<long long>(v, INT_MIN, INT_MAX);
    return true;
  }

 private:
  void skip_space() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }

  const std::string& s_;
  size_t pos_ = 0;
  bool failed_ = false;
};

bool fail(PaceReadError& error, PaceReadError::Kind kind, long line, long long value = 0) {
  error.kind = kind;
  error.line = line;
  error.value = value;
  return false;
}

// Header phase: skips lines up to the "p" line and reads the vertex count
// and the edge count (0 when it is missing: it is only a hint for the
// memory estimate, never trusted for anything else).
bool read_header(std::istream& in, long& line_no, long long& n, long long& m, PaceReadError& error) {
  std::string line;
  while (std::getline(in, line)) {
    ++line_no;
    LineScanner scan(line);
    char c;
    if (!scan.read_char(c)) return fail(error, PaceReadError::BlankBeforeHeader, line_no);
    if (c != 'p') continue;
    std::string descriptor;
    if (!scan.read_word(descriptor) || !scan.read_int(n) || !scan.numbers_ok())
      return fail(error, PaceReadError::ShortHeader, line_no);
    if (n < 0) return fail(error, PaceReadError::NegativeCount, line_no, n);
    if (!scan.read_int(m) || !scan.numbers_ok() || m < 0) m = 0;
    return true;
  }
  return fail(error, PaceReadError::MissingHeader, 0);
}

// Reads the whole graph text and hands every edge with two different ends
// to `add_edge(a, b)` (0-based). `prepare(n, m)` is called with the
// header's counts before anything is stored; false refuses the graph as too
// large.
template <class Prepare, class AddEdge>
bool parse_edges(std::istream& in, PaceReadError& error, long long& n, Prepare prepare,
                 AddEdge add_edge) {
  error = PaceReadError();
  long line_no = 0;
  long long m = 0;
  n = 0;
  if (!read_header(in, line_no, n, m, error)) return false;
  if (!prepare(n, m)) return fail(error, PaceReadError::TooLarge, line_no, n);

  std::string line;
  while (std::getline(in, line)) {
    ++line_no;
    if (line.empty() || line[0] == 'c') continue;
    LineScanner scan(line);
    long long u, v;
    if (!scan.read_int(u)) continue;  // white space only
    const long long a = u - 1;
    if (a < 0 || a >= n) return fail(error, PaceReadError::InvalidNode, line_no, a);
    if (!scan.read_int(v)) return fail(error, PaceReadError::SingleEndpoint, line_no);
    const long long b = v - 1;
    if (b < 0 || b >= n) return fail(error, PaceReadError::InvalidNode, line_no, b);
    if (a != b) add_edge(static_cast<int>(a), static_cast<int>(b));
  }
  return true;
}

// Sorts every list and drops repeated entries (repeated edge lines, in
// either orientation).
void sort_and_deduplicate(AdjacencyLists& adj) {
  for (auto& list : adj) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
}

// Edge pairs reserved from the header's count at most: a lying header must
// not make the reader allocate more than the edges it really holds.
const long long kMaxReservedEdges = 1 << 24;

}  // namespace

bool parsePaceGraph(std::istream& in, AdjacencyLists& adj, PaceReadError& error) {
  adj.clear();
  long long n = 0;
  const bool ok = parse_edges(
      in, error, n,
      [&](long long count, long long m) {
        if (!memory_budget::adjacency_lists_fit(count, m)) return false;
        adj.assign(static_cast<size_t>(count), std::vector<int>());
        return true;
      },
      [&](int a, int b) {
        adj[a].push_back(b);
        adj[b].push_back(a);
      });
  if (ok) sort_and_deduplicate(adj);
  return ok;
}

bool parsePaceGraphCompact(std::istream& in, compact_graph& graph, PaceReadError& error) {
  std::vector<std::pair<int, int>> edges;
  long long n = 0;
  const bool ok = parse_edges(
      in, error, n,
      [&](long long count, long long m) {
        if (!memory_budget::input_fits(count, m)) return false;
        edges.reserve(static_cast<size_t>(std::min(m, kMaxReservedEdges)));
        return true;
      },
      [&](int a, int b) { edges.emplace_back(a, b); });
  if (!ok) return false;
  // The header's edge count was only a hint; decide again on the real one.
  if (!memory_budget::input_fits(n, static_cast<long long>(edges.size())))
    return fail(error, PaceReadError::TooLarge, 0, n);
  graph = compact_graph::from_edges(static_cast<int>(n), edges);
  return true;
}

bool parsePaceGraphFile(const std::string& path, AdjacencyLists& adj) {
  std::ifstream in(path);
  PaceReadError error;
  return in && parsePaceGraph(in, adj, error);
}

std::string describePaceReadError(const PaceReadError& error, const std::string& source) {
  std::ostringstream msg;
  msg << source;
  if (error.line > 0) msg << ":" << error.line;
  msg << ": ";
  switch (error.kind) {
    case PaceReadError::None: msg << "no error"; break;
    case PaceReadError::InvalidNode: msg << "Invalid node ID: " << error.value; break;
    case PaceReadError::MissingHeader: msg << "no \"p\" header line before the end of the input"; break;
    case PaceReadError::BlankBeforeHeader: msg << "blank line before the \"p\" header line"; break;
    case PaceReadError::ShortHeader: msg << "the \"p\" line has no vertex count"; break;
    case PaceReadError::NegativeCount: msg << "negative vertex count " << error.value; break;
    case PaceReadError::TooLarge:
      msg << "a graph with " << error.value << " vertices does not fit in memory";
      break;
    case PaceReadError::SingleEndpoint: msg << "edge line with only one vertex number"; break;
  }
  return msg.str();
}

namespace {

AdjacencyLists read_or_exit(std::istream& in, const std::string& source) {
  AdjacencyLists adj;
  PaceReadError error;
  if (parsePaceGraph(in, adj, error)) return adj;
  std::cerr << "coversolve: " << describePaceReadError(error, source) << std::endl;
  std::exit(1);
}

}  // namespace

AdjacencyLists readPaceGraph(std::istream& in) { return read_or_exit(in, "<stdin>"); }

AdjacencyLists readPaceGraphFromFile(std::string path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "coversolve: cannot open " << path << ": " << std::strerror(errno) << std::endl;
    std::exit(1);
  }
  return read_or_exit(in, path);
}

AdjacencyLists readPaceGraphFromCin() { return readPaceGraph(std::cin); }

void writePaceSolutionFromMIS(const std::vector<bool>& independent_set, std::ostream& out,
                              const std::string& comment, long long cover_weight) {
  const size_t n = independent_set.size();
  const size_t k = std::count(independent_set.begin(), independent_set.end(), false);
  // The whole text is assembled first: one write instead of one per vertex.
  std::string text = comment + "s vc " + std::to_string(n) + " " + std::to_string(k);
  if (cover_weight >= 0) text += " " + std::to_string(cover_weight);
  text += "\n";
  for (size_t i = 0; i < n; ++i) {
    if (!independent_set[i]) {
      text += std::to_string(i + 1);
      text += '\n';
    }
  }
  out << text << std::flush;
}

void writePaceSolutionFromMISToCout(const std::vector<bool>& independent_set) {
  writePaceSolutionFromMIS(independent_set, std::cout);
}

bool writePaceSolutionFromMISToFile(const std::vector<bool>& independent_set, std::string path,
                                    const std::string& comment, long long cover_weight) {
  errno = 0;
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) return false;
  writePaceSolutionFromMIS(independent_set, out, comment, cover_weight);
  out.close();
  if (!out && errno == 0) errno = EIO;
  return static_cast<bool>(out);
}
