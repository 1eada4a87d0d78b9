#pragma once

// Helpers shared by the engine tests: building an engine on a copy of a
// graph, a snapshot of the undoable state, an exhaustive maximum
// independent set that returns the set itself, and a double-cover matching
// oracle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "test_graphs.h"

namespace enginetest {

using testgraphs::AdjList;

inline std::unique_ptr<branch_and_reduce_algorithm> make_engine(AdjList adj, int extraSlots = 0) {
  const int n = static_cast<int>(adj.size());
  return std::make_unique<branch_and_reduce_algorithm>(adj, n + extraSlots);
}

// Everything `restore` must give back.
struct State {
  std::vector<int> values;
  int coverSize;
  int undecidedCount;
  int modCount;
  AdjList adj;
  std::vector<modified*> records;
  bool operator==(const State& o) const {
    return values == o.values && coverSize == o.coverSize && undecidedCount == o.undecidedCount &&
           modCount == o.modCount && adj == o.adj && records == o.records;
  }
};

inline State snapshot(const branch_and_reduce_algorithm& e) {
  State s{e.values, e.coverSize, e.undecidedCount, e.modCount, e.adj, {}};
  for (int i = 0; i < e.modCount; ++i) s.records.push_back(e.modStack[i].get());
  return s;
}

// A maximum independent set (not just its size) for up to 64 vertices.
inline std::vector<bool> brute_force_set(const AdjList& adj) {
  const int n = static_cast<int>(adj.size());
  std::vector<uint64_t> nbr(n, 0);
  for (int v = 0; v < n; ++v)
    for (int u : adj[v]) nbr[v] |= uint64_t(1) << u;
  uint64_t best = 0;
  int bestSize = -1;
  auto go = [&](auto&& self, uint64_t cand, uint64_t chosen, int size) -> void {
    if (size + __builtin_popcountll(cand) <= bestSize) return;
    if (cand == 0) {
      best = chosen;
      bestSize = size;
      return;
    }
    const int v = __builtin_ctzll(cand);
    const uint64_t bit = uint64_t(1) << v;
    self(self, cand & ~bit & ~nbr[v], chosen | bit, size + 1);
    if (nbr[v] & cand) self(self, cand & ~bit, chosen, size);
  };
  const uint64_t all = n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1);
  go(go, all, 0, 0);
  std::vector<bool> set(n, false);
  for (int v = 0; v < n; ++v) set[v] = (best >> v) & 1;
  return set;
}

// Size of a maximum matching of the double cover of the undecided graph
// (simple augmenting paths), to check the engine's matching against.
inline int double_cover_matching_size(const branch_and_reduce_algorithm& e) {
  const int n = e.vertexCount;
  std::vector<int> match(n, -1);
  std::vector<int> seen(n, -1);
  auto augment = [&](auto&& self, int v, int round) -> bool {
    for (int u : e.adj[v]) {
      if (e.values[u] >= 0 || seen[u] == round) continue;
      seen[u] = round;
      if (match[u] < 0 || self(self, match[u], round)) {
        match[u] = v;
        return true;
      }
    }
    return false;
  };
  int size = 0;
  for (int v = 0; v < n; ++v)
    if (e.values[v] < 0 && augment(augment, v, v)) size++;
  return size;
}

// Pairs of the engine's matching between undecided vertices; checks along
// the way that in/out mirror each other and that pairs are edges.
inline int engine_matching_size(const branch_and_reduce_algorithm& e, bool* consistent) {
  *consistent = true;
  int size = 0;
  for (int v = 0; v < e.vertexCount; ++v) {
    const int u = e.out[v];
    if (u < 0) continue;
    if (e.in[u] != v) *consistent = false;
    if (e.values[v] < 0 && e.values[u] < 0) {
      size++;
      const auto& l = e.adj[v];
      if (!std::binary_search(l.begin(), l.end(), u)) *consistent = false;
    }
  }
  for (int u = 0; u < e.vertexCount; ++u)
    if (e.in[u] >= 0 && e.out[e.in[u]] != u) *consistent = false;
  return size;
}

// What `action` wrote to standard output and standard error. Standard error
// comes without the clock lines ("12:34:56") that debugString writes before
// every debug line.
struct Output {
  std::string out, err;
};

inline bool is_clock_line(const std::string& line) {
  if (line.size() != 8 || line[2] != ':' || line[5] != ':') return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

template <class Action>
Output capture_output(Action&& action) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  action();
  const std::string err = testing::internal::GetCapturedStderr();
  Output o{testing::internal::GetCapturedStdout(), ""};
  std::string line;
  for (char ch : err) {
    if (ch != '\n') {
      line += ch;
      continue;
    }
    if (!is_clock_line(line)) o.err += line + "\n";
    line.clear();
  }
  o.err += line;
  return o;
}

}  // namespace enginetest
