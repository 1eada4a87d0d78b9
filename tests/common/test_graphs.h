#pragma once

// Small graph fixtures and oracles shared by the unit tests: seeded random
// graphs as adjacency lists, an exhaustive maximum independent set for small
// graphs, and independence / maximality checks.

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testgraphs {

using AdjList = std::vector<std::vector<int>>;

// Sorts every list and removes loops and repeats, the form every module
// expects.
inline AdjList normalize(AdjList adj) {
  for (size_t v = 0; v < adj.size(); ++v) {
    auto& l = adj[v];
    l.erase(std::remove(l.begin(), l.end(), static_cast<int>(v)), l.end());
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
  }
  return adj;
}

inline AdjList from_edges(int n, const std::vector<std::pair<int, int>>& edges) {
  AdjList adj(n);
  for (auto [u, v] : edges) {
    adj[u].push_back(v);
    adj[v].push_back(u);
  }
  return normalize(adj);
}

// G(n, p) with a fixed seed.
inline AdjList random_graph(int n, double p, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  AdjList adj(n);
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v)
      if (coin(rng) < p) {
        adj[u].push_back(v);
        adj[v].push_back(u);
      }
  return adj;  // already sorted and simple
}

inline AdjList path(int n) {
  std::vector<std::pair<int, int>> e;
  for (int i = 0; i + 1 < n; ++i) e.push_back({i, i + 1});
  return from_edges(n, e);
}

inline AdjList cycle(int n) {
  std::vector<std::pair<int, int>> e;
  for (int i = 0; i < n; ++i) e.push_back({i, (i + 1) % n});
  return from_edges(n, e);
}

inline AdjList complete(int n) {
  std::vector<std::pair<int, int>> e;
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v) e.push_back({u, v});
  return from_edges(n, e);
}

inline AdjList grid(int rows, int cols) {
  std::vector<std::pair<int, int>> e;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      int v = r * cols + c;
      if (c + 1 < cols) e.push_back({v, v + 1});
      if (r + 1 < rows) e.push_back({v, v + cols});
    }
  return from_edges(rows * cols, e);
}

// Random tree: each vertex after the first hangs below an earlier one.
inline AdjList random_tree(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::pair<int, int>> e;
  for (int v = 1; v < n; ++v) e.push_back({static_cast<int>(rng() % v), v});
  return from_edges(n, e);
}

// Disjoint union of cliques of the given sizes.
inline AdjList clique_union(const std::vector<int>& sizes) {
  std::vector<std::pair<int, int>> e;
  int base = 0;
  for (int s : sizes) {
    for (int u = 0; u < s; ++u)
      for (int v = u + 1; v < s; ++v) e.push_back({base + u, base + v});
    base += s;
  }
  return from_edges(base, e);
}

// The graph of a 3-CNF formula over `variables` variables: an edge between
// the two literals of each variable (vertices 2x and 2x + 1), a triangle for
// each clause, and an edge from each corner of a triangle to the literal
// that contradicts its own. Literal l > 0 is variable l - 1, -l its
// negation. The formula is satisfiable exactly when the graph has an
// independent set of variables + clauses vertices, one in each edge of a
// variable and one in each triangle.
inline AdjList formula_graph(int variables, const std::vector<std::array<int, 3>>& clauses) {
  std::vector<std::pair<int, int>> e;
  for (int x = 0; x < variables; ++x) e.push_back({2 * x, 2 * x + 1});
  const auto vertex_of = [](int lit) { return lit > 0 ? 2 * (lit - 1) : 2 * (-lit - 1) + 1; };
  int next = 2 * variables;
  for (const auto& clause : clauses) {
    for (int i = 0; i < 3; ++i) {
      e.push_back({next + i, next + (i + 1) % 3});
      e.push_back({next + i, vertex_of(-clause[i])});
    }
    next += 3;
  }
  return from_edges(next, e);
}

// A random 3-CNF formula with `clauses` clauses that the assignment
// `hidden` (one bit per variable) satisfies.
inline std::vector<std::array<int, 3>> planted_formula(int variables, int clauses, uint32_t seed,
                                                      std::vector<bool>& hidden) {
  std::mt19937 rng(seed);
  hidden.assign(variables, false);
  for (int x = 0; x < variables; ++x) hidden[x] = rng() & 1;
  std::vector<std::array<int, 3>> formula;
  while (static_cast<int>(formula.size()) < clauses) {
    std::array<int, 3> clause{};
    bool satisfied = false;
    for (int& lit : clause) {
      const int x = static_cast<int>(rng() % variables);
      lit = (rng() & 1) ? x + 1 : -(x + 1);
      satisfied = satisfied || (lit > 0) == hidden[x];
    }
    if (satisfied) formula.push_back(clause);
  }
  return formula;
}

// Random bipartite graph: sides of `left` and `right` vertices (left first),
// each cross pair an edge with probability p.
inline AdjList random_bipartite(int left, int right, double p, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  std::vector<std::pair<int, int>> e;
  for (int u = 0; u < left; ++u)
    for (int v = 0; v < right; ++v)
      if (coin(rng) < p) e.push_back({u, left + v});
  return from_edges(left + right, e);
}

// The graphs side by side, numbered one after the other.
inline AdjList disjoint_union(const std::vector<AdjList>& graphs) {
  AdjList adj;
  for (const AdjList& g : graphs) {
    const int base = static_cast<int>(adj.size());
    for (const auto& list : g) {
      adj.emplace_back();
      for (int u : list) adj.back().push_back(base + u);
    }
  }
  return adj;
}

// The graph with its vertices renumbered at random.
inline AdjList shuffled(const AdjList& adj, uint32_t seed) {
  std::vector<int> number(adj.size());
  for (size_t v = 0; v < adj.size(); ++v) number[v] = static_cast<int>(v);
  std::shuffle(number.begin(), number.end(), std::mt19937(seed));
  AdjList out(adj.size());
  for (size_t v = 0; v < adj.size(); ++v)
    for (int u : adj[v]) out[number[v]].push_back(number[u]);
  return normalize(out);
}

// A random 3-CNF formula, three distinct variables a clause.
inline std::vector<std::array<int, 3>> random_formula(int variables, int clauses, std::mt19937& rng) {
  std::vector<std::array<int, 3>> formula(clauses);
  for (auto& clause : formula) {
    std::vector<int> vars(variables);
    for (int x = 0; x < variables; ++x) vars[x] = x + 1;
    for (int i = 0; i < 3; ++i) {
      std::swap(vars[i], vars[i + rng() % (variables - i)]);
      clause[i] = (rng() & 1) ? vars[i] : -vars[i];
    }
  }
  return formula;
}

// The complement graph.
inline AdjList complement(const AdjList& adj) {
  AdjList c(adj.size());
  for (size_t u = 0; u < adj.size(); ++u)
    for (size_t v = 0; v < adj.size(); ++v)
      if (u != v && !std::binary_search(adj[u].begin(), adj[u].end(), static_cast<int>(v)))
        c[u].push_back(static_cast<int>(v));
  return c;
}

// Size of a maximum independent set by branching on a vertex of maximum
// degree; fine for graphs of up to about 40 vertices.
inline int brute_force_mis(const AdjList& adj) {
  const int n = static_cast<int>(adj.size());
  std::vector<uint64_t> nbr(n, 0);
  for (int v = 0; v < n; ++v)
    for (int u : adj[v]) nbr[v] |= uint64_t(1) << u;
  struct Rec {
    const std::vector<uint64_t>& nbr;
    int best = 0;
    void go(uint64_t cand, int size) {
      if (cand == 0) {
        best = std::max(best, size);
        return;
      }
      if (size + __builtin_popcountll(cand) <= best) return;
      int pick = -1, pickdeg = -1;
      for (uint64_t c = cand; c; c &= c - 1) {
        int v = __builtin_ctzll(c);
        int d = __builtin_popcountll(nbr[v] & cand);
        if (d > pickdeg) pick = v, pickdeg = d;
      }
      if (pickdeg == 0) {
        best = std::max(best, size + __builtin_popcountll(cand));
        return;
      }
      go(cand & ~nbr[pick] & ~(uint64_t(1) << pick), size + 1);
      go(cand & ~(uint64_t(1) << pick), size);
    }
  } rec{nbr};
  uint64_t all = n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1);
  rec.go(all, 0);
  return rec.best;
}

inline bool is_independent(const AdjList& adj, const std::vector<bool>& in_set) {
  for (size_t v = 0; v < adj.size(); ++v)
    if (in_set[v])
      for (int u : adj[v])
        if (in_set[u]) return false;
  return true;
}

inline bool is_maximal(const AdjList& adj, const std::vector<bool>& in_set) {
  for (size_t v = 0; v < adj.size(); ++v) {
    if (in_set[v]) continue;
    bool blocked = false;
    for (int u : adj[v]) blocked = blocked || in_set[u];
    if (!blocked) return false;
  }
  return true;
}

inline int set_size(const std::vector<bool>& in_set) {
  return static_cast<int>(std::count(in_set.begin(), in_set.end(), true));
}

}  // namespace testgraphs
