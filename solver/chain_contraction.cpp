#include "solver/chain_contraction.h"

#include <algorithm>


namespace {

constexpr int kNoChain = -1;
constexpr int kLeftAlone = -2;  // of degree two, on a chain left as it is

}  // namespace

namespace {

// The part's own compressed lists, by places: the passes below then read a
// block of a few bytes an entry instead of the whole graph's arrays.
compact_graph place_graph(const compact_graph& graph, const graph_parts& parts, int p) {
  const int n = static_cast<int>(parts.size(p));
  compact_graph part;
  part.offsets.assign(static_cast<size_t>(n) + 1, 0);
  part.targets.reserve(static_cast<size_t>(parts.entries[p]));
  for (int i = 0; i < n; ++i) {
    const int v = parts.begin(p)[i];
    // A neighbour with a place is in the part: parts are components.
    for (const int* u = graph.begin(v); u != graph.end(v); ++u)
      if (parts.index[*u] >= 0) part.targets.push_back(parts.index[*u]);
    part.offsets[i + 1] = part.targets.size();
  }
  return part;
}

}  // namespace

contracted_part::contracted_part(const compact_graph& graph, const graph_parts& parts, int p,
                                 const stop_token* stop)
    : part_size_(static_cast<int>(parts.size(p))) {
  const compact_graph part = place_graph(graph, parts, p);
  const std::vector<int> chain_of = find_chains(part, stop);
  build_graph(part, chain_of);
}

std::vector<int> contracted_part::find_chains(const compact_graph& part, const stop_token* stop) {
  const auto degree = [&](int i) { return static_cast<int>(part.degree(i)); };
  std::vector<int> chain_of(part_size_, kNoChain);
  const auto other_neighbour = [&](int i, int previous) {
    const int* neighbours = part.begin(i);
    return neighbours[0] != previous ? neighbours[0] : neighbours[1];
  };
  std::vector<int> left, right;
  // Walks from c along degree-two vertices away from `from`; collects them
  // and returns the end reached (c itself when the walk goes round).
  const auto walk = [&](int from, int c, std::vector<int>& path) {
    path.clear();
    while (degree(c) == 2 && chain_of[c] == kNoChain) {
      chain_of[c] = kLeftAlone;
      path.push_back(c);
      const int next = other_neighbour(c, from);
      from = c;
      c = next;
    }
    return c;
  };
  for (int i = 0; i < part_size_; ++i) {
    // A stop keeps the chains found so far: each is contracted correctly
    // on its own.
    if (i % 65536 == 65535 && stop_requested(stop)) break;
    if (degree(i) != 2 || chain_of[i] != kNoChain) continue;
    const int first = part.begin(i)[0], second = part.begin(i)[1];
    chain_of[i] = kLeftAlone;
    const int u = walk(i, first, left);
    const int w = walk(i, second, right);
    const int length = static_cast<int>(left.size() + 1 + right.size());
    // A cycle through one vertex of higher degree, or a single vertex
    // between its ends (nothing to contract), stays as it is.
    if (u == w || degree(u) == 2 || length < 2) continue;
    const int index = static_cast<int>(chains_.size());
    chains_.push_back({u, w, chain_vertices_.size(), length});
    for (auto c = left.rbegin(); c != left.rend(); ++c) chain_vertices_.push_back(*c);
    chain_vertices_.push_back(i);
    chain_vertices_.insert(chain_vertices_.end(), right.begin(), right.end());
    for (int k = 0; k < length; ++k) chain_of[chain_vertices_[chains_.back().first + k]] = index;
    chain_cover_ += length / 2;
  }
  return chain_of;
}

void contracted_part::build_graph(const compact_graph& part, const std::vector<int>& chain_of) {
  // New numbers: every vertex off the chains, and c1 of the odd ones.
  std::vector<int> number(part_size_, -1);
  for (int i = 0; i < part_size_; ++i) {
    const int c = chain_of[i];
    const bool kept = c < 0 || (chains_[c].length % 2 == 1 && chain_vertices_[chains_[c].first] == i);
    if (!kept) continue;
    number[i] = static_cast<int>(kept_.size());
    kept_.push_back(i);
  }
  // What a kept vertex x sees in place of a neighbour y that went: the
  // other end of y's chain, or c1 when that is kept and x is not it.
  const auto stand_in = [&](int x, int y) {
    const chain& c = chains_[chain_of[y]];
    const int c1 = chain_vertices_[c.first];
    if (c.length % 2 == 0) return number[x == c.u ? c.w : c.u];
    return number[x == c.w ? c1 : c.w];
  };
  graph_.offsets.assign(1, 0);
  graph_.offsets.reserve(kept_.size() + 1);
  graph_.targets.reserve(part.targets.size());
  for (const int x : kept_) {
    const size_t first = graph_.targets.size();
    for (const int* y = part.begin(x); y != part.end(x); ++y)
      graph_.targets.push_back(number[*y] >= 0 ? number[*y] : stand_in(x, *y));
    const auto row = graph_.targets.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(row, graph_.targets.end());
    graph_.targets.erase(std::unique(row, graph_.targets.end()), graph_.targets.end());
    graph_.offsets.push_back(graph_.targets.size());
  }
}

std::vector<bool> contracted_part::lift(const std::vector<bool>& set) const {
  std::vector<bool> lifted(part_size_, false);
  for (size_t j = 0; j < kept_.size(); ++j) lifted[kept_[j]] = set[j];
  for (const chain& c : chains_) {
    const int* vertex = chain_vertices_.data() + c.first;
    // The first chain vertex taken: c2 after u or c1 in the set, else c1
    // (even) or c2 (odd); then every second one.
    int start;
    if (c.length % 2 == 0)
      start = lifted[c.u] ? 1 : 0;
    else
      start = lifted[vertex[0]] ? 2 : 1;
    for (int k = start; k < c.length; k += 2) lifted[vertex[k]] = true;
  }
  return lifted;
}
