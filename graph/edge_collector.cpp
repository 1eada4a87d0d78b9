#include "graph/edge_collector.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "support/memory_budget.h"

namespace {

// Bytes a name costs while edge-list ids are being mapped: its hash-map
// node and bucket, its entry in the list of names, and later its entry in
// the sorting permutation.
const long double kBytesPerName = 80;

// Up to this many vertices that no edge touches are stored anyway: below
// it, numbering the others densely saves less than it costs.
const long long kFreeVertices = 1 << 20;

// Needs below this are not worth a look at the memory left (which reads
// /proc): every reader's small graphs stay cheap to read.
const long double kAlwaysFits = 1 << 20;

bool fits(long double bytes) { return bytes < kAlwaysFits || bytes <= memory_budget::available_bytes(); }

// Would the graph of this many vertices and edges fit?
bool graph_fits(long long vertices, long long edges) {
  return fits(memory_budget::input_peak_bytes(vertices, edges));
}

// Before a vector of edges grows: would the graph with that many still fit?
template <class Vector>
bool grow_checked(Vector& v, long long vertices) {
  if (v.size() < v.capacity()) return true;
  const size_t next = std::max<size_t>(1024, v.capacity() * 2);
  if (!graph_fits(vertices, static_cast<long long>(next))) return false;
  v.reserve(next);
  return true;
}

bool too_large(read_error& error, long long n) {
  return read_failure(error, read_error::TooLarge, 0, n);
}

}  // namespace

void numbered_edges::expect(long long vertices, long long edges) {
  const long long kMostReserved = 1 << 24;
  const long long m = std::min(edges, kMostReserved);
  if (m > 0 && graph_fits(std::min(vertices, 2 * m), m)) edges_.reserve(static_cast<size_t>(m));
}

bool numbered_edges::add(int a, int b) {
  // The vertices are not known yet; at most two per edge are touched.
  if (!grow_checked(edges_, 2 * static_cast<long long>(edges_.size()) + 2)) return false;
  edges_.emplace_back(a, b);
  return true;
}

bool numbered_edges::keep(int v, long long weight) {
  if (!grow_checked(kept_, static_cast<long long>(kept_.size()) + 1)) return false;
  kept_.emplace_back(v, weight);
  return true;
}

bool numbered_edges::finish(long long n, long long name_base, bool keep_all, input_graph& out,
                            read_error& error) {
  const long long m = static_cast<long long>(edges_.size());
  const long long touched_bound = 2 * m + static_cast<long long>(kept_.size());
  out = input_graph();
  out.vertex_count = n;
  out.name_base = name_base;
  if (n > INT_MAX) return too_large(error, n);

  std::vector<int> stored;  // the numbers of the stored vertices, when not all are
  const bool only_touched = !keep_all && n > touched_bound + kFreeVertices;
  if (only_touched) {
    stored.reserve(static_cast<size_t>(touched_bound));
    for (const auto& e : edges_) {
      stored.push_back(e.first);
      stored.push_back(e.second);
    }
    for (const auto& k : kept_) stored.push_back(k.first);
    std::sort(stored.begin(), stored.end());
    stored.erase(std::unique(stored.begin(), stored.end()), stored.end());
    auto dense = [&](int v) { return static_cast<int>(std::lower_bound(stored.begin(), stored.end(), v) - stored.begin()); };
    for (auto& e : edges_) e = {dense(e.first), dense(e.second)};
    for (auto& k : kept_) k.first = dense(k.first);
    out.names.resize(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) out.names[i] = stored[i] + name_base;
  }
  const long long vertices = only_touched ? static_cast<long long>(stored.size()) : n;
  if (!graph_fits(vertices, m)) return too_large(error, n);
  out.graph = compact_graph::from_edges(static_cast<int>(vertices), edges_);
  if (!kept_.empty()) {
    out.weights.assign(static_cast<size_t>(vertices), 1);
    for (const auto& k : kept_) out.weights[k.first] = k.second;
  }
  std::vector<std::pair<int, long long>>().swap(kept_);
  return true;
}

int named_edges::number_of(long long name) {
  const auto found = number_.find(name);
  if (found != number_.end()) return found->second;
  if (names_.size() == names_.capacity()) {
    const size_t next = std::max<size_t>(1024, names_.capacity() * 2);
    const long double need = memory_budget::input_peak_bytes(static_cast<long long>(next),
                                                             static_cast<long long>(edges_.size())) +
                             kBytesPerName * next;
    if (next > static_cast<size_t>(INT_MAX) || !fits(need)) {
      refused_ = true;
      return -1;
    }
    names_.reserve(next);
    number_.reserve(next);
  }
  const int v = static_cast<int>(names_.size());
  names_.push_back(name);
  number_.emplace(name, v);
  return v;
}

bool named_edges::add(long long a, long long b) {
  const int u = number_of(a);
  if (u < 0) return false;
  if (a == b) return true;
  const int v = number_of(b);
  if (v < 0) return false;
  if (!grow_checked(edges_, static_cast<long long>(names_.size()))) return false;
  edges_.emplace_back(u, v);
  return true;
}

bool named_edges::finish(input_graph& out, read_error& error) {
  out = input_graph();
  const size_t k = names_.size();
  if (refused_ || !graph_fits(static_cast<long long>(k), static_cast<long long>(edges_.size())))
    return too_large(error, static_cast<long long>(k));
  std::unordered_map<long long, int>().swap(number_);

  // Renumber in ascending order of the names.
  std::vector<int> by_name(k);
  std::iota(by_name.begin(), by_name.end(), 0);
  std::sort(by_name.begin(), by_name.end(), [&](int x, int y) { return names_[x] < names_[y]; });
  std::vector<int> rank(k);
  for (size_t i = 0; i < k; ++i) rank[by_name[i]] = static_cast<int>(i);
  for (auto& e : edges_) e = {rank[e.first], rank[e.second]};
  out.names.resize(k);
  for (size_t i = 0; i < k; ++i) out.names[i] = names_[by_name[i]];
  std::vector<long long>().swap(names_);
  std::vector<int>().swap(by_name);
  std::vector<int>().swap(rank);

  out.vertex_count = static_cast<long long>(k);
  out.graph = compact_graph::from_edges(static_cast<int>(k), edges_);
  return true;
}
