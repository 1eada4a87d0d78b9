/*
 * Gives every stored vertex a weight, and the vertices the graph does not store one combined
 * weight, from the graph input or from a separate text file. read_input_weights picks the source.
 * For a file, the line parser asks a vertex_of_id function to turn each id into an index, so one
 * parser serves both PACE numbers and the names of an input graph. Either way the total, counting
 * 1 for a vertex without a weight, is kept within int64_t, so later sums over distinct vertices
 * cannot overflow. Parse errors travel as a WeightsReadError and become text only when logged.
 */
#include "app/weights_io.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <sstream>
#include <unordered_set>

#include "support/log.h"

namespace {

const int64_t kMaxWeight = std::numeric_limits<int64_t>::max();

// Returns false so that a parser can fill the error and leave in a single return statement.
bool fail(WeightsReadError& error, WeightsReadError::Kind kind, long line, const std::string& token = "") {
  error.kind = kind;
  error.line = line;
  error.token = token;
  return false;
}

// Judges by the first character that is not blank, so indented comments count too; "\r" is skipped
// so that an empty line with a CRLF ending is still blank.
bool comment_or_blank(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#' || line[first] == 'c';
}

// A decimal number with an optional sign, nothing else. `value` is set
// when it fits in int64_t; `overflow` tells that it does not.
bool parse_integer(const std::string& token, int64_t& value, bool& overflow) {
  size_t p = 0;
  bool negative = false;
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) negative = token[p++] == '-';
  if (p >= token.size()) return false;
  uint64_t magnitude = 0;
  overflow = false;
  for (; p < token.size(); ++p) {
    if (!std::isdigit(static_cast<unsigned char>(token[p]))) return false;
    const unsigned digit = static_cast<unsigned>(token[p] - '0');
    // Tests before multiplying, so magnitude never passes 2^63 - 1. At 922337203685477580 a next
    // digit 7 still fits, since (max - 7) / 10 is that same number; with 8 the quotient is one
    // lower and overflow is set. The loop goes on after that, so a letter further along still
    // makes the token no number at all.
    if (magnitude > (static_cast<uint64_t>(kMaxWeight) - digit) / 10) overflow = true;
    else magnitude = magnitude * 10 + digit;
  }
  // Neither the cast nor the negation can overflow, as magnitude is at most 2^63 - 1; -2^63 is
  // therefore reported as overflow. After an overflow the value is meaningless, so callers must
  // look at the flag first.
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

}  // namespace

// With n = 5, "1" gives 0 and "5" gives 4, while "0", "6" and "x" give kUnknown.
vertex_of_id pace_vertex_ids(int n) {
  return [n](const std::string& id) {
    int64_t value;
    bool overflow;
    if (!parse_integer(id, value, overflow) || overflow || value < 1 || value > n) return kUnknown;
    return static_cast<int>(value - 1);
  };
}

// The returned function holds a reference to `input`, so it must not outlive the graph. Without a
// names list, the names run on from name_base and the index is a plain difference.
vertex_of_id input_vertex_ids(const input_graph& input) {
  return [&input](const std::string& id) {
    int64_t name;
    bool overflow;
    if (!parse_integer(id, name, overflow) || overflow) return kUnknown;
    const int stored = input.graph.node_count();
    if (input.names.empty()) {
      const int64_t v = name - input.name_base;
      return v >= 0 && v < stored ? static_cast<int>(v) : kUnknown;
    }
    // The binary search needs names in ascending order. With name_base 1, five vertices and names
    // {2, 4}, "4" gives index 1, "3" gives kAbsent and "6" gives kUnknown.
    const auto at = std::lower_bound(input.names.begin(), input.names.end(), name);
    if (at != input.names.end() && *at == name) return static_cast<int>(at - input.names.begin());
    // Numbered formats name every vertex from name_base on; those the
    // graph does not store are isolated.
    const bool numbered = !input.all_vertices_stored();
    return numbered && name >= input.name_base && name - input.name_base < input.vertex_count ? kAbsent : kUnknown;
  };
}

bool parse_vertex_weights(std::istream& in, int n, const vertex_of_id& vertex_of, vertex_weights& weights,
                          WeightsReadError& error) {
  int64_t absent_weight;
  return parse_vertex_weights(in, n, 0, vertex_of, weights, absent_weight, error);
}

bool parse_vertex_weights(std::istream& in, int n, long long absent, const vertex_of_id& vertex_of,
                          vertex_weights& weights, int64_t& absent_weight, WeightsReadError& error) {
  error = WeightsReadError();
  weights.assign(static_cast<size_t>(n), 1);
  std::vector<bool> seen(static_cast<size_t>(n), false);
  std::unordered_set<std::string> absent_seen;
  // The vertices without a line weigh 1 each: they count towards the sum
  // from the start.
  absent_weight = absent;
  // Before each line, sum is the total as if all vertices not yet listed weighed 1, so the check
  // below covers the final total too, not just the lines read.
  int64_t sum = n + absent;
  std::string line;
  long line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (comment_or_blank(line)) continue;
    std::istringstream fields(line);
    std::string id, weight_text, rest;
    fields >> id;
    if (!(fields >> weight_text)) return fail(error, WeightsReadError::MissingWeight, line_no, id);
    // Extraction skips white space, "\r" included, so a CRLF ending is not taken for trailing
    // text.
    if (fields >> rest) return fail(error, WeightsReadError::TrailingText, line_no, rest);
    const int v = vertex_of(id);
    if (v == kUnknown) return fail(error, WeightsReadError::UnknownVertex, line_no, id);
    // The test for v >= 0 keeps kAbsent, which is negative, from being used as an index.
    if (v >= 0 && seen[v]) return fail(error, WeightsReadError::Repeated, line_no, id);
    if (v == kAbsent) {
      if (!absent_seen.insert(id).second) return fail(error, WeightsReadError::Repeated, line_no, id);
    }
    int64_t weight;
    bool overflow;
    if (!parse_integer(weight_text, weight, overflow))
      return fail(error, WeightsReadError::NotAnInteger, line_no, weight_text);
    // Comes before the overflow test so that a hugely negative number is called negative, not too
    // large. "-0" passes as 0.
    if (!weight_text.empty() && weight_text[0] == '-' && (overflow || weight != 0))
      return fail(error, WeightsReadError::Negative, line_no, weight_text);
    if (overflow) return fail(error, WeightsReadError::TooLarge, line_no, weight_text);
    // Takes out the 1 counted in advance for this vertex before its real weight goes in: with
    // three vertices, the line "2 10" moves sum from 3 to 2 to 12. The comparison subtracts from
    // the maximum because sum + weight could itself overflow.
    sum -= 1;
    if (sum > kMaxWeight - weight) return fail(error, WeightsReadError::SumTooLarge, line_no, weight_text);
    sum += weight;
    if (v == kAbsent) {
      // Swaps the default 1 for the given weight: with 4 such vertices, a weight of 6 makes the
      // total 9.
      absent_weight += weight - 1;
      continue;
    }
    seen[v] = true;
    weights[v] = weight;
  }
  return true;
}

namespace {

// After a bad line, `weights` still holds what the earlier lines set, so it is usable only when
// this returns true.
bool read_weights_file(const input_graph& input, const std::string& path, input_weights& weights) {
  std::ifstream in(path);
  if (!in) {
    log_message("coversolve: cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  WeightsReadError error;
  const long long absent = input.vertex_count - input.graph.node_count();
  if (parse_vertex_weights(in, input.graph.node_count(), absent, input_vertex_ids(input), weights.stored,
                           weights.absent, error))
    return true;
  log_message("coversolve: %s", describe_weights_error(error, path).c_str());
  return false;
}

}  // namespace

bool read_input_weights(const input_graph& input, const std::string& source, const std::string& path,
                        input_weights& weights) {
  weights = input_weights();
  if (input.weights.empty() && path.empty()) return true;
  // Set before the checks that can fail, so `given` alone does not show that the weights were
  // read; the return value does.
  weights.given = true;
  if (!input.weights.empty() && !path.empty()) {
    log_message("coversolve: %s: the input gives vertex weights of its own; drop --weights", source.c_str());
    return false;
  }
  if (!path.empty()) return read_weights_file(input, path, weights);
  // The readers refuse negative weights; the sum is checked here. The
  // vertices the graph does not store weigh 1.
  weights.absent = input.vertex_count - input.graph.node_count();
  int64_t sum = weights.absent;
  for (long long w : input.weights) {
    // Subtracting w from the maximum cannot overflow as long as w is not negative, whereas adding
    // it to sum first could.
    if (sum > kMaxWeight - w) {
      log_message("coversolve: %s: the vertex weights add up to more than fits in 64 bits", source.c_str());
      return false;
    }
    sum += w;
  }
  weights.stored.assign(input.weights.begin(), input.weights.end());
  return true;
}

std::string describe_weights_error(const WeightsReadError& error, const std::string& source) {
  std::ostringstream msg;
  msg << source;
  // Line numbers start at 1, so 0 means that no line is to blame and the number is left out. A
  // full message reads "w.txt:3: negative weight -5".
  if (error.line > 0) msg << ":" << error.line;
  msg << ": ";
  switch (error.kind) {
    case WeightsReadError::None: msg << "no error"; break;
    case WeightsReadError::MissingWeight: msg << "no weight after the vertex id " << error.token; break;
    case WeightsReadError::NotAnInteger: msg << "weight '" << error.token << "' is not a whole number"; break;
    case WeightsReadError::TrailingText: msg << "text '" << error.token << "' after the weight"; break;
    case WeightsReadError::Negative: msg << "negative weight " << error.token; break;
    case WeightsReadError::TooLarge: msg << "weight " << error.token << " does not fit in 64 bits"; break;
    case WeightsReadError::SumTooLarge: msg << "the weights add up to more than fits in 64 bits"; break;
    case WeightsReadError::UnknownVertex: msg << "no vertex with the id " << error.token; break;
    case WeightsReadError::Repeated: msg << "a second weight for the vertex " << error.token; break;
  }
  return msg.str();
}
