// Twins: non-adjacent vertices u and v with the same neighbours. A best
// set holds both or neither (once one is in, the other has no neighbour in
// the set and adds a weight that is not negative), so they act as one
// vertex of weight w(u) + w(v): v is removed, u carries both weights, and
// lifting puts v into the set together with u.
//
// Twins are found by sorting the vertices by degree and by a hash of their
// neighbour sets, and comparing the lists of equal keys.

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "branch_and_reduce/weighted_reducer.h"

namespace {

// A fixed pseudo-random value per vertex; the hash of a set is their sum,
// which does not depend on the order of the list.
uint64_t vertex_hash(int v) {
  uint64_t x = static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

bool weighted_reducer::twin_reduction() {
  struct key {
    int degree;
    uint64_t hash;
    int vertex;
  };
  std::vector<key> keys;
  for (int v = 0; v < static_cast<int>(adj_.size()); ++v) {
    if (!undecided(v) || degree_[v] == 0) continue;
    uint64_t hash = 0;
    for (int u : neighbours(v)) hash += vertex_hash(u);
    keys.push_back({degree_[v], hash, v});
  }
  std::sort(keys.begin(), keys.end(), [](const key& a, const key& b) {
    return std::tie(a.degree, a.hash, a.vertex) < std::tie(b.degree, b.hash, b.vertex);
  });
  bool changed = false;
  for (size_t first = 0; first < keys.size();) {
    size_t last = first + 1;
    while (last < keys.size() && keys[last].degree == keys[first].degree && keys[last].hash == keys[first].hash)
      ++last;
    // Within a group of equal keys, each vertex joins the first earlier
    // one with the same list (usually the group's first).
    for (size_t i = first + 1; i < last; ++i) {
      const int v = keys[i].vertex;
      for (size_t j = first; j < i; ++j) {
        const int u = keys[j].vertex;
        if (!undecided(u) || neighbours(u) != neighbours(v)) continue;
        const int64_t merged = weight_[u] + weight_[v];
        records_.push_back({record::kind::Twin, v, {u}});
        remove(v, state::Removed);
        set_weight(u, merged);
        changed = true;
        break;
      }
    }
    first = last;
  }
  return changed;
}
