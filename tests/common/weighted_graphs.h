#pragma once

// Weighted fixtures and oracles for the tests: seeded random weights of
// several shapes, an exhaustive maximum-weight independent set, and the
// weight of a set.

#include <cstdint>
#include <random>
#include <vector>

#include "test_graphs.h"

namespace testgraphs {

using Weights = std::vector<int64_t>;

enum class weight_shape { Uniform, HeavyTailed, WithZeros, Ones };

// Uniform 1..20; heavy-tailed (a few vertices weigh up to 1000 times the
// rest); uniform 0..5 with many zeros and ties; all 1.
inline Weights random_weights(int n, weight_shape shape, uint32_t seed) {
  std::mt19937 rng(seed);
  Weights w(n, 1);
  for (auto& x : w) {
    switch (shape) {
      case weight_shape::Uniform: x = 1 + rng() % 20; break;
      case weight_shape::HeavyTailed: x = (rng() % 8 == 0) ? 1 + rng() % 1000 : 1 + rng() % 3; break;
      case weight_shape::WithZeros: x = rng() % 6; break;
      case weight_shape::Ones: x = 1; break;
    }
  }
  return w;
}

inline int64_t set_weight(const Weights& w, const std::vector<bool>& in_set) {
  int64_t total = 0;
  for (size_t v = 0; v < w.size(); ++v)
    if (in_set[v]) total += w[v];
  return total;
}

// Weight of a maximum-weight independent set, by branching on a vertex of
// largest degree with the sum of the candidates' weights as bound; fine
// for graphs of up to about 30 vertices.
inline int64_t brute_force_mwis(const AdjList& adj, const Weights& w) {
  const int n = static_cast<int>(adj.size());
  std::vector<uint64_t> nbr(n, 0);
  for (int v = 0; v < n; ++v)
    for (int u : adj[v]) nbr[v] |= uint64_t(1) << u;
  struct Rec {
    const std::vector<uint64_t>& nbr;
    const Weights& w;
    int64_t best = 0;
    void go(uint64_t cand, int64_t weight) {
      int64_t rest = 0;
      int pick = -1, pickdeg = -1;
      for (uint64_t c = cand; c; c &= c - 1) {
        const int v = __builtin_ctzll(c);
        rest += w[v];
        const int d = __builtin_popcountll(nbr[v] & cand);
        if (d > pickdeg) pick = v, pickdeg = d;
      }
      if (weight + rest <= best) return;
      if (pickdeg <= 0) {
        best = weight + rest;
        return;
      }
      go(cand & ~nbr[pick] & ~(uint64_t(1) << pick), weight + w[pick]);
      go(cand & ~(uint64_t(1) << pick), weight);
    }
  } rec{nbr, w};
  rec.go(n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1), 0);
  return rec.best;
}

}  // namespace testgraphs
