/*
 * Bounds the heaviest independent set by a clique partition and looks for a set that reaches the
 * bound. The bound adds up the heaviest weight of each clique; a max-SAT search over just those
 * heaviest vertices then tries to meet as many cliques as it can. run makes the partition once and
 * resumes search, whose callbacks pause at the end of a turn, lower the bound or record a better
 * set.
 */
#include <algorithm>

#include "branch_and_reduce/weighted_bounds.h"
#include "solver/clique_partition.h"
#include "solver/weighted_methods.h"

namespace {

int64_t heaviest_sum(const std::vector<std::vector<int>>& cliques, const vertex_weights& weights) {
  int64_t sum = 0;
  for (const auto& clique : cliques) {
    int64_t heaviest = 0;
    for (int v : clique) heaviest = std::max(heaviest, weights[v]);
    sum += heaviest;
  }
  return sum;
}

}  // namespace

weighted_clique_cover_method::weighted_clique_cover_method(const weighted_instance& instance)
    : instance_(instance), runner_([this](resumable_method& self) { search(self); }) {}

// Made in the first turn, where a stop abandons it (false).
bool weighted_clique_cover_method::partition() {
  const auto& kernel = instance_.kernel();
  const vertex_weights& weights = instance_.kernel_weights();
  // Two partitions, the tighter bound counts: the unweighted one (fewest
  // cliques) and the weighted one (heaviest vertices first).
  std::vector<std::vector<int>> cliques;
  // Members are filled only after this point, so an abandoned partition leaves nothing half built.
  if (!greedy_clique_partition(kernel, cliques, [this](long long) { return !stop_requested(); })) return false;
  std::vector<std::vector<int>> weighted = weighted_clique_cover(kernel, weights);
  if (heaviest_sum(weighted, weights) < heaviest_sum(cliques, weights)) cliques = std::move(weighted);
  bound_ = heaviest_sum(cliques, weights);

  // The heaviest vertices of every clique, the graph they induce, and what
  // missing each clique costs.
  std::vector<int> renamed(kernel.size(), -1);
  std::vector<int64_t> gaps;
  for (const auto& clique : cliques) {
    int64_t heaviest = 0;
    for (int v : clique) heaviest = std::max(heaviest, weights[v]);
    int64_t next_lighter = 0;
    cliques_.emplace_back();
    for (int v : clique) {
      if (weights[v] < heaviest) {
        next_lighter = std::max(next_lighter, weights[v]);
        continue;
      }
      renamed[v] = static_cast<int>(heaviest_.size());
      cliques_.back().push_back(renamed[v]);
      heaviest_.push_back(v);
    }
    // The least that is lost when none of the heaviest vertices is taken: weights 9, 9 and 6 give
    // 3, while a clique of equal weights loses its whole weight.
    gaps.push_back(heaviest - next_lighter);
  }
  heaviest_lists_.resize(heaviest_.size());
  for (size_t i = 0; i < heaviest_.size(); ++i) {
    for (int u : kernel[heaviest_[i]])
      if (renamed[u] >= 0) heaviest_lists_[i].push_back(renamed[u]);
    std::sort(heaviest_lists_[i].begin(), heaviest_lists_[i].end());
  }
  // Prefix sums of the sorted gaps: entry k is the least that missing any k cliques can cost. Gaps
  // 7, 2 and 3 give 0, 2, 5 and 12, so two unmet cliques lower the bound by 5.
  std::sort(gaps.begin(), gaps.end());
  smallest_gaps_.assign(1, 0);
  for (int64_t gap : gaps) smallest_gaps_.push_back(smallest_gaps_.back() + gap);
  partitioned_ = true;
  return true;
}

weighted_clique_cover_method::~weighted_clique_cover_method() = default;

method_state weighted_clique_cover_method::run(long long effort, weighted_best& best) {
  if (!partitioned_ && !partition()) return method_state::Stopped;
  best.bound(bound_);
  if (best.proven()) return method_state::Proven;
  best_ = &best;
  turn_end_ = spent_ + effort;
  const bool ended = runner_.resume();
  best_ = nullptr;
  if (best.proven()) return method_state::Proven;
  return ended ? method_state::Stopped : method_state::Running;
}

void weighted_clique_cover_method::search(resumable_method& self) {
  self_ = &self;
  maxsat_listener& listener = *this;
  maxsat_ = std::make_unique<partition_maxsat>(heaviest_lists_, cliques_, listener);
  maxsat_->run();
}

bool weighted_clique_cover_method::checkpoint() {
  if (cancelled_ || stop_requested()) return false;
  // A resumed turn has a new turn_end_, yet the work done may already exceed it, so the test is
  // repeated.
  while (spent_ >= turn_end_ && !best_->proven()) {
    if (!self_->pause()) {  // cancelled: end the search, telling no one
      cancelled_ = true;
      return false;
    }
  }
  return !best_->proven();
}

bool weighted_clique_cover_method::keep_going(long long work) {
  spent_ = work;
  return checkpoint();
}

void weighted_clique_cover_method::raised_lower_bound(int unmet) {
  // After a cancelled pause best_ may no longer point to anything, so it must not be touched.
  if (cancelled_) return;
  const size_t k = std::min<size_t>(static_cast<size_t>(unmet), smallest_gaps_.size() - 1);
  best_->bound(bound_ - smallest_gaps_[k]);
}

void weighted_clique_cover_method::found_set(const std::vector<int>& set) {
  if (cancelled_) return;
  const vertex_weights& weights = instance_.kernel_weights();
  int64_t weight = 0;
  std::vector<bool> flags(instance_.kernel_vertices(), false);
  // The set uses the numbering of the induced graph; heaviest_ maps it back to kernel vertices.
  for (int i : set) {
    flags[heaviest_[i]] = true;
    weight += weights[heaviest_[i]];
  }
  if (weight > best_->kernel_weight) best_->improve_kernel(weight, std::move(flags));
}
