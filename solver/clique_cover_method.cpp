/*
 * Bounds the kernel's covers from below by clique partitions, then lets a MaxSAT search over the
 * chosen partition tighten the bound and look for larger sets. A turn lends the caller's
 * best_known to the search and resumes it; the search reports through the listener callbacks and
 * hands control back inside checkpoint(). best_ is set only while a turn runs, so nothing may read
 * it once the search is cancelled.
 */
#include "solver/clique_cover_method.h"

#include <algorithm>

#include "solver/clique_partition.h"

// A graph with as many vertices as the kernel is dropped, and then only the kernel is partitioned.
clique_cover_method::clique_cover_method(const reduced_instance& instance,
                                         const std::vector<std::vector<int>>* graph)
    : instance_(instance),
      graph_(graph && static_cast<int>(graph->size()) != instance.kernel_vertices() ? graph : nullptr),
      runner_([this](resumable_method& self) { search(self); }) {}

clique_cover_method::~clique_cover_method() = default;

const char* clique_cover_method::name() const {
  if (!partitioned_) return "clique cover search";
  return on_graph_ ? "clique cover search on the graph" : "clique cover search on the kernel";
}

method_state clique_cover_method::run(long long effort, best_known& best) {
  best_ = &best;
  // Counted from the work already done: with 30 units spent, an effort of 50 lets the search go on
  // to 80.
  turn_end_ = spent_ + effort;
  const bool ended = runner_.resume();
  best_ = nullptr;
  return ended ? method_state::Stopped : method_state::Running;
}

void clique_cover_method::search(resumable_method& self) {
  self_ = &self;
  if (!choose_partition()) return;
  maxsat_listener& listener = *this;
  maxsat_ = std::make_unique<partition_maxsat>(searched(), cliques_, listener);
  maxsat_->run();
}

// The graph is searched when it is given (and differs from the kernel) and
// its partition bounds the sets at least as tightly as the kernel's does.
// Both bounds count at once.
bool clique_cover_method::choose_partition() {
  const partition_work_check charge = [this](long long entries) {
    partition_entries_ += entries;
    return checkpoint();
  };
  std::vector<std::vector<int>> kernel_cliques;
  if (!greedy_clique_partition(instance_.kernel(), kernel_cliques, charge)) return false;
  // A set takes at most one vertex of each clique, so 100 vertices in 40 cliques leave at least 60
  // to the cover.
  const int kernel_bound = instance_.kernel_vertices() - static_cast<int>(kernel_cliques.size());
  raise_lower_bound(kernel_bound);
  cliques_ = std::move(kernel_cliques);
  if (graph_) {
    std::vector<std::vector<int>> graph_cliques;
    if (!greedy_clique_partition(*graph_, graph_cliques, charge)) return false;
    const int graph_bound = instance_.kernel_cover_of_set_size(static_cast<int>(graph_cliques.size()));
    raise_lower_bound(graph_bound);
    if (graph_bound >= kernel_bound) {
      cliques_ = std::move(graph_cliques);
      on_graph_ = true;
    }
  }
  partitioned_ = true;
  return checkpoint();
}

bool clique_cover_method::checkpoint() {
  spent_ = partition_entries_ / kEntriesPerUnit + search_work_;
  if (cancelled_ || stop_requested()) return false;
  // Tested again after every pause, because the new turn has moved turn_end_ and the best cover
  // may have met the bound in between.
  while (spent_ >= turn_end_ && !best_->proven()) {
    if (!self_->pause()) {  // cancelled: end the search, telling no one
      cancelled_ = true;
      return false;
    }
  }
  return !best_->proven();
}

int clique_cover_method::kernel_cover_of(int set_size) const {
  return on_graph_ ? instance_.kernel_cover_of_set_size(set_size) : instance_.kernel_vertices() - set_size;
}

void clique_cover_method::raise_lower_bound(int kernel_cover) {
  best_->raise_lower_bound(kernel_cover);
}

bool clique_cover_method::keep_going(long long work) {
  search_work_ = work;
  return checkpoint();
}

// A cancelled search tells no one: the turn it belonged to is over.
void clique_cover_method::raised_lower_bound(int unmet) {
  if (cancelled_) return;
  // With 40 cliques and 3 unmet, a set has at most 37 vertices; on a kernel of 100 that makes
  // every cover at least 63.
  raise_lower_bound(kernel_cover_of(static_cast<int>(cliques_.size()) - unmet));
}

void clique_cover_method::found_set(const std::vector<int>& set) {
  if (cancelled_) return;
  const int cover = kernel_cover_of(static_cast<int>(set.size()));
  if (cover >= best_->kernel_cover) return;
  if (on_graph_) {
    std::vector<bool> flags(graph_->size(), false);
    for (int v : set) flags[v] = true;
    best_->improve_graph(cover, std::move(flags));
  } else {
    // A value of 1 puts the vertex in the cover and 0 in the set.
    std::vector<int> values(instance_.kernel_vertices(), 1);
    for (int v : set) values[v] = 0;
    best_->improve_kernel(cover, std::move(values));
  }
}
