/*
 * Finds a heaviest set of pairwise non-adjacent vertices by branch and bound over bit rows. The
 * constructor renumbers vertices heaviest first, and expand relies on that order for its bounds.
 * Each expand call splits its candidates into cliques, of which a solution can take one vertex
 * each, and branches from the last vertex back. The weight to beat, the best set and the effort
 * count are shared by the whole recursion.
 */
#include "clique/weighted_clique_solver.h"

#include <algorithm>
#include <numeric>

namespace {

// Units between two calls of keep_going.
const long long kCheckInterval = 4096;

int first_bit(const std::vector<uint64_t>& row, int words) {
  for (int w = 0; w < words; ++w)
    if (row[w]) return w * 64 + __builtin_ctzll(row[w]);
  return -1;
}

}  // namespace

weighted_clique_solver::weighted_clique_solver(const std::vector<std::vector<int>>& adj,
                                               const vertex_weights& weights)
    : n_(static_cast<int>(adj.size())) {
  original_.resize(n_);
  std::iota(original_.begin(), original_.end(), 0);
  // Heaviest first, so that the first vertex a clique takes is its
  // heaviest; the larger degree first on a tie.
  std::stable_sort(original_.begin(), original_.end(), [&](int a, int b) {
    return weights[a] != weights[b] ? weights[a] > weights[b] : adj[a].size() > adj[b].size();
  });
  std::vector<int> position(n_);
  for (int i = 0; i < n_; ++i) position[original_[i]] = i;
  weight_.resize(n_);
  neighbours_.assign(n_, n_);
  words_ = neighbours_.words();
  for (int i = 0; i < n_; ++i) {
    weight_[i] = weights[original_[i]];
    // Only row i is written, so each edge must appear in both endpoints' lists.
    for (int u : adj[original_[i]]) set_bit(neighbours_.row(i), position[u]);
  }
}

void weighted_clique_solver::raise_lower(int64_t lower) { lower_ = std::max(lower_, lower); }

void weighted_clique_solver::charge(long long units) {
  effort_ += units;
  // Once stopped_ is set, keep_going is not asked again; the expand loops see the flag and unwind.
  if (effort_ < next_check_ || stopped_) return;
  next_check_ = effort_ + kCheckInterval;
  if (keep_going && !keep_going(effort_)) stopped_ = true;
}

bool weighted_clique_solver::solve(int64_t lower) {
  raise_lower(lower);
  const int64_t found_before = found_weight_;
  std::vector<uint64_t> all(words_, 0);
  if (n_ > 0) set_bits_through(all.data(), words_, n_ - 1);
  chosen_.clear();
  stopped_ = false;
  expand(all, 0);
  // An interrupted call returns false even if it stored a better set on the way.
  return !stopped_ && found_weight_ > found_before && found_weight_ >= lower_;
}

void weighted_clique_solver::expand(std::vector<uint64_t>& candidates, int64_t weight) {
  charge(1);
  // The partition into cliques, in the order of their vertices, and the
  // bound of each prefix.
  std::vector<int> order;
  std::vector<int64_t> bound;
  std::vector<uint64_t> left = candidates, in_clique(words_);
  int64_t total = 0;
  for (int v = first_bit(left, words_); v >= 0; v = first_bit(left, words_)) {
    total += weight_[v];  // v is the clique's heaviest vertex
    in_clique = left;
    while (v >= 0) {
      clear_bit(left.data(), v);
      order.push_back(v);
      bound.push_back(total);
      const uint64_t* row = neighbours_.row(v);
      for (int w = 0; w < words_; ++w) in_clique[w] &= row[w];
      charge(words_ / 16 + 1);
      v = first_bit(in_clique, words_);
    }
  }
  if (order.empty()) {
    if (weight > lower_) {
      lower_ = found_weight_ = weight;
      best_set_.clear();
      for (int p : chosen_) best_set_.push_back(original_[p]);
    }
    return;
  }
  // Refilled for each branch, because the child call clears bits in it.
  std::vector<uint64_t> next(words_);
  for (int i = static_cast<int>(order.size()) - 1; i >= 0 && !stopped_; --i) {
    // Weights 5, 4, 3 with only the first two adjacent give bounds 5, 5, 8. Bounds never rise
    // towards the front, so one failure rules out all earlier branches too.
    if (weight + bound[i] <= lower_) return;
    const int v = order[i];
    const uint64_t* row = neighbours_.row(v);
    // v stays out of later branches: sets containing it belong to this one.
    clear_bit(candidates.data(), v);
    for (int w = 0; w < words_; ++w) next[w] = candidates[w] & ~row[w];
    chosen_.push_back(v);
    expand(next, weight + weight_[v]);
    chosen_.pop_back();
  }
}
