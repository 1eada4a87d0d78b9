#include "branch_and_reduce/edge_clique_cover.h"

#include <algorithm>
#include <numeric>

namespace {

class cover_builder {
 public:
  explicit cover_builder(const std::vector<std::vector<int>>& adj) : adj_(adj), covered_(adj.size()) {
    for (size_t v = 0; v < adj.size(); ++v) covered_[v].assign(adj[v].size(), 0);
  }

  std::vector<std::vector<int>> build() {
    std::vector<int> order(adj_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return adj_[a].size() < adj_[b].size(); });
    for (int u : order) {
      if (adj_[u].empty()) cliques_.push_back({u});
      for (size_t i = 0; i < adj_[u].size(); ++i)
        if (!covered_[u][i]) grow(u, adj_[u][i]);
    }
    return std::move(cliques_);
  }

 private:
  size_t position(int u, int v) const {
    return static_cast<size_t>(std::lower_bound(adj_[u].begin(), adj_[u].end(), v) - adj_[u].begin());
  }
  bool is_covered(int u, int v) const { return covered_[u][position(u, v)]; }
  void cover(int u, int v) {
    covered_[u][position(u, v)] = 1;
    covered_[v][position(v, u)] = 1;
  }

  // The candidates (sorted) that also see w, with their gains raised by the
  // edge to w when it is not covered yet. The candidates are looked up in
  // w's list from where the last one was found, by binary search when the
  // list is much the longer (a hub's), so that growing a clique next to a
  // hub costs the candidates, not the hub's degree.
  void keep_neighbours_of(int w) {
    kept_.clear();
    kept_gain_.clear();
    const std::vector<int>& near = adj_[w];
    const bool search = near.size() > 8 * candidates_.size();
    auto at = near.begin();
    for (size_t i = 0; i < candidates_.size() && at != near.end(); ++i) {
      const int p = candidates_[i];
      if (search)
        at = std::lower_bound(at, near.end(), p);
      else
        while (at != near.end() && *at < p) ++at;
      if (at == near.end() || *at != p) continue;
      kept_.push_back(p);
      kept_gain_.push_back(gain_[i] + (covered_[w][static_cast<size_t>(at - near.begin())] ? 0 : 1));
    }
    candidates_.swap(kept_);
    gain_.swap(kept_gain_);
  }

  size_t best_candidate() const {
    size_t best = 0;
    for (size_t i = 1; i < candidates_.size(); ++i) {
      const int p = candidates_[i], b = candidates_[best];
      if (gain_[i] > gain_[best] || (gain_[i] == gain_[best] && adj_[p].size() < adj_[b].size())) best = i;
    }
    return best;
  }

  void grow(int u, int v) {
    std::vector<int> clique{u, v};
    candidates_ = adj_[u];
    gain_.assign(candidates_.size(), 0);
    for (size_t i = 0; i < candidates_.size(); ++i) gain_[i] = covered_[u][i] ? 0 : 1;
    keep_neighbours_of(v);
    while (!candidates_.empty()) {
      const int w = candidates_[best_candidate()];
      clique.push_back(w);
      keep_neighbours_of(w);
    }
    for (size_t i = 0; i < clique.size(); ++i)
      for (size_t j = i + 1; j < clique.size(); ++j)
        if (!is_covered(clique[i], clique[j])) cover(clique[i], clique[j]);
    std::sort(clique.begin(), clique.end());
    cliques_.push_back(std::move(clique));
  }

  const std::vector<std::vector<int>>& adj_;
  std::vector<std::vector<char>> covered_;  // per list entry: the edge lies in a clique made
  std::vector<std::vector<int>> cliques_;
  // The clique being grown: the vertices that see all its members, and for
  // each the edges to the members that no clique covers yet.
  std::vector<int> candidates_, gain_, kept_, kept_gain_;
};

}  // namespace

std::vector<std::vector<int>> edge_clique_cover(const std::vector<std::vector<int>>& adj) {
  return cover_builder(adj).build();
}
