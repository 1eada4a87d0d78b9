// Fuzz target of maxmatch's reader: any bytes are read by the real block
// reader and by a plain reference reader written from the format's
// description (white space, then numbers the way "%i" reads them: sign,
// base from the prefix, values that outgrow 2^40 stop growing). Both must
// agree on the outcome, the message and the graph; a small graph read is
// also matched, and the matching checked and compared with Boost's size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "matching/Graph.h"
#include "matching/MV.h"
#include "matching/check.h"
#include "matching/degree_one.h"
#include "matching/greedy.h"
#include "matching/input.h"
#include "matching/short_paths.h"
#include "matching_oracle.h"

namespace {

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "matching reader fault: %s\n", what.c_str());
  std::abort();
}

struct reference_reader {
  const std::string& text;
  size_t at = 0;
  int line = 1;

  int peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : -1; }
  static int digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
  }

  static bool space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  // 1: a number; 0: none; -1: a malformed one (`rest` is what follows its digits).
  int number(long long& value, int& where, std::string& rest) {
    while (space(peek())) line += text[at++] == '\n';
    where = line;
    if (peek() < 0) return 0;
    bool negative = false;
    if (peek() == '+' || peek() == '-') negative = text[at++] == '-';
    int base = 10;
    bool any = false;
    if (peek() == '0') {
      any = true;
      base = 8;
      ++at;
      if ((peek() == 'x' || peek() == 'X') && at + 1 < text.size() &&
          digit(static_cast<unsigned char>(text[at + 1])) < 16) {
        base = 16;
        any = false;
        ++at;
      }
    }
    long long v = 0;
    for (int d; (d = digit(peek())) < base; ++at) {
      any = true;
      if (v < (1LL << 40)) v = v * base + d;
    }
    value = negative ? -v : v;
    if (!any) return 0;
    if (peek() < 0 || space(peek())) return 1;
    rest.clear();
    while (peek() >= 0 && !space(peek()) && rest.size() < 40) rest += text[at++];
    return -1;
  }
};

struct outcome {
  read_status status = READ_OK;
  std::string message;
  long long n = 0;
  long long announced_edges = 0;
  matchtest::edge_list edges;
};

outcome failure(read_status status, const std::string& message) {
  outcome o;
  o.status = status;
  o.message = message;
  return o;
}

outcome read_reference(const std::string& text) {
  reference_reader r{text};
  outcome o;
  long long m, a, b;
  int line, second;
  std::string rest;
  auto malformed = [&](int at) {
    return failure(READ_BAD_VALUE, "line " + std::to_string(at) + ": malformed number (followed by '" + rest + "')");
  };
  int first = r.number(o.n, line, rest);
  if (first < 0) return malformed(line);
  int next = first > 0 ? r.number(m, second, rest) : 0;
  if (next < 0) return malformed(second);
  if (first == 0 || next == 0) return failure(READ_BAD_HEADER, "Error in input");
  o.announced_edges = m;
  if (o.n < 0 || o.n > INT32_MAX)
    return failure(READ_BAD_VALUE, "line " + std::to_string(line) + ": vertex count " +
                                       std::to_string(o.n) + " is out of range");
  o.edges.n = static_cast<int>(o.n);
  for (;;) {
    first = r.number(a, line, rest);
    if (first < 0) return malformed(line);
    next = first > 0 ? r.number(b, second, rest) : 0;
    if (next < 0) return malformed(second);
    if (first == 0 || next == 0) break;
    if (a < 0 || a >= o.n || b < 0 || b >= o.n)
      return failure(READ_BAD_VALUE, "line " + std::to_string(line) + ": edge " + std::to_string(a) +
                                         " " + std::to_string(b) + " has an endpoint outside 0 to " +
                                         std::to_string(o.n - 1));
    o.edges.edges.push_back({static_cast<int>(a), static_cast<int>(b)});
  }
  return o;
}

void check_same_graph(const outcome& expected, const graph* g) {
  if (g->n != expected.n) fault("vertex counts differ");
  std::vector<std::vector<int>> lists(g->n);
  for (auto [u, v] : expected.edges.edges) {
    lists[u].push_back(v);
    lists[v].push_back(u);
  }
  for (int x = 0; x < g->n; ++x) {
    std::vector<int> got(neighbours(g, x), neighbours(g, x) + degree(g, x));
    std::sort(got.begin(), got.end());
    std::sort(lists[x].begin(), lists[x].end());
    if (got != lists[x]) fault("neighbours of " + std::to_string(x) + " differ");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const outcome expected = read_reference(text);
  // A header may announce any size, and the reader reserves room for the
  // edges announced: keep the graphs small, so that runs stay fast.
  if (expected.status == READ_OK && (expected.n > 5000 || expected.announced_edges > 100000)) return 0;

  std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (text.empty()) in = std::fopen("/dev/null", "r");
  if (!in) return 0;
  read_result got = read_graph(in);
  std::fclose(in);
  if (got.status != expected.status) fault("outcomes differ");
  if (got.status != READ_OK) {
    if (got.message != expected.message) fault("messages differ: '" + got.message + "' / '" + expected.message + "'");
    return 0;
  }
  check_same_graph(expected, got.g);
  graph* g = got.g;
  // The reader is what this target is for; the matching runs on the small
  // graphs only, which keeps it fast.
  if (g->n > 300 || expected.edges.edges.size() > 3000) {
    delete_graph(g);
    return 0;
  }
  greedy_init(g);
  match_degree_one(g);
  augment_short_paths(g);
  max_match(g);
  if (!check_matching(g).empty()) fault("not a matching: " + check_matching(g));
  // (Boost's matching is not defined on a graph without vertices.)
  const int maximum = g->n == 0 ? 0 : matchtest::boost_matching_size(expected.edges);
  if (g->matched != maximum) fault("matching is not maximum");
  delete_graph(g);
  return 0;
}
