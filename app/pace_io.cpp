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
#include <unistd.h>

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

// Refuses vertex counts whose bare lists would not fit into physical memory,
// so that an absurd header is reported instead of exhausting the machine.
bool fits_in_memory(long long n) {
  long pages = sysconf(_SC_PHYS_PAGES);
  long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return true;
  long double bytes = static_cast<long double>(n) * sizeof(std::vector<int>);
  return bytes <= static_cast<long double>(pages) * page_size / 2;
}

// Header phase: skips lines up to the "p" line and reads the vertex count.
bool read_header(std::istream& in, long& line_no, long long& n, PaceReadError& error) {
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
    return true;
  }
  return fail(error, PaceReadError::MissingHeader, 0);
}

// Sorts every list and drops repeated entries (repeated edge lines, in
// either orientation).
void sort_and_deduplicate(AdjacencyLists& adj) {
  for (auto& list : adj) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
}

}  // namespace

bool parsePaceGraph(std::istream& in, AdjacencyLists& adj, PaceReadError& error) {
  error = PaceReadError();
  adj.clear();
  long line_no = 0;
  long long n = 0;
  if (!read_header(in, line_no, n, error)) return false;
  if (!fits_in_memory(n)) return fail(error, PaceReadError::TooLarge, line_no, n);
  try {
    adj.assign(static_cast<size_t>(n), std::vector<int>());
  } catch (const std::bad_alloc&) {
    return fail(error, PaceReadError::TooLarge, line_no, n);
  }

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
    if (a == b) continue;
    adj[a].push_back(static_cast<int>(b));
    adj[b].push_back(static_cast<int>(a));
  }
  sort_and_deduplicate(adj);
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
      msg << "vertex count " << error.value << " does not fit in memory";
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
  if (error.kind == PaceReadError::InvalidNode) {
    std::cout << "Invalid node ID: " << error.value << std::endl;
  } else {
    std::cerr << "coversolve: " << describePaceReadError(error, source) << std::endl;
  }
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

void writePaceSolutionFromMIS(const std::vector<bool>& independent_set, std::ostream& out) {
  const size_t n = independent_set.size();
  const size_t k = std::count(independent_set.begin(), independent_set.end(), false);
  // The whole text is assembled first: one write instead of one per vertex.
  std::string text = "s vc " + std::to_string(n) + " " + std::to_string(k) + "\n";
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

bool writePaceSolutionFromMISToFile(const std::vector<bool>& independent_set, std::string path) {
  errno = 0;
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) return false;
  writePaceSolutionFromMIS(independent_set, out);
  out.close();
  if (!out && errno == 0) errno = EIO;
  return static_cast<bool>(out);
}
