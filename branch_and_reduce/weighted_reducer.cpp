/*
 * Keeps the vertex states, degrees, work queue and offset that the reduction rules share, drives
 * those rules until nothing changes or a stop is requested, and maps a kernel solution back to the
 * whole graph. A decision goes through remove, which lowers the neighbours' degrees and queues
 * them for another look, while dead list entries stay until neighbours() next reads the list.
 * After reduce, kernel_lists must run before kernel_flows.
 */
#include "branch_and_reduce/weighted_reducer.h"

#include <cassert>

weighted_reducer::weighted_reducer(std::vector<std::vector<int>>& adj, const vertex_weights& weights,
                                   edge_flows flows)
    : flow_(std::move(flows)),
      weight_(weights),
      state_(adj.size(), state::Undecided),
      degree_(adj.size()),
      undecided_(static_cast<int>(adj.size())),
      queued_(adj.size(), false),
      mark_(adj.size(), 0) {
  // The initializers above read adj.size(), so the swap has to wait until here; the caller is left
  // with an empty vector.
  adj_.swap(adj);
  for (size_t v = 0; v < adj_.size(); ++v) degree_[v] = static_cast<int>(adj_[v].size());
}

const std::vector<int>& weighted_reducer::neighbours(int v) {
  std::vector<int>& list = adj_[v];
  work_ += static_cast<long long>(list.size());
  // degree_ counts the undecided neighbours, so equal sizes mean there is no dead entry to drop.
  if (static_cast<int>(list.size()) != degree_[v]) {
    // The flows move along with their entries.
    std::vector<int64_t>* flows = flow_.empty() || flow_[v].size() != list.size() ? nullptr : &flow_[v];
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (undecided(list[i])) {
        if (flows) (*flows)[kept] = (*flows)[i];
        list[kept++] = list[i];
      }
    list.resize(kept);
    if (flows) flows->resize(kept);
  }
  return list;
}

void weighted_reducer::mark_dirty(int v) {
  if (undecided(v) && !queued_[v]) {
    queued_[v] = true;
    queue_.push_back(v);
  }
}

void weighted_reducer::mark_neighbours_dirty(int v) {
  for (int u : neighbours(v)) mark_dirty(u);
}

void weighted_reducer::remove(int v, state decision) {
  assert(undecided(v));
  state_[v] = decision;
  --undecided_;
  // The LP bound described the kernel before this vertex left it.
  lp_bound_valid_ = false;
  for (int u : adj_[v]) {
    if (!undecided(u)) continue;
    --degree_[u];
    mark_dirty(u);
  }
  work_ += static_cast<long long>(adj_[v].size());
}

void weighted_reducer::take(int v) {
  offset_ += weight_[v];
  const std::vector<int> cover = neighbours(v);
  remove(v, state::InSet);
  for (int u : cover)
    if (undecided(u)) remove(u, state::InCover);
}

void weighted_reducer::set_weight(int v, int64_t weight) {
  lp_bound_valid_ = false;
  weight_[v] = weight;
  // A vertex of weight zero adds nothing to a set, so it goes to the cover and stops blocking its
  // neighbours.
  if (weight <= 0) {
    weight_[v] = 0;
    remove(v, state::InCover);
    return;
  }
  mark_dirty(v);
  mark_neighbours_dirty(v);
}

void weighted_reducer::reduce(const weighted_rules& rules) {
  rules_ = rules;
  for (int v = 0; v < static_cast<int>(adj_.size()); ++v) mark_dirty(v);
  while (!stop_requested(stop)) {
    run_local_rules();
    // Each success returns to the local rules, so the LP runs only once twins find nothing more.
    if (rules.twins && twin_reduction()) continue;
    if (rules.lp && lp_reduction()) continue;
    if (queue_.empty()) break;
  }
}

std::vector<std::vector<int>> weighted_reducer::kernel_lists(std::vector<int>& kernel_to_graph) {
  kernel_to_graph.clear();
  std::vector<int> kernel_of(adj_.size(), -1);
  for (int v = 0; v < static_cast<int>(adj_.size()); ++v)
    if (undecided(v)) {
      kernel_of[v] = static_cast<int>(kernel_to_graph.size());
      kernel_to_graph.push_back(v);
    }
  std::vector<std::vector<int>> kernel(kernel_to_graph.size());
  // Reading through neighbours() also drops dead entries from the flows, which lines them up with
  // these lists when kernel_flows copies them.
  for (size_t i = 0; i < kernel.size(); ++i)
    for (int u : neighbours(kernel_to_graph[i])) kernel[i].push_back(kernel_of[u]);
  return kernel;
}

vertex_weights weighted_reducer::kernel_weights(const std::vector<int>& kernel_to_graph) const {
  vertex_weights weights(kernel_to_graph.size());
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = weight_[kernel_to_graph[i]];
  return weights;
}

edge_flows weighted_reducer::kernel_flows(const std::vector<int>& kernel_to_graph) const {
  edge_flows flows;
  if (flow_.empty()) return flows;
  flows.reserve(kernel_to_graph.size());
  for (int v : kernel_to_graph) flows.push_back(flow_[v]);
  return flows;
}

void weighted_reducer::lift(std::vector<bool>& set) const {
  for (size_t v = 0; v < adj_.size(); ++v) {
    if (state_[v] == state::InSet) set[v] = true;
    if (state_[v] == state::InCover) set[v] = false;
  }
  // A record's members may themselves have been removed later, so later records are settled first.
  // With Twin(5, {3}) followed by Simplicial(3, {4}), vertex 3 gets its value from 4 before 5
  // copies it.
  for (auto r = records_.rbegin(); r != records_.rend(); ++r) {
    if (r->kind == record::kind::Twin) {
      set[r->vertex] = set[r->members[0]];
      continue;
    }
    bool free = true;
    for (int u : r->members) free = free && !set[u];
    set[r->vertex] = free;
  }
}
