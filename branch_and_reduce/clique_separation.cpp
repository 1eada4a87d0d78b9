#include "branch_and_reduce/clique_separation.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

// Values this close to zero count as zero, and cliques must weigh this much
// more than one to be kept (cuts of smaller violation barely move the LP).
const double kValueEpsilon = 1e-6;
const double kViolation = 1e-3;

class clique_grower {
 public:
  clique_grower(const std::vector<std::vector<int>>& adj, const std::vector<double>& x) : adj_(adj), x_(x) {}

  // The clique grown from `seed` and its weight.
  std::pair<std::vector<int>, double> grow(int seed) {
    std::vector<int> clique{seed};
    double weight = x_[seed];
    candidates_ = adj_[seed];
    while (!candidates_.empty()) {
      const int w = heaviest();
      clique.push_back(w);
      weight += x_[w];
      keep_neighbours_of(w);
    }
    std::sort(clique.begin(), clique.end());
    return {std::move(clique), weight};
  }

 private:
  int heaviest() const {
    int best = candidates_[0];
    for (int p : candidates_)
      if (x_[p] > x_[best] || (x_[p] == x_[best] && adj_[p].size() < adj_[best].size())) best = p;
    return best;
  }

  // The candidates that also see w: looked up in w's list by binary search
  // when that is much the longer (a hub's), merged with it otherwise.
  void keep_neighbours_of(int w) {
    kept_.clear();
    const std::vector<int>& near = adj_[w];
    if (near.size() > 8 * candidates_.size()) {
      for (int p : candidates_)
        if (std::binary_search(near.begin(), near.end(), p)) kept_.push_back(p);
    } else {
      std::set_intersection(candidates_.begin(), candidates_.end(), near.begin(), near.end(),
                            std::back_inserter(kept_));
    }
    candidates_.swap(kept_);
  }

  const std::vector<std::vector<int>>& adj_;
  const std::vector<double>& x_;
  std::vector<int> candidates_, kept_;
};

}  // namespace

std::vector<std::vector<int>> violated_cliques(const std::vector<std::vector<int>>& adj,
                                               const std::vector<double>& x, int limit) {
  std::vector<int> seeds;
  for (int v = 0; v < static_cast<int>(adj.size()); ++v)
    if (x[v] > kValueEpsilon) seeds.push_back(v);
  std::stable_sort(seeds.begin(), seeds.end(), [&](int a, int b) { return x[a] > x[b]; });
  clique_grower grower(adj, x);
  std::vector<std::pair<double, std::vector<int>>> found;
  std::set<std::vector<int>> seen;
  for (int v : seeds) {
    auto [clique, weight] = grower.grow(v);
    if (weight <= 1 + kViolation || !seen.insert(clique).second) continue;
    found.push_back({weight, std::move(clique)});
  }
  return most_violated(std::move(found), limit);
}

std::vector<std::vector<int>> most_violated(std::vector<std::pair<double, std::vector<int>>> found, int limit) {
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (found.size() > static_cast<size_t>(limit)) found.resize(limit);
  std::vector<std::vector<int>> cuts;
  for (auto& f : found) cuts.push_back(std::move(f.second));
  return cuts;
}
