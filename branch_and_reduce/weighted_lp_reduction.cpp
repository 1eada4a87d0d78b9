// Weighted LP reduction. The LP relaxation of minimum-weight vertex cover
// (x_u + x_v >= 1 on every edge, 0 <= x <= 1) has a half-integral optimum
// that a minimum cut of the bipartite double cover gives: a source, a left
// and a right copy of every vertex, a sink; arcs source -> left v and
// right v -> sink of capacity w(v), and left u -> right v, left v -> right
// u of unbounded capacity for every edge {u, v}. A minimum cut is a
// minimum-weight cover of the double cover; with R the vertices the source
// still reaches in the residual graph of a maximum flow, x_v = ([left v
// not in R] + [right v in R]) / 2. By the persistence theorem of the LP,
// some best cover holds every vertex with x_v = 1 and none with x_v = 0:
// those go into the cover and into the set at once.
//
// The flow value is twice the LP's cover weight, so when the cut decides
// nothing, the kernel's sets weigh at most W - flow / 2 (W the kernel's
// weight): an upper bound the search uses.
//
// The maximum flow starts from the flow the last call left (restricted to
// the vertices still there, and cut back where weights fell), or from the
// flow a search node inherits from its parent: after a few decisions only
// a few augmenting paths are missing. Then a greedy pass along paths
// source -> left -> right -> sink, and Dinic's phases with an explicit
// stack (residual paths can be as long as the graph).

#include <algorithm>
#include <limits>

#include "branch_and_reduce/weighted_reducer.h"

namespace {

class flow_network {
 public:
  flow_network(int nodes, int sink) : first_(nodes + 1, 0), arc_to_sink_(nodes, -1), sink_(sink) {}

  // Arcs are declared in two passes: count, then add (CSR storage).
  void count_arc(int from, int to) {
    ++first_[from + 1];
    ++first_[to + 1];
  }
  void finish_counting() {
    for (size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
    fill_.assign(first_.begin(), first_.end() - 1);
    head_.resize(first_.back());
    capacity_.resize(first_.back());
    partner_.resize(first_.back());
  }
  // Returns the arc's index; `flow` is what it carries already.
  int add_arc(int from, int to, int64_t capacity, int64_t flow) {
    const int a = fill_[from]++, b = fill_[to]++;
    head_[a] = to;
    if (to == sink_) arc_to_sink_[from] = a;
    capacity_[a] = capacity - flow;
    partner_[a] = b;
    head_[b] = from;
    capacity_[b] = flow;
    partner_[b] = a;
    return a;
  }
  int64_t flow_on(int arc) const { return capacity_[partner_[arc]]; }

  // A maximum flow, or a smaller valid one when `stop` is set first.
  int64_t max_flow(int source, int sink, long long& work, const stop_token* stop);
  // Nodes reachable from the source in the residual network.
  std::vector<bool> residual_reach(int source, long long& work) const;

  // Pushes what it can straight along the arc pairs source -> a -> b ->
  // sink; returns the flow added.
  int64_t greedy_paths(int source);

 private:
  bool levels(int source, int sink, long long& work);
  int64_t augment_phase(int source, int sink, long long& work);

  std::vector<int> first_, fill_, head_, partner_;
  std::vector<int> arc_to_sink_;  // per node, -1 without one
  int sink_;
  std::vector<int64_t> capacity_;  // residual capacities
  std::vector<int> level_, cursor_, queue_, path_;
};

int64_t flow_network::greedy_paths(int source) {
  int64_t total = 0;
  for (int a = first_[source]; a < first_[source + 1]; ++a) {
    const int left = head_[a];
    for (int b = first_[left]; b < first_[left + 1] && capacity_[a] > 0; ++b) {
      const int right = head_[b];
      if (capacity_[b] <= 0 || right == source) continue;
      const int c = arc_to_sink_[right];
      if (c < 0 || capacity_[c] <= 0) continue;
      const int64_t push = std::min({capacity_[a], capacity_[b], capacity_[c]});
      for (int arc : {a, b, c}) {
        capacity_[arc] -= push;
        capacity_[partner_[arc]] += push;
      }
      total += push;
    }
  }
  return total;
}

bool flow_network::levels(int source, int sink, long long& work) {
  level_.assign(first_.size() - 1, -1);
  queue_.clear();
  queue_.push_back(source);
  level_[source] = 0;
  for (size_t i = 0; i < queue_.size(); ++i) {
    const int x = queue_[i];
    // Nodes as far as the sink lead to no shortest path.
    if (level_[sink] >= 0 && level_[x] >= level_[sink]) break;
    work += first_[x + 1] - first_[x];
    for (int a = first_[x]; a < first_[x + 1]; ++a)
      if (capacity_[a] > 0 && level_[head_[a]] < 0) {
        level_[head_[a]] = level_[x] + 1;
        queue_.push_back(head_[a]);
      }
  }
  return level_[sink] >= 0;
}

int64_t flow_network::augment_phase(int source, int sink, long long& work) {
  cursor_.assign(first_.begin(), first_.end() - 1);
  int64_t total = 0;
  std::vector<int>& path = path_;  // arcs from the source
  path.clear();
  int x = source;
  for (;;) {
    if (x == sink) {
      int64_t push = std::numeric_limits<int64_t>::max();
      for (int a : path) push = std::min(push, capacity_[a]);
      size_t retreat = path.size();
      for (size_t i = 0; i < path.size(); ++i) {
        capacity_[path[i]] -= push;
        capacity_[partner_[path[i]]] += push;
        if (capacity_[path[i]] == 0 && retreat == path.size()) retreat = i;
      }
      total += push;
      path.resize(retreat);
      x = path.empty() ? source : head_[path.back()];
      continue;
    }
    int& a = cursor_[x];
    while (a < first_[x + 1] && (capacity_[a] <= 0 || level_[head_[a]] != level_[x] + 1)) ++a;
    work += 1;
    if (a < first_[x + 1]) {
      path.push_back(a);
      x = head_[a];
      continue;
    }
    // A dead end: no path through x in this phase.
    if (x == source) return total;
    level_[x] = -1;
    path.pop_back();
    x = path.empty() ? source : head_[path.back()];
  }
}

int64_t flow_network::max_flow(int source, int sink, long long& work, const stop_token* stop) {
  int64_t total = greedy_paths(source);
  while (!stop_requested(stop) && levels(source, sink, work)) total += augment_phase(source, sink, work);
  return total;
}

std::vector<bool> flow_network::residual_reach(int source, long long& work) const {
  std::vector<bool> reached(first_.size() - 1, false);
  std::vector<int> stack{source};
  reached[source] = true;
  while (!stack.empty()) {
    const int x = stack.back();
    stack.pop_back();
    work += first_[x + 1] - first_[x];
    for (int a = first_[x]; a < first_[x + 1]; ++a)
      if (capacity_[a] > 0 && !reached[head_[a]]) {
        reached[head_[a]] = true;
        stack.push_back(head_[a]);
      }
  }
  return reached;
}

}  // namespace

bool weighted_reducer::lp_reduction() {
  // The kernel in flat form: vertex i is graph vertex vertices[i], its
  // neighbours are kernel vertices head[first[i] .. first[i + 1]).
  std::vector<int> vertices, kernel_of(adj_.size(), -1);
  for (int v = 0; v < static_cast<int>(adj_.size()); ++v)
    if (undecided(v)) {
      kernel_of[v] = static_cast<int>(vertices.size());
      vertices.push_back(v);
    }
  const int k = static_cast<int>(vertices.size());
  if (k == 0) {
    lp_bound_ = 0;
    lp_bound_valid_ = true;
    return false;
  }
  if (flow_.empty()) flow_.resize(adj_.size());
  std::vector<int> first(k + 1, 0), head;
  for (int i = 0; i < k; ++i) {
    const std::vector<int>& list = neighbours(vertices[i]);
    std::vector<int64_t>& f = flow_[vertices[i]];
    if (f.size() != list.size()) f.assign(list.size(), 0);
    for (int u : list) head.push_back(kernel_of[u]);
    first[i + 1] = static_cast<int>(head.size());
  }
  // Nodes: 0 source, 1 sink, 2 + i left copy of i, 2 + k + i right copy.
  const int source = 0, sink = 1;
  auto left = [](int i) { return 2 + i; };
  auto right = [k](int i) { return 2 + k + i; };
  int64_t total_weight = 0;
  for (int v : vertices) total_weight += weight_[v];
  const int64_t unbounded = total_weight + 1;

  // The flow inherited, cut back to the current weights: out of each left
  // copy, then into each right copy.
  std::vector<int64_t> out_flow(k, 0), in_flow(k, 0);
  for (int i = 0; i < k; ++i) {
    std::vector<int64_t>& f = flow_[vertices[i]];
    int64_t excess = -weight_[vertices[i]];
    for (int64_t x : f) excess += x;
    for (size_t j = 0; j < f.size() && excess > 0; ++j) {
      const int64_t cut = std::min(f[j], excess);
      f[j] -= cut;
      excess -= cut;
    }
    for (size_t j = 0; j < f.size(); ++j) in_flow[head[first[i] + j]] += f[j];
  }
  for (int i = 0; i < k; ++i) {
    std::vector<int64_t>& f = flow_[vertices[i]];
    for (size_t j = 0; j < f.size(); ++j) {
      const int r = head[first[i] + j];
      const int64_t excess = in_flow[r] - weight_[vertices[r]];
      if (excess <= 0) continue;
      const int64_t cut = std::min(f[j], excess);
      f[j] -= cut;
      in_flow[r] -= cut;
    }
    for (int64_t x : f) out_flow[i] += x;
  }

  flow_network network(2 + 2 * k, sink);
  for (int i = 0; i < k; ++i) {
    network.count_arc(source, left(i));
    network.count_arc(right(i), sink);
    for (int e = first[i]; e < first[i + 1]; ++e) network.count_arc(left(i), right(head[e]));
  }
  network.finish_counting();
  std::vector<int> arc(head.size());
  int64_t inherited = 0;
  for (int i = 0; i < k; ++i) {
    const int64_t w = weight_[vertices[i]];
    network.add_arc(source, left(i), w, out_flow[i]);
    network.add_arc(right(i), sink, w, in_flow[i]);
    inherited += out_flow[i];
    const std::vector<int64_t>& f = flow_[vertices[i]];
    for (int e = first[i]; e < first[i + 1]; ++e)
      arc[e] = network.add_arc(left(i), right(head[e]), unbounded, f[e - first[i]]);
  }
  const int64_t flow = inherited + network.max_flow(source, sink, work_, stop);
  // A stopped flow is valid but maybe not maximum: nothing may be decided
  // from its cut.
  if (stop_requested(stop)) return false;
  for (int i = 0; i < k; ++i) {
    std::vector<int64_t>& f = flow_[vertices[i]];
    for (int e = first[i]; e < first[i + 1]; ++e) f[e - first[i]] = network.flow_on(arc[e]);
  }
  const std::vector<bool> reached = network.residual_reach(source, work_);

  std::vector<int> into_set, into_cover;
  for (int i = 0; i < k; ++i) {
    const bool left_cut = !reached[left(i)], right_cut = reached[right(i)];
    if (!left_cut && !right_cut) into_set.push_back(vertices[i]);
    if (left_cut && right_cut) into_cover.push_back(vertices[i]);
  }
  if (into_set.empty() && into_cover.empty()) {
    lp_bound_ = total_weight - (flow + 1) / 2;
    lp_bound_valid_ = true;
    return false;
  }
  for (int v : into_cover)
    if (undecided(v)) remove(v, state::InCover);
  for (int v : into_set)
    if (undecided(v)) take(v);
  return true;
}
