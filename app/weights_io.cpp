#include "app/weights_io.h"

#include <cctype>
#include <istream>
#include <limits>
#include <sstream>

namespace {

const int64_t kMaxWeight = std::numeric_limits<int64_t>::max();

bool fail(WeightsReadError& error, WeightsReadError::Kind kind, long line, const std::string& token = "") {
  error.kind = kind;
  error.line = line;
  error.token = token;
  return false;
}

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
    if (magnitude > (static_cast<uint64_t>(kMaxWeight) - digit) / 10) overflow = true;
    else magnitude = magnitude * 10 + digit;
  }
  value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

}  // namespace

vertex_of_id pace_vertex_ids(int n) {
  return [n](const std::string& id) {
    int64_t value;
    bool overflow;
    if (!parse_integer(id, value, overflow) || overflow || value < 1 || value > n) return -1;
    return static_cast<int>(value - 1);
  };
}

bool parse_vertex_weights(std::istream& in, int n, const vertex_of_id& vertex_of, vertex_weights& weights,
                          WeightsReadError& error) {
  error = WeightsReadError();
  weights.assign(static_cast<size_t>(n), 1);
  std::vector<bool> seen(static_cast<size_t>(n), false);
  // The vertices without a line weigh 1 each: they count towards the sum
  // from the start.
  int64_t sum = n;
  std::string line;
  long line_no = 0;
  while (std::getline(in, line)) {
    ++line_no;
    if (comment_or_blank(line)) continue;
    std::istringstream fields(line);
    std::string id, weight_text, rest;
    fields >> id;
    if (!(fields >> weight_text)) return fail(error, WeightsReadError::MissingWeight, line_no, id);
    if (fields >> rest) return fail(error, WeightsReadError::TrailingText, line_no, rest);
    const int v = vertex_of(id);
    if (v < 0) return fail(error, WeightsReadError::UnknownVertex, line_no, id);
    if (seen[v]) return fail(error, WeightsReadError::Repeated, line_no, id);
    int64_t weight;
    bool overflow;
    if (!parse_integer(weight_text, weight, overflow))
      return fail(error, WeightsReadError::NotAnInteger, line_no, weight_text);
    if (!weight_text.empty() && weight_text[0] == '-' && (overflow || weight != 0))
      return fail(error, WeightsReadError::Negative, line_no, weight_text);
    if (overflow) return fail(error, WeightsReadError::TooLarge, line_no, weight_text);
    seen[v] = true;
    weights[v] = weight;
    sum -= 1;
    if (sum > kMaxWeight - weight) return fail(error, WeightsReadError::SumTooLarge, line_no, weight_text);
    sum += weight;
  }
  return true;
}

std::string describe_weights_error(const WeightsReadError& error, const std::string& source) {
  std::ostringstream msg;
  msg << source;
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
