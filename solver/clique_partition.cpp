#include "solver/clique_partition.h"

#include <algorithm>
#include <numeric>

namespace {

class partition_builder {
 public:
  partition_builder(const std::vector<std::vector<int>>& adj, const stop_token* stop)
      : stop_(stop),
        adj_(adj),
        part_(adj.size(), -1),
        vertex_stamp_(adj.size(), 0),
        clique_stamp_(adj.size(), 0),
        count_(adj.size(), 0) {}

  std::vector<std::vector<int>> build() {
    const std::vector<int> order = by_degree();
    for (size_t i = 0; i < order.size(); ++i) {
      if (stopped(i)) return {};
      if (part_[order[i]] < 0) grow_from(order[i], 3);
    }
    for (size_t i = 0; i < order.size(); ++i) {
      if (stopped(i)) return {};
      if (part_[order[i]] < 0) grow_from(order[i], 1);
    }
    dissolve_singletons();
    std::vector<std::vector<int>> cliques;
    for (auto& c : cliques_)
      if (!c.empty()) cliques.push_back(std::move(c));
    return cliques;
  }

 private:
  std::vector<int> by_degree() const {
    std::vector<int> order(adj_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return adj_[a].size() < adj_[b].size(); });
    return order;
  }

  int new_stamp() { return ++current_; }

  // Grows a clique from `seed` among the unassigned vertices and keeps it
  // when it has at least `min_size` vertices. Each step adds the candidate
  // (a vertex that sees every member) with the most neighbours among the
  // other candidates, the one of lower degree on a tie.
  void grow_from(int seed, size_t min_size) {
    const int candidate = new_stamp();
    std::vector<int> candidates;
    for (int u : adj_[seed])
      if (part_[u] < 0) {
        vertex_stamp_[u] = candidate;
        candidates.push_back(u);
      }
    for (int u : candidates) {
      count_[u] = 0;
      for (int w : adj_[u])
        if (vertex_stamp_[w] == candidate) count_[u]++;
    }
    std::vector<int> clique{seed};
    while (!candidates.empty()) {
      const int u = best_candidate(candidates);
      clique.push_back(u);
      drop_candidate(u, candidate);
      // Keep the candidates that see u; `mark` tells them apart.
      const int mark = new_stamp();
      for (int w : adj_[u])
        if (vertex_stamp_[w] == candidate) vertex_stamp_[w] = mark;
      std::vector<int> kept;
      std::vector<int> dropped;
      for (int w : candidates) {
        if (w == u) continue;
        if (vertex_stamp_[w] == mark) {
          vertex_stamp_[w] = candidate;
          kept.push_back(w);
        } else {
          dropped.push_back(w);
        }
      }
      for (int w : dropped) drop_candidate(w, candidate);
      candidates.swap(kept);
    }
    if (clique.size() < min_size) return;
    const int index = static_cast<int>(cliques_.size());
    for (int u : clique) part_[u] = index;
    cliques_.push_back(std::move(clique));
  }

  int best_candidate(const std::vector<int>& candidates) const {
    int best = candidates[0];
    for (int u : candidates)
      if (count_[u] > count_[best] || (count_[u] == count_[best] && adj_[u].size() < adj_[best].size()))
        best = u;
    return best;
  }

  // u stops being a candidate: its neighbours among the candidates lose it.
  void drop_candidate(int u, int candidate) {
    vertex_stamp_[u] = 0;
    for (int w : adj_[u])
      if (vertex_stamp_[w] == candidate) count_[w]--;
  }

  // Members of clique `c` that `v` is adjacent to.
  int neighbours_in(int v, int c) {
    int k = 0;
    for (int u : adj_[v])
      if (part_[u] == c) k++;
    return k;
  }

  // A clique other than `except` that `x` sees entirely, or -1.
  int clique_accepting(int x, int except) {
    const int seen = new_stamp();
    for (int u : adj_[x]) {
      const int c = part_[u];
      if (c == except || clique_stamp_[c] == seen) continue;
      clique_stamp_[c] = seen;
      if (neighbours_in(x, c) == static_cast<int>(cliques_[c].size())) return c;
    }
    return -1;
  }

  void move(int x, int to) {
    std::vector<int>& from = cliques_[part_[x]];
    from.erase(std::find(from.begin(), from.end(), x));
    cliques_[to].push_back(x);
    part_[x] = to;
  }

  // Tries to empty the singleton clique of v; true on success.
  bool dissolve(int v) {
    const int tried = new_stamp();
    std::vector<int> near;
    for (int u : adj_[v])
      if (clique_stamp_[part_[u]] != tried) {
        clique_stamp_[part_[u]] = tried;
        near.push_back(part_[u]);
      }
    for (int c : near) {
      const int size = static_cast<int>(cliques_[c].size());
      const int seen = neighbours_in(v, c);
      if (seen == size) {
        move(v, c);
        return true;
      }
      if (seen != size - 1) continue;
      // x: the one member v does not see.
      int x = -1;
      const int mark = new_stamp();
      for (int u : adj_[v]) vertex_stamp_[u] = mark;
      for (int u : cliques_[c])
        if (vertex_stamp_[u] != mark) x = u;
      const int target = clique_accepting(x, c);
      if (target < 0) continue;
      move(x, target);
      move(v, c);
      return true;
    }
    return false;
  }

  void dissolve_singletons() {
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t c = 0; c < cliques_.size(); ++c)
        if (cliques_[c].size() == 1 && dissolve(cliques_[c][0])) changed = true;
    }
  }

  // Looked at every 1024 seeds.
  bool stopped(size_t seed) const { return (seed & 1023) == 0 && stop_requested(stop_); }

  const stop_token* stop_;
  const std::vector<std::vector<int>>& adj_;
  std::vector<int> part_;   // clique of each vertex, -1 while unassigned
  std::vector<int> vertex_stamp_, clique_stamp_;  // marks, by the current stamp
  std::vector<int> count_;  // per candidate: its neighbours among the candidates
  int current_ = 0;
  std::vector<std::vector<int>> cliques_;
};

}  // namespace

std::vector<std::vector<int>> greedy_clique_partition(const std::vector<std::vector<int>>& adj,
                                                      const stop_token* stop) {
  return partition_builder(adj, stop).build();
}
