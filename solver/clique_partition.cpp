#include "solver/clique_partition.h"

#include <algorithm>
#include <numeric>

namespace {

class partition_builder {
 public:
  partition_builder(const std::vector<std::vector<int>>& adj, const partition_work_check* check)
      : adj_(adj),
        check_(check),
        part_(adj.size(), -1),
        vertex_stamp_(adj.size(), 0),
        count_(adj.size(), 0),
        clique_stamp_(adj.size(), 0),
        clique_count_(adj.size(), 0),
        accepting_stamp_(adj.size(), 0),
        accepting_count_(adj.size(), 0) {}

  // False when abandoned.
  bool build(std::vector<std::vector<int>>& cliques) {
    const std::vector<int> order = by_degree();
    for (int v : order)
      if (part_[v] < 0 && may_go_on()) grow_from(v, 3);
    for (int v : order)
      if (part_[v] < 0 && may_go_on()) grow_from(v, 1);
    dissolve_singletons();
    if (abandoned_) return false;
    cliques.clear();
    for (auto& c : cliques_)
      if (!c.empty()) cliques.push_back(std::move(c));
    return true;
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

  // Work is counted in list entries scanned, and reported every few
  // thousand of them.
  void charge(size_t entries) { work_ += static_cast<long long>(entries); }
  bool may_go_on() {
    if (abandoned_ || !check_ || work_ - reported_ < kReportEvery) return !abandoned_;
    const long long entries = work_ - reported_;
    reported_ = work_;
    if (!(*check_)(entries)) abandoned_ = true;
    return !abandoned_;
  }

  // Visits the candidates (stamped `candidate`) adjacent to u, reading u's
  // list or, when that is longer, looking each of `candidates` up in it:
  // so a vertex of high degree costs no more than the candidates at hand.
  template <class Visit>
  void for_candidate_neighbours(int u, const std::vector<int>& candidates, int candidate, Visit visit) {
    const std::vector<int>& list = adj_[u];
    size_t steps = 1;  // of a binary search in the list
    while ((size_t(1) << steps) <= list.size()) steps++;
    if (list.size() <= candidates.size() * steps) {
      charge(list.size());
      for (int w : list)
        if (vertex_stamp_[w] == candidate) visit(w);
      return;
    }
    charge(candidates.size() * steps);
    for (int w : candidates)
      if (vertex_stamp_[w] == candidate && std::binary_search(list.begin(), list.end(), w)) visit(w);
  }

  // Grows a clique from `seed` among the unassigned vertices and keeps it
  // when it has at least `min_size` vertices. Each step adds the candidate
  // (a vertex that sees every member) with the most neighbours among the
  // other candidates, the one of lower degree on a tie.
  void grow_from(int seed, size_t min_size) {
    const int candidate = new_stamp();
    std::vector<int> candidates;
    charge(adj_[seed].size());
    for (int u : adj_[seed])
      if (part_[u] < 0) {
        vertex_stamp_[u] = candidate;
        candidates.push_back(u);
      }
    for (int u : candidates) {
      count_[u] = 0;
      for_candidate_neighbours(u, candidates, candidate, [&](int) { count_[u]++; });
    }
    std::vector<int> clique{seed};
    while (!candidates.empty()) {
      const int u = best_candidate(candidates);
      clique.push_back(u);
      drop_candidate(u, candidates, candidate);
      // Keep the candidates that see u; `mark` tells them apart.
      const int mark = new_stamp();
      for_candidate_neighbours(u, candidates, candidate, [&](int w) { vertex_stamp_[w] = mark; });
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
      for (int w : dropped) drop_candidate(w, candidates, candidate);
      candidates.swap(kept);
    }
    if (clique.size() < min_size) return;
    const int index = static_cast<int>(cliques_.size());
    for (int u : clique) part_[u] = index;
    cliques_.push_back(std::move(clique));
  }

  int best_candidate(const std::vector<int>& candidates) {
    charge(candidates.size());
    int best = candidates[0];
    for (int u : candidates)
      if (count_[u] > count_[best] || (count_[u] == count_[best] && adj_[u].size() < adj_[best].size()))
        best = u;
    return best;
  }

  // u stops being a candidate: its neighbours among the candidates lose it.
  void drop_candidate(int u, const std::vector<int>& candidates, int candidate) {
    vertex_stamp_[u] = 0;
    for_candidate_neighbours(u, candidates, candidate, [&](int w) { count_[w]--; });
  }

  // Counts, for each clique near v, the members v is adjacent to (in
  // `counts`, valid where `stamps` holds the returned stamp), and lists
  // those cliques in the order v's list first meets them.
  int count_near_cliques(int v, std::vector<int>& near, std::vector<int>& counts, std::vector<int>& stamps) {
    const int stamp = new_stamp();
    near.clear();
    charge(adj_[v].size());
    for (int u : adj_[v]) {
      const int c = part_[u];
      if (stamps[c] != stamp) {
        stamps[c] = stamp;
        counts[c] = 0;
        near.push_back(c);
      }
      counts[c]++;
    }
    return stamp;
  }

  // A clique other than `except` that `x` sees entirely, or -1.
  int clique_accepting(int x, int except) {
    count_near_cliques(x, near_accepting_, accepting_count_, accepting_stamp_);
    for (int c : near_accepting_)
      if (c != except && accepting_count_[c] == static_cast<int>(cliques_[c].size())) return c;
    return -1;
  }

  void move(int x, int to) {
    std::vector<int>& from = cliques_[part_[x]];
    charge(from.size());
    from.erase(std::find(from.begin(), from.end(), x));
    cliques_[to].push_back(x);
    part_[x] = to;
  }

  // Tries to empty the singleton clique of v; true on success.
  bool dissolve(int v) {
    count_near_cliques(v, near_, clique_count_, clique_stamp_);
    const int mark = new_stamp();  // v's neighbours
    for (int u : adj_[v]) vertex_stamp_[u] = mark;
    for (int c : near_) {
      const int size = static_cast<int>(cliques_[c].size());
      const int seen = clique_count_[c];
      if (seen == size) {
        move(v, c);
        return true;
      }
      if (seen != size - 1) continue;
      // x: the one member v does not see.
      int x = -1;
      charge(cliques_[c].size());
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
      for (size_t c = 0; c < cliques_.size() && may_go_on(); ++c)
        if (cliques_[c].size() == 1 && dissolve(cliques_[c][0])) changed = true;
    }
  }

  static const long long kReportEvery = 4096;

  const std::vector<std::vector<int>>& adj_;
  const partition_work_check* check_;
  long long work_ = 0, reported_ = 0;
  bool abandoned_ = false;
  std::vector<int> part_;   // clique of each vertex, -1 while unassigned
  std::vector<int> vertex_stamp_;  // marks, by the current stamp
  std::vector<int> count_;         // per candidate: its neighbours among the candidates
  // Per clique, for the vertex being dissolved and for the member that
  // makes room: members seen (valid where the stamp is current), and the
  // cliques seen, in order.
  std::vector<int> clique_stamp_, clique_count_, accepting_stamp_, accepting_count_;
  std::vector<int> near_, near_accepting_;
  int current_ = 0;
  std::vector<std::vector<int>> cliques_;
};

}  // namespace

bool greedy_clique_partition(const std::vector<std::vector<int>>& adj, std::vector<std::vector<int>>& cliques,
                             const partition_work_check& check) {
  return partition_builder(adj, &check).build(cliques);
}

std::vector<std::vector<int>> greedy_clique_partition(const std::vector<std::vector<int>>& adj) {
  std::vector<std::vector<int>> cliques;
  partition_builder(adj, nullptr).build(cliques);
  return cliques;
}
