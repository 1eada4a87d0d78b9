#include "solver/odd_cycle_packing.h"

#include <algorithm>

#include "matching/Graph.h"
#include "matching/MV.h"
#include "matching/degree_one.h"
#include "matching/greedy.h"
#include "matching/short_paths.h"

namespace {

const long long kDefaultWorkPerEntry = 1000;
// A search from a vertex looks at most at this many vertices: enough for
// the short blossoms and paths that are worth finding, and few enough that
// a failed search costs little.
const int kSearchVertices = 4096;

// A maximum matching of the vertices not `taken` of the graph of `adj`:
// the mate of every vertex, -1 for the unmatched ones and the taken ones.
std::vector<int> maximum_matching(const std::vector<std::vector<int>>& adj, const std::vector<char>& taken) {
  const int n = static_cast<int>(adj.size());
  std::vector<int> mate(n, -1), local(n, -1), original;
  for (int v = 0; v < n; ++v)
    if (!taken[v]) {
      local[v] = static_cast<int>(original.size());
      original.push_back(v);
    }
  list<vertex_pair> edges;
  list_init(edges, 16);
  for (int v : original)
    for (int u : adj[v])
      if (v < u && local[u] >= 0) list_append(edges, vertex_pair{local[v], local[u]});
  if (edges.count == 0) {
    list_free(edges);
    return mate;
  }
  graph* g = new_graph(static_cast<int>(original.size()), edges);
  greedy_init(g);
  match_degree_one(g);
  augment_short_paths(g);
  max_match(g);
  for (int v = 0; v < g->n; ++v) {
    const int m = g->node_array[v].mate;
    if (m >= 0) mate[original[v]] = original[m];
  }
  delete_graph(g);
  return mate;
}

}  // namespace

odd_cycle_packer::odd_cycle_packer(const std::vector<std::vector<int>>& adj)
    : adj_(adj),
      n_(static_cast<int>(adj.size())),
      taken_(n_, 0),
      mate_(maximum_matching(adj, taken_)),
      seen_(n_, 0),
      depth_(n_, 0),
      parent_(n_, -1),
      branch_(n_, -1) {
  count_unmatched();
  finished_ = n_ < 3;
}

bool odd_cycle_packer::advance(long long work, const stop_token* stop) {
  const long long limit = work_ + work;
  while (!finished_) {
    if (next_root_ == 0 && !unmatched_searched_) {
      // The vertices left unmatched need no matched edge given up.
      unmatched_searched_ = true;
      for (int v = 0; v < n_; ++v)
        if (!taken_[v] && mate_[v] < 0) take_blossom_at(v);
    }
    if (next_root_ == n_) {
      end_round();
      continue;
    }
    if (work_ >= limit || stop_requested(stop)) return true;
    try_root(next_root_++);
  }
  return false;
}

// Frees r and its mate w when r is matched: a blossom at r and one at w
// make up for the matched edge, one alone for nothing lost.
void odd_cycle_packer::try_root(int r) {
  if (taken_[r]) return;
  const int w = mate_[r];
  if (w < 0) {
    take_blossom_at(r);
    return;
  }
  mate_[r] = mate_[w] = -1;
  unmatched_ += 2;
  if (take_blossom_at(r, w)) {
    take_blossom_at(w);
    return;
  }
  mate_[r] = w;
  mate_[w] = r;
  unmatched_ -= 2;
}

void odd_cycle_packer::end_round() {
  rematch();
  const bool found = cycles_.size() > cycles_at_round_start_;
  if ((!reached_limit_ && !found) || length_ >= n_) {
    finished_ = true;
    return;
  }
  length_ += 2;
  next_root_ = 0;
  unmatched_searched_ = false;
  reached_limit_ = false;
  cycles_at_round_start_ = cycles_.size();
}

// A maximum matching of the vertices left, which pairs up the vertices
// that the blossoms freed and no short augmenting path matched again.
void odd_cycle_packer::rematch() {
  mate_ = maximum_matching(adj_, taken_);
  count_unmatched();
}

void odd_cycle_packer::count_unmatched() {
  unmatched_ = 0;
  for (int v = 0; v < n_; ++v) unmatched_ += !taken_[v] && mate_[v] < 0;
}

std::vector<std::pair<int, int>> odd_cycle_packer::matching() const {
  std::vector<std::pair<int, int>> pairs;
  for (int v = 0; v < n_; ++v)
    if (mate_[v] > v) pairs.emplace_back(v, mate_[v]);
  return pairs;
}

int odd_cycle_packer::bound() const {
  int need = 0;
  for (int v = 0; v < n_; ++v) need += mate_[v] > v;
  for (const std::vector<int>& cycle : cycles_) need += static_cast<int>(cycle.size() + 1) / 2;
  return need;
}

// Looks, from the unmatched vertex f, for an alternating path to another
// unmatched vertex (and flips it) or for a blossom at f: an odd cycle of at
// most length_ vertices through f whose other vertices are matched in pairs
// on it (and takes it), among the vertices not taken. The search labels
// every vertex once, so it misses some of them, but each one it finds is
// simple. The search leaves out `avoid`. True when f is matched or taken.
bool odd_cycle_packer::take_blossom_at(int f, int avoid) {
  ++stamp_;
  queue_.clear();
  visit(f, 0, -1, -1);
  int visited = 1;
  for (size_t head = 0; head < queue_.size(); ++head) {
    const int x = queue_[head];  // even: f, or the mate of an odd vertex
    for (int y : adj_[x]) {
      ++work_;
      if (taken_[y] || y == avoid) continue;
      if (seen_[y] == stamp_) {
        // x - y closes an odd cycle when y is even and on another branch
        // (or f itself).
        if (x == f || depth_[y] % 2 != 0 || (y != f && branch_[y] == branch_[x])) continue;
        if (depth_[x] + depth_[y] + 1 > length_) {
          reached_limit_ = true;  // a later round takes it
        } else {
          cycles_.push_back(cycle_of(x, y));
          for (int v : cycles_.back()) {
            taken_[v] = 1;
            mate_[v] = -1;  // its mate is on the cycle too
          }
          --unmatched_;
          return true;
        }
        continue;
      }
      if (mate_[y] < 0) {
        flip(f, x, y);
        unmatched_ -= 2;
        return true;
      }
      const int next = mate_[y];
      if (seen_[next] == stamp_) continue;
      if (depth_[x] + 2 > length_ - 1) {
        reached_limit_ = true;
        continue;
      }
      const int branch = x == f ? y : branch_[x];
      visit(y, depth_[x] + 1, x, branch);
      queue_.pop_back();  // odd vertices are reached through, not searched from
      visit(next, depth_[x] + 2, y, branch);
      visited += 2;
      if (visited >= kSearchVertices) return false;
    }
  }
  return false;
}

void odd_cycle_packer::visit(int v, int depth, int parent, int branch) {
  seen_[v] = stamp_;
  depth_[v] = depth;
  parent_[v] = parent;
  branch_[v] = branch;
  queue_.push_back(v);
}

// The path from f down to x, then the path up from y (none when y is f).
std::vector<int> odd_cycle_packer::cycle_of(int x, int y) const {
  std::vector<int> cycle;
  for (int v = x; v >= 0; v = parent_[v]) cycle.push_back(v);
  std::reverse(cycle.begin(), cycle.end());
  for (int v = y; parent_[v] >= 0; v = parent_[v]) cycle.push_back(v);
  return cycle;
}

// Flips the path from f down to x, then across to the unmatched y. Every
// even vertex but f is the mate of its parent, an odd vertex, whose parent
// is the even vertex that reached it.
void odd_cycle_packer::flip(int f, int x, int y) {
  int a = y, b = x;
  for (;;) {
    const int odd = parent_[b];
    mate_[a] = b;
    mate_[b] = a;
    if (b == f) return;
    a = odd;
    b = parent_[odd];
  }
}

int odd_cycle_packing::bound() const {
  int need = static_cast<int>(matching.size());
  for (const std::vector<int>& cycle : cycles) need += static_cast<int>(cycle.size() + 1) / 2;
  return need;
}

odd_cycle_packing pack_odd_cycles(const std::vector<std::vector<int>>& adj, long long work_limit,
                                  const stop_token* stop) {
  if (work_limit <= 0) {
    long long entries = 0;
    for (const auto& list : adj) entries += static_cast<long long>(list.size());
    work_limit = kDefaultWorkPerEntry * std::max(1LL, entries);
  }
  odd_cycle_packer packer(adj);
  packer.advance(work_limit, stop);
  packer.rematch();
  return {packer.cycles(), packer.matching(), packer.work()};
}
