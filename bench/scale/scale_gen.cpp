// Writes large benchmark graphs in the PACE format ("p td n m", then one
// "u v" line per edge, vertices from 1) on standard output. Every graph is
// drawn from a fixed seed (--seed, default 1), so a command line names one
// graph for good; the vertex numbers are a random permutation and the edges
// come in random order, so that no numbering or order hands a solver the
// structure.
//
//   scale_gen grid ROWS COLS              rows x cols grid (bipartite)
//   scale_gen gnm N M                     M edges with uniform random ends
//                                         (no self-loops; repeats kept, as
//                                         drawn: the header counts them)
//   scale_gen powerlaw N M EXPONENT       M edges with ends drawn in
//                                         proportion to expected degrees
//                                         w_i ~ (i + 1)^(-1 / (EXPONENT - 1));
//                                         self-loops and repeats dropped
//   scale_gen path N                      one path through all N vertices
//   scale_gen tree N                      random recursive tree: vertex i
//                                         hangs below a uniform earlier one
//   scale_gen union FILE COPIES           COPIES disjoint copies of the PACE
//                                         graph in FILE, each renumbered at
//                                         random on its own
//   scale_gen gnm_copies N M COPIES       COPIES disjoint copies of one
//                                         G(N, M) graph (as gnm), each
//                                         renumbered on its own
//   --format=maxmatch                     writes "n m" and 0-based pairs
//                                         instead (the maxmatch input)
//   --seed=S                              seed of all random choices
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using edge_list = std::vector<std::pair<uint32_t, uint32_t>>;

struct graph {
  uint32_t n = 0;
  edge_list edges;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "scale_gen: %s\n", message.c_str());
  std::exit(1);
}

uint64_t parse_count(const char* text, const char* what) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-')
    fail(std::string("bad ") + what + ": " + text);
  return value;
}

uint32_t parse_vertex_count(const char* text) {
  const uint64_t n = parse_count(text, "vertex count");
  if (n == 0 || n > 0x7fffffffULL) fail(std::string("vertex count out of range: ") + text);
  return static_cast<uint32_t>(n);
}

uint64_t pair_key(uint32_t u, uint32_t v) {
  if (u > v) std::swap(u, v);
  return (static_cast<uint64_t>(u) << 32) | v;
}

graph grid(uint32_t rows, uint32_t cols) {
  if (static_cast<uint64_t>(rows) * cols > 0x7fffffffULL) fail("grid too large");
  graph g;
  g.n = rows * cols;
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      const uint32_t x = r * cols + c;
      if (c + 1 < cols) g.edges.push_back({x, x + 1});
      if (r + 1 < rows) g.edges.push_back({x, x + cols});
    }
  return g;
}

graph gnm(uint32_t n, uint64_t m, std::mt19937_64& rng) {
  if (n < 2 && m > 0) fail("gnm needs two vertices for an edge");
  graph g;
  g.n = n;
  g.edges.reserve(m);
  std::uniform_int_distribution<uint32_t> pick(0, n - 1);
  while (g.edges.size() < m) {
    const uint32_t u = pick(rng), v = pick(rng);
    if (u != v) g.edges.push_back({u, v});
  }
  return g;
}

// Chung-Lu style: both ends of every edge drawn from the same weights.
graph powerlaw(uint32_t n, uint64_t m, double exponent, std::mt19937_64& rng) {
  if (!(exponent > 2)) fail("the power-law exponent must be above 2");
  if (n < 2 && m > 0) fail("powerlaw needs two vertices for an edge");
  std::vector<double> cumulative(n);
  double total = 0;
  for (uint32_t i = 0; i < n; ++i) {
    total += std::pow(i + 1.0, -1.0 / (exponent - 1.0));
    cumulative[i] = total;
  }
  std::uniform_real_distribution<double> uniform(0, total);
  auto draw = [&] {
    const auto at = std::upper_bound(cumulative.begin(), cumulative.end(), uniform(rng));
    return static_cast<uint32_t>(std::min<size_t>(at - cumulative.begin(), n - 1));
  };
  graph g;
  g.n = n;
  std::unordered_set<uint64_t> seen;
  // Attempts are bounded, so that a request for more edges than the
  // weights can place (a dense head) still ends.
  for (uint64_t attempt = 0; g.edges.size() < m && attempt < 20 * m; ++attempt) {
    const uint32_t u = draw(), v = draw();
    if (u != v && seen.insert(pair_key(u, v)).second) g.edges.push_back({u, v});
  }
  return g;
}

graph path(uint32_t n) {
  graph g;
  g.n = n;
  for (uint32_t v = 0; v + 1 < n; ++v) g.edges.push_back({v, v + 1});
  return g;
}

graph tree(uint32_t n, std::mt19937_64& rng) {
  graph g;
  g.n = n;
  for (uint32_t v = 1; v < n; ++v)
    g.edges.push_back({std::uniform_int_distribution<uint32_t>(0, v - 1)(rng), v});
  return g;
}

// A PACE graph as written (comments skipped, edges kept as they stand).
graph read_pace(const char* path) {
  std::ifstream in(path);
  if (!in) fail(std::string("cannot open ") + path + ": " + std::strerror(errno));
  graph g;
  std::string line;
  bool header = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == 'c') continue;
    std::istringstream fields(line);
    if (line[0] == 'p') {
      std::string p, td;
      uint64_t n = 0;
      if (!(fields >> p >> td >> n) || n > 0x7fffffffULL) fail(std::string("bad p line in ") + path);
      g.n = static_cast<uint32_t>(n);
      header = true;
      continue;
    }
    uint64_t u = 0, v = 0;
    if (!header || !(fields >> u >> v) || u < 1 || v < 1 || u > g.n || v > g.n)
      fail(std::string("bad edge line in ") + path + ": " + line);
    g.edges.push_back({static_cast<uint32_t>(u - 1), static_cast<uint32_t>(v - 1)});
  }
  if (!header) fail(std::string("no p line in ") + path);
  return g;
}

graph disjoint_copies(const graph& one, uint64_t copies, std::mt19937_64& rng) {
  if (one.n * copies > 0x7fffffffULL) fail("union too large");
  graph g;
  g.n = static_cast<uint32_t>(one.n * copies);
  std::vector<uint32_t> number(one.n);
  for (uint64_t c = 0; c < copies; ++c) {
    std::iota(number.begin(), number.end(), static_cast<uint32_t>(c * one.n));
    std::shuffle(number.begin(), number.end(), rng);
    for (auto [u, v] : one.edges) g.edges.push_back({number[u], number[v]});
  }
  return g;
}

// Random vertex numbers, random edge order, random orientation of each edge.
void shuffle_graph(graph& g, std::mt19937_64& rng) {
  std::vector<uint32_t> number(g.n);
  std::iota(number.begin(), number.end(), 0u);
  std::shuffle(number.begin(), number.end(), rng);
  for (auto& [u, v] : g.edges) {
    u = number[u];
    v = number[v];
    if (rng() & 1) std::swap(u, v);
  }
  std::shuffle(g.edges.begin(), g.edges.end(), rng);
}

// Buffered decimal output: a 10^7-vertex graph is written in seconds.
class writer {
 public:
  ~writer() { flush(); }
  void text(const char* s) {
    while (*s) put(*s++);
  }
  void number(uint64_t x) {
    char digits[24];
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + x % 10);
      x /= 10;
    } while (x);
    while (k) put(digits[--k]);
  }
  void put(char c) {
    if (used_ == sizeof buffer_) flush();
    buffer_[used_++] = c;
  }
  void flush() {
    if (used_ && std::fwrite(buffer_, 1, used_, stdout) != used_) fail("write error");
    used_ = 0;
  }

 private:
  char buffer_[1 << 16];
  size_t used_ = 0;
};

void write_graph(const graph& g, bool maxmatch_format) {
  writer out;
  if (!maxmatch_format) out.text("p td ");
  out.number(g.n);
  out.put(' ');
  out.number(g.edges.size());
  out.put('\n');
  const uint32_t base = maxmatch_format ? 0 : 1;
  for (auto [u, v] : g.edges) {
    out.number(u + base);
    out.put(' ');
    out.number(v + base);
    out.put('\n');
  }
  out.flush();
  if (std::fflush(stdout) != 0) fail("write error");
}

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: scale_gen [--seed=S] [--format=pace|maxmatch] KIND ARGS...\n"
               "  grid ROWS COLS | gnm N M | powerlaw N M EXPONENT | path N | tree N |\n"
               "  union FILE COPIES | gnm_copies N M COPIES\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  bool maxmatch_format = false;
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--seed=", 7) == 0)
      seed = parse_count(argv[i] + 7, "seed");
    else if (std::strcmp(argv[i], "--format=maxmatch") == 0)
      maxmatch_format = true;
    else if (std::strcmp(argv[i], "--format=pace") == 0)
      maxmatch_format = false;
    else if (argv[i][0] == '-' && argv[i][1] == '-')
      usage();
    else
      args.push_back(argv[i]);
  }
  if (args.empty()) usage();
  std::mt19937_64 rng(seed);
  const std::string kind = args[0];
  const size_t given = args.size() - 1;
  graph g;
  if (kind == "grid" && given == 2)
    g = grid(parse_vertex_count(args[1]), parse_vertex_count(args[2]));
  else if (kind == "gnm" && given == 2)
    g = gnm(parse_vertex_count(args[1]), parse_count(args[2], "edge count"), rng);
  else if (kind == "powerlaw" && given == 3)
    g = powerlaw(parse_vertex_count(args[1]), parse_count(args[2], "edge count"), std::atof(args[3]), rng);
  else if (kind == "path" && given == 1)
    g = path(parse_vertex_count(args[1]));
  else if (kind == "tree" && given == 1)
    g = tree(parse_vertex_count(args[1]), rng);
  else if (kind == "union" && given == 2)
    g = disjoint_copies(read_pace(args[1]), parse_count(args[2], "copy count"), rng);
  else if (kind == "gnm_copies" && given == 3)
    g = disjoint_copies(gnm(parse_vertex_count(args[1]), parse_count(args[2], "edge count"), rng),
                        parse_count(args[3], "copy count"), rng);
  else
    usage();
  // The copies of a union were renumbered each on its own; only the order
  // of their edges is mixed here.
  if (kind == "union" || kind == "gnm_copies")
    std::shuffle(g.edges.begin(), g.edges.end(), rng);
  else
    shuffle_graph(g, rng);
  write_graph(g, maxmatch_format);
  return 0;
}
