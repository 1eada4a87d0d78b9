// Writes a random constraint problem of model RB with a planted solution as
// a vertex-cover instance in PACE format, on standard output.
//
// The problem has n variables with d = round(n^alpha) values each and
// round(r n ln n) constraints. A constraint joins two distinct random
// variables and forbids round(p d^2) random pairs of their values, never the
// pair of the planted solution (a random value per variable, drawn first).
// The graph has a vertex per variable and value, a clique on the values of
// each variable, and an edge per forbidden pair. The planted solution is an
// independent set with a vertex in every clique, so the minimum cover has
// n d - n vertices; the first comment line says so ("c optimum N").
//
// With r = alpha / ln(1 / (1 - p)), the default, the problem sits at the
// threshold of satisfiability of model RB, where the graphs are hardest.
//
//   model_rb VARIABLES SEED [ALPHA=0.8] [TIGHTNESS=0.25] [RATIO]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Uniform in 0..bound-1 by rejection, the same with every standard library.
uint64_t draw(std::mt19937_64& random, uint64_t bound) {
  const uint64_t bucket = UINT64_MAX / bound;
  uint64_t x;
  do {
    x = random();
  } while (x >= bucket * bound);
  return x / bucket;
}

bool parse_positive(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 6) {
    std::fprintf(stderr, "usage: model_rb VARIABLES SEED [ALPHA=0.8] [TIGHTNESS=0.25] [RATIO]\n");
    return 2;
  }
  const long variables = std::atol(argv[1]);
  const unsigned long long seed = std::strtoull(argv[2], nullptr, 10);
  double alpha = 0.8, tightness = 0.25, ratio = 0;
  if (argc > 3 && !parse_positive(argv[3], alpha)) return std::fprintf(stderr, "model_rb: bad ALPHA\n"), 2;
  if (argc > 4 && (!parse_positive(argv[4], tightness) || tightness >= 1))
    return std::fprintf(stderr, "model_rb: TIGHTNESS must lie between 0 and 1\n"), 2;
  if (argc > 5 && !parse_positive(argv[5], ratio)) return std::fprintf(stderr, "model_rb: bad RATIO\n"), 2;
  if (variables < 2) return std::fprintf(stderr, "model_rb: needs at least 2 variables\n"), 2;
  if (ratio == 0) ratio = alpha / std::log(1 / (1 - tightness));

  const long domain = std::lround(std::pow(static_cast<double>(variables), alpha));
  const long constraints = std::lround(ratio * static_cast<double>(variables) * std::log(static_cast<double>(variables)));
  const long forbidden = std::lround(tightness * static_cast<double>(domain * domain));
  if (domain < 2 || forbidden >= domain * domain)
    return std::fprintf(stderr, "model_rb: the domain or the tightness leaves no problem\n"), 2;
  if (static_cast<double>(variables) * static_cast<double>(domain) > 2e9)
    return std::fprintf(stderr, "model_rb: too many vertices\n"), 2;

  std::mt19937_64 random(seed);
  std::vector<long> planted(variables);
  for (long& value : planted) value = static_cast<long>(draw(random, domain));

  // Vertex x * domain + a stands for value a of variable x.
  std::vector<std::pair<long, long>> edges;
  for (long x = 0; x < variables; ++x)
    for (long a = 0; a < domain; ++a)
      for (long b = a + 1; b < domain; ++b) edges.push_back({x * domain + a, x * domain + b});
  std::vector<long> pairs(domain * domain);
  for (long c = 0; c < constraints; ++c) {
    const long x = static_cast<long>(draw(random, variables));
    long y = static_cast<long>(draw(random, variables - 1));
    if (y >= x) ++y;
    // A random choice of `forbidden` pairs other than the planted one: the
    // first entries of a partial shuffle of all the others.
    const long kept = planted[x] * domain + planted[y];
    long count = 0;
    for (long pair = 0; pair < domain * domain; ++pair)
      if (pair != kept) pairs[count++] = pair;
    for (long i = 0; i < forbidden; ++i) {
      std::swap(pairs[i], pairs[i + static_cast<long>(draw(random, count - i))]);
      const long u = x * domain + pairs[i] / domain, v = y * domain + pairs[i] % domain;
      edges.push_back({std::min(u, v), std::max(u, v)});
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::printf("c optimum %ld\n", variables * domain - variables);
  std::printf("c model RB: %ld variables, domain %ld, %ld constraints forbidding %ld pairs each, seed %llu\n",
              variables, domain, constraints, forbidden, seed);
  std::printf("p td %ld %zu\n", variables * domain, edges.size());
  for (const auto& e : edges) std::printf("%ld %ld\n", e.first + 1, e.second + 1);
  return 0;
}
