#pragma once

// Random graphs with dense, overlapping communities, the structure of
// social and collaboration networks: a union of communities of skewed sizes
// (the i-th largest about `largest` / (i + 1)^skew vertices, at least
// three), whose members are drawn at random, so that a vertex lies in
// several of them or in none, each community an almost complete graph
// (every pair of members joined with probability `inside`), plus sparse
// random edges between any two vertices (`outside_degree` of them a vertex
// on average). For tests and benchmarks: the graph is a function of the
// options alone, on every platform (no standard distribution is used).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct community_graph_options {
  int vertices = 100;
  int communities = 20;
  int largest = 20;
  double skew = 0.7;
  double inside = 0.9;
  double outside_degree = 1.0;
  uint64_t seed = 1;
};

namespace community_graph_detail {

// splitmix64: a small, portable source of random bits.
struct random_bits {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
};

}  // namespace community_graph_detail

// Sorted, simple adjacency lists, vertices 0..vertices-1.
inline std::vector<std::vector<int>> community_graph(const community_graph_options& options) {
  const int n = options.vertices;
  community_graph_detail::random_bits random{options.seed};
  std::vector<std::vector<int>> adj(n);
  const auto join = [&](int u, int v) {
    if (u == v) return;
    adj[u].push_back(v);
    adj[v].push_back(u);
  };
  std::vector<int> members;
  for (int c = 0; c < options.communities && n > 0; ++c) {
    const double share = options.largest / std::pow(c + 1.0, options.skew);
    const int size = std::min(n, std::max(3, static_cast<int>(share)));
    members.clear();
    while (static_cast<int>(members.size()) < size) {
      const int v = random.below(n);
      if (std::find(members.begin(), members.end(), v) == members.end()) members.push_back(v);
    }
    for (size_t i = 0; i < members.size(); ++i)
      for (size_t j = i + 1; j < members.size(); ++j)
        if (random.unit() < options.inside) join(members[i], members[j]);
  }
  const long long outside = n > 1 ? std::llround(options.outside_degree * n / 2) : 0;
  for (long long e = 0; e < outside; ++e) join(random.below(n), random.below(n));
  for (std::vector<int>& list : adj) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return adj;
}
