// Generator of the clique benchmark graphs, as DIMACS edge files.
//
//   clique_families gnp N P SEED OUT          G(N, P)
//   clique_families hidden N P K SEED OUT     G(N, P) with a clique on K
//                                             random vertices
//   clique_families paley Q OUT               Paley graph of the prime Q
//                                             (Q = 1 mod 4)
//   clique_families chunglu N BETA MEAN SEED OUT
//                                             Chung-Lu graph with power-law
//                                             weights of exponent BETA and
//                                             mean MEAN
//
// The random families draw from std::mt19937_64 seeded with SEED and from
// hand-made uniform draws (not the library's distributions, whose results
// differ between library versions), so a seed gives the same graph
// everywhere.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dimacs_graph.h"

namespace {

using edge_list = std::vector<std::pair<int, int>>;

class uniform_source {
 public:
  explicit uniform_source(uint64_t seed) : engine_(seed) {}
  // In (0, 1]: 53 random bits.
  double draw() { return (static_cast<double>(engine_() >> 11) + 1.0) / 9007199254740992.0; }
  // In 0 .. bound-1.
  uint64_t below(uint64_t bound) { return engine_() % bound; }

 private:
  std::mt19937_64 engine_;
};

// G(n, p) by geometric skips over the pairs in order, so that sparse graphs
// cost their edges rather than all pairs.
edge_list gnp(int n, double p, uniform_source& random) {
  edge_list edges;
  if (p <= 0) return edges;
  const double log_q = std::log1p(-std::min(p, 1 - 1e-12));
  for (int u = 0; u < n; ++u) {
    long v = u;
    for (;;) {
      v += 1 + (p >= 1 ? 0 : static_cast<long>(std::floor(std::log(random.draw()) / log_q)));
      if (v >= n) break;
      edges.emplace_back(u, static_cast<int>(v));
    }
  }
  return edges;
}

// Adds a clique on k distinct random vertices (edges may repeat ones of the
// graph; the reader drops repeats).
void hide_clique(int n, int k, edge_list& edges, uniform_source& random) {
  std::vector<int> vertex(n);
  for (int v = 0; v < n; ++v) vertex[v] = v;
  for (int i = 0; i < k; ++i) std::swap(vertex[i], vertex[i + random.below(n - i)]);
  std::vector<std::vector<char>> has(k, std::vector<char>(k, 0));
  std::vector<int> index(n, -1);
  for (int i = 0; i < k; ++i) index[vertex[i]] = i;
  for (const auto& e : edges)
    if (index[e.first] >= 0 && index[e.second] >= 0) has[index[e.first]][index[e.second]] = 1;
  for (int i = 0; i < k; ++i)
    for (int j = i + 1; j < k; ++j)
      if (!has[i][j] && !has[j][i]) edges.emplace_back(vertex[i], vertex[j]);
}

edge_list paley(int q) {
  std::vector<char> square(q, 0);
  for (long x = 1; x < q; ++x) square[x * x % q] = 1;
  edge_list edges;
  for (int u = 0; u < q; ++u)
    for (int v = u + 1; v < q; ++v)
      if (square[v - u]) edges.emplace_back(u, v);
  return edges;
}

// Chung-Lu: vertex i gets weight proportional to (i + 1)^(-1 / (beta - 1)),
// scaled to mean `mean`, and u, v are adjacent with probability
// min(1, w_u w_v / sum of weights). Weights decrease with the vertex
// number, so the pairs of one u are visited in order with geometric skips
// at the probability of the last pair and thinned to the true one.
edge_list chung_lu(int n, double beta, double mean, uniform_source& random) {
  std::vector<double> weight(n);
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += weight[i] = std::pow(i + 1.0, -1.0 / (beta - 1));
  const double scale = mean * n / sum;
  for (double& w : weight) w *= scale;
  const double total = mean * n;
  edge_list edges;
  for (int u = 0; u + 1 < n; ++u) {
    long v = u + 1;
    double p = std::min(1.0, weight[u] * weight[v] / total);
    while (v < n && p > 0) {
      if (p < 1) v += static_cast<long>(std::floor(std::log(random.draw()) / std::log1p(-p)));
      if (v >= n) break;
      const double q = std::min(1.0, weight[u] * weight[v] / total);
      if (random.draw() <= q / p) edges.emplace_back(u, static_cast<int>(v));
      p = q;
      ++v;
    }
  }
  return edges;
}

int write(const std::string& path, int n, const edge_list& edges) {
  if (write_dimacs(path, n, edges)) return 0;
  std::fprintf(stderr, "clique_families: cannot write %s\n", path.c_str());
  return 1;
}

bool is_prime(int q) {
  if (q < 2) return false;
  for (int d = 2; d * d <= q; ++d)
    if (q % d == 0) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string family = argc > 1 ? argv[1] : "";
  if (family == "gnp" && argc == 6) {
    uniform_source random(std::strtoull(argv[4], nullptr, 10));
    const int n = std::atoi(argv[2]);
    return write(argv[5], n, gnp(n, std::atof(argv[3]), random));
  }
  if (family == "hidden" && argc == 7) {
    uniform_source random(std::strtoull(argv[5], nullptr, 10));
    const int n = std::atoi(argv[2]);
    const int k = std::atoi(argv[4]);
    if (k < 0 || k > n) {
      std::fprintf(stderr, "clique_families: the hidden clique must have 0 to N vertices\n");
      return 1;
    }
    edge_list edges = gnp(n, std::atof(argv[3]), random);
    hide_clique(n, k, edges, random);
    return write(argv[6], n, edges);
  }
  if (family == "paley" && argc == 4) {
    const int q = std::atoi(argv[2]);
    if (!is_prime(q) || q % 4 != 1) {
      std::fprintf(stderr, "clique_families: Q must be a prime with Q = 1 mod 4\n");
      return 1;
    }
    return write(argv[3], q, paley(q));
  }
  if (family == "chunglu" && argc == 7) {
    uniform_source random(std::strtoull(argv[5], nullptr, 10));
    const int n = std::atoi(argv[2]);
    const double beta = std::atof(argv[3]);
    if (!(beta > 1)) {
      std::fprintf(stderr, "clique_families: BETA must be above 1\n");
      return 1;
    }
    return write(argv[6], n, chung_lu(n, beta, std::atof(argv[4]), random));
  }
  std::fprintf(stderr,
               "usage: clique_families gnp N P SEED OUT | hidden N P K SEED OUT | paley Q OUT |\n"
               "       chunglu N BETA MEAN SEED OUT\n");
  return 1;
}
